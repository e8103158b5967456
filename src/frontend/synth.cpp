/*
 * Parses JSON sound recipes and renders them to 16-bit mono samples. parse_sound_recipe() checks
 * keys and ranges, and the rendering relies on those limits. synthesize() sizes a float buffer
 * with sound_length(), lets render_voice() add every voice to it, and scales the sum down only if
 * it would clip. No state outlives a call, so equal recipes give equal samples.
 */
#include "frontend/synth.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace gf {

namespace {

constexpr float kPi = 3.14159265358979f;

float voice_length(const SoundVoice& v) {
  const std::size_t n = v.notes.empty() ? 1 : v.notes.size();
  const float held = v.notes.empty() ? v.duration : (n - 1) * v.step + v.duration;
  return held + v.release;
}

// Envelope level `t` seconds into a note held for `held` seconds.
float envelope(const SoundVoice& v, float t, float held) {
  // Each division below is reached only when its divisor is above zero. With attack 0.005, decay
  // 0.05 and sustain 0.7, the level at 0.03 s is 1 - 0.3 * 0.025 / 0.05 = 0.85.
  if (t < 0) return 0;
  float level;
  if (t < v.attack)
    level = t / v.attack;
  else if (t < v.attack + v.decay)
    level = 1 - (1 - v.sustain) * (t - v.attack) / v.decay;
  else
    level = v.sustain;
  if (t >= held) {
    const float r = t - held;
    if (r >= v.release) return 0;
    // From the level the note had when it was let go.
    const float at_release = envelope(v, held - 1e-6f, held);
    level = at_release * (1 - r / v.release);
  }
  return level;
}

// A linear congruential generator whose 32-bit state wraps on overflow. The low 8 bits are dropped
// because they repeat soonest; the 24 that remain fit a float exactly and map to -1 up to just
// under 1.
class Noise {
 public:
  float next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2 - 1;
  }

 private:
  std::uint32_t state_ = 0x2545f491u;
};

// `phase` is the position within one cycle, from 0 up to but not including 1. The triangle runs
// from -1 at 0 to 1 at 0.5 and is back to 0 at 0.75.
float wave_value(Wave w, float phase, float duty, Noise& noise) {
  switch (w) {
    case Wave::Sine:
      return std::sin(2 * kPi * phase);
    case Wave::Square:
      return phase < duty ? 1.f : -1.f;
    case Wave::Triangle:
      return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
    case Wave::Saw:
      return 2 * phase - 1;
    case Wave::Noise:
      return noise.next();
  }
  return 0;
}

// With `wrap`, what runs past the end comes in again at the start, so a loop has no seam.
void render_voice(const SoundVoice& v, int rate, bool wrap, std::vector<float>& mix) {
  // An empty buffer would make the modulo below divide by zero.
  if (mix.empty()) return;
  Noise noise;
  std::vector<float> pitches = v.notes;
  std::vector<float> starts;
  if (pitches.empty()) {
    pitches.push_back(v.pitch);
    starts.push_back(0);
  } else {
    for (std::size_t i = 0; i < pitches.size(); ++i)
      starts.push_back(i * v.step);
  }
  for (std::size_t n = 0; n < pitches.size(); ++n) {
    const float f0 = pitches[n];
    // A rest has frequency 0 and adds nothing, but its step still passes.
    if (!(f0 > 0)) continue;
    // A slide in a melody bends each note by the same ratio as pitch -> pitch_end.
    const float f1 = v.pitch_end < 0 ? f0 : f0 * (v.pitch_end / v.pitch);
    const std::size_t first = static_cast<std::size_t>(starts[n] * rate);
    // The release is rendered after the held part, so notes overlap when duration plus release
    // exceeds the step; the samples are added.
    const std::size_t count = static_cast<std::size_t>((v.duration + v.release) * rate);
    float phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t at = first + i;
      if (at >= mix.size()) {
        if (!wrap) break;
        // In a buffer of 1000 samples, a note starting at 900 writes its sample 150 to slot 50.
        at %= mix.size();
      }
      const float t = static_cast<float>(i) / rate;
      // The slide ends with the held part; the release stays at the final pitch.
      const float k = std::min(t / v.duration, 1.f);
      const float f = f0 + (f1 - f0) * k;
      mix[at] += wave_value(v.wave, phase, v.duty, noise) * envelope(v, t, v.duration) * v.volume;
      // Phase is accumulated from the current frequency, so a slide bends without jumps in the
      // wave. Taking off whole cycles keeps it in the range wave_value() expects.
      phase += f / rate;
      phase -= std::floor(phase);
    }
  }
}

bool read_float(const nlohmann::json& j, const char* key, float lo, float hi, float* out,
                std::string* why) {
  // A missing key leaves the default already in `out`.
  if (!j.contains(key)) return true;
  const auto& v = j[key];
  if (!v.is_number() || !(v.get<double>() >= lo) || !(v.get<double>() <= hi)) {
    *why = std::string("'") + key + "' must be a number from " + std::to_string(lo).substr(0, 6) +
           " to " + std::to_string(hi).substr(0, 8);
    return false;
  }
  *out = v.get<float>();
  return true;
}

// May leave `v` half filled on failure, so callers drop it then.
bool parse_voice(const nlohmann::json& j, SoundVoice& v, std::string* why) {
  static const char* const kKeys[] = {"wave",     "pitch",  "pitch_end", "duty",
                                      "attack",   "decay",  "sustain",   "release",
                                      "duration", "volume", "notes",     "step"};
  if (!j.is_object()) {
    *why = "a voice must be an object";
    return false;
  }
  // A plain name: Clang 14 cannot capture a structured binding in a lambda.
  for (const auto& item : j.items()) {
    const std::string& key = item.key();
    if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return key == k; }) ==
        std::end(kKeys)) {
      *why = "unknown key '" + key + "'";
      return false;
    }
  }
  if (j.contains("wave")) {
    const auto& w = j["wave"];
    const std::string s = w.is_string() ? w.get<std::string>() : "";
    if (s == "sine")
      v.wave = Wave::Sine;
    else if (s == "square")
      v.wave = Wave::Square;
    else if (s == "triangle")
      v.wave = Wave::Triangle;
    else if (s == "saw")
      v.wave = Wave::Saw;
    else if (s == "noise")
      v.wave = Wave::Noise;
    else {
      *why = "'wave' must be sine, square, triangle, saw or noise";
      return false;
    }
  }
  if (!read_float(j, "pitch", 20, 20000, &v.pitch, why) ||
      !read_float(j, "pitch_end", 20, 20000, &v.pitch_end, why) ||
      !read_float(j, "duty", 0.01f, 0.99f, &v.duty, why) ||
      !read_float(j, "attack", 0.0005f, 10, &v.attack, why) ||
      !read_float(j, "decay", 0.0005f, 10, &v.decay, why) ||
      !read_float(j, "sustain", 0, 1, &v.sustain, why) ||
      !read_float(j, "release", 0.0005f, 10, &v.release, why) ||
      !read_float(j, "duration", 0.001f, 30, &v.duration, why) ||
      !read_float(j, "volume", 0, 1, &v.volume, why) ||
      !read_float(j, "step", 0.01f, 10, &v.step, why))
    return false;
  if (j.contains("notes")) {
    const auto& n = j["notes"];
    if (!n.is_array() || n.empty() || n.size() > 4096) {
      *why = "'notes' must be a list of 1 to 4096 note names";
      return false;
    }
    for (std::size_t i = 0; i < n.size(); ++i) {
      // A rest gives 0 and passes the test below; an entry that is no string or no note name gives
      // -1.
      const float f = n[i].is_string() ? note_frequency(n[i].get<std::string>()) : -1;
      if (f < 0) {
        *why =
            "note " + std::to_string(i + 1) + " is not a note name like \"C4\", \"F#3\" or \"-\"";
        return false;
      }
      v.notes.push_back(f);
    }
  }
  return true;
}

}  // namespace

// Takes a capital letter, an optional # or b, and an octave from 0 to 8.
float note_frequency(std::string_view name) {
  if (name == "-") return 0;
  if (name.size() < 2 || name.size() > 3) return -1;
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return -1;
  int semitone = kSemitone[letter - 'A'];
  std::size_t i = 1;
  if (name.size() == 3) {
    if (name[1] == '#')
      ++semitone;
    else if (name[1] == 'b')
      --semitone;
    else
      return -1;
    i = 2;
  }
  if (name[i] < '0' || name[i] > '8') return -1;
  const int octave = name[i] - '0';
  // MIDI numbering, with C4 = 60 and A4 = 69. The accidental may cross an octave: "Cb4" gives 59,
  // the same as "B3".
  const int midi = (octave + 1) * 12 + semitone;
  return 440.f * std::pow(2.f, (midi - 69) / 12.f);
}

float sound_length(const SoundRecipe& recipe) {
  if (recipe.length > 0) return recipe.length;
  float l = 0;
  for (const SoundVoice& v : recipe.voices)
    l = std::max(l, voice_length(v));
  return l;
}

bool parse_sound_recipe(std::string_view json, std::string_view source, SoundRecipe& out,
                        std::string& error) {
  // Exceptions are turned off, so bad JSON comes back as a discarded value.
  const auto j = nlohmann::json::parse(json, nullptr, false);
  auto fail = [&](const std::string& why) {
    error = std::string(source) + ": " + why;
    return false;
  };
  if (j.is_discarded()) return fail("not valid JSON");
  if (!j.is_object()) return fail("a sound is a JSON object");
  SoundRecipe recipe;
  std::string why;
  if (j.contains("voices")) {
    for (const auto& [key, value] : j.items()) {
      (void)value;
      if (key != "voices" && key != "length")
        return fail("unknown key '" + key + "' beside 'voices'");
    }
    const auto& vs = j["voices"];
    if (!vs.is_array() || vs.empty() || vs.size() > 16)
      return fail("'voices' must be a list of 1 to 16 voices");
    for (std::size_t i = 0; i < vs.size(); ++i) {
      SoundVoice v;
      if (!parse_voice(vs[i], v, &why)) return fail("voice " + std::to_string(i + 1) + ": " + why);
      recipe.voices.push_back(std::move(v));
    }
    if (!read_float(j, "length", 0.01f, 120, &recipe.length, &why)) return fail(why);
  } else {
    SoundVoice v;
    // Without "voices" the whole object is one voice, and parse_voice() refuses "length" there as
    // an unknown key.
    if (!parse_voice(j, v, &why)) return fail(why);
    recipe.voices.push_back(std::move(v));
  }
  // `length` is already capped, so this catches long melodies: 20 notes with a step of 10 last
  // over 190 seconds. It also bounds the buffer that synthesize() allocates.
  if (sound_length(recipe) > 120) return fail("the sound is longer than 120 seconds");
  // Assigned only after every check has passed, which keeps `out` untouched on failure.
  out = std::move(recipe);
  return true;
}

std::vector<std::int16_t> synthesize(const SoundRecipe& recipe, int rate) {
  const std::size_t n = static_cast<std::size_t>(sound_length(recipe) * rate);
  std::vector<float> mix(n, 0.f);
  for (const SoundVoice& v : recipe.voices)
    render_voice(v, rate, recipe.length > 0, mix);
  float peak = 0;
  for (float s : mix)
    peak = std::max(peak, std::abs(s));
  // One gain for the whole sound keeps the balance between its parts: a peak of 1.6 scales
  // everything by 0.625. Quieter sounds are not raised.
  const float gain = peak > 1 ? 1 / peak : 1;
  std::vector<std::int16_t> out(n);
  for (std::size_t i = 0; i < n; ++i)
    out[i] = static_cast<std::int16_t>(std::lround(mix[i] * gain * 32767));
  return out;
}

}  // namespace gf
