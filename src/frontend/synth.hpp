// Sound effects and music loops made at load from small parameter files in data/sounds, so the
// game has real sound without shipped recordings. No SDL here: the mixer plays what this makes.
//
// data/sounds/<clip>.json, one voice or several mixed:
//   {"wave": "square",            sine, square, triangle, saw or noise
//    "pitch": 440,                Hz at the start of each note
//    "pitch_end": 880,            Hz at its end (a slide); default: no slide
//    "duty": 0.5,                 square waves: the part of each cycle that is high
//    "attack": 0.01, "decay": 0.05, "sustain": 0.6, "release": 0.08,
//                                 envelope: seconds up to full, seconds down to the sustain
//                                 level (0..1), seconds from the note's end to silence
//    "duration": 0.2,             seconds a note is held (before its release)
//    "volume": 0.5,               0..1
//    "notes": ["C4", "-", "E4"],  optional melody, one note per step; "-" rests. Without notes
//    "step": 0.25}                one note is played at `pitch`
//   {"voices": [{...}, {...}], "length": 8}
//                                 voices mixed; `length` (seconds) fixes a loop's length
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

enum class Wave : std::uint8_t { Sine, Square, Triangle, Saw, Noise };

struct SoundVoice {
  Wave wave = Wave::Square;
  float pitch = 440, pitch_end = -1;  // pitch_end < 0: no slide
  float duty = 0.5f;
  float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.05f;
  float duration = 0.15f;
  float volume = 0.5f;
  std::vector<float> notes;  // Hz; 0 rests. Empty: one note at `pitch`
  float step = 0.25f;
};

struct SoundRecipe {
  std::vector<SoundVoice> voices;
  float length = 0;  // seconds; 0: as long as the longest voice with its release
};

// Frequency of a note name: "A4" 440, "C#5", "Bb3"; 0 for "-" (a rest), -1 for anything else.
float note_frequency(std::string_view name);

// On failure returns false, leaves `out` untouched and sets `error` to one line naming `source`
// and the key that is wrong.
[[nodiscard]] bool parse_sound_recipe(std::string_view json, std::string_view source,
                                      SoundRecipe& out, std::string& error);

// Mono samples at `rate` per second, peak-limited to the 16-bit range. The same recipe always
// gives the same samples (noise comes from a fixed seed).
std::vector<std::int16_t> synthesize(const SoundRecipe& recipe, int rate);

// Seconds of sound the recipe makes.
float sound_length(const SoundRecipe& recipe);

}  // namespace gf
