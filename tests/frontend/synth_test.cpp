/*
 * Checks the path from sound text to samples: note names become frequencies, JSON becomes a
 * recipe, and a recipe gives its length in seconds and its samples at a chosen rate. The expected
 * numbers follow from the recipes' own values. The last test parses the sounds in the data folder.
 */
#if GEMFALL_HAVE_FRONTEND
#include "frontend/synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gf {
namespace {

TEST(Synth, NoteNamesGiveEqualTemperedFrequencies) {
  EXPECT_FLOAT_EQ(note_frequency("A4"), 440);
  // Each semitone is a factor of 2^(1/12) from A4: C4 lies nine below, 440 * 2^(-9/12) = 261.626,
  // and C#5 four above, 440 * 2^(4/12) = 554.365.
  EXPECT_NEAR(note_frequency("C4"), 261.626f, 1e-2);
  EXPECT_NEAR(note_frequency("C#5"), 554.365f, 1e-2);
  EXPECT_FLOAT_EQ(note_frequency("Bb3"), note_frequency("A#3"));
  EXPECT_FLOAT_EQ(note_frequency("-"), 0);
  // -1 marks a bad name and stays apart from the 0 of a rest; a lower-case letter, a missing
  // octave and octave 9 are all refused.
  for (const char* bad : {"", "H4", "A", "A9", "Ax4", "a4", "C#"})
    EXPECT_EQ(note_frequency(bad), -1) << bad;
}

TEST(Synth, ToneHasItsLengthPitchAndEnvelope) {
  SoundRecipe recipe;
  std::string error;
  ASSERT_TRUE(parse_sound_recipe(R"({"wave": "square", "pitch": 100, "duration": 0.5,
      "attack": 0.01, "decay": 0.01, "sustain": 1, "release": 0.1, "volume": 0.5})",
                                 "t.json", recipe, error))
      << error;
  // Duration plus release, 0.5 + 0.1: attack and decay lie inside the duration.
  EXPECT_FLOAT_EQ(sound_length(recipe), 0.6f);
  const auto s = synthesize(recipe, 1000);
  ASSERT_EQ(s.size(), 600u);
  EXPECT_EQ(s[0], 0);  // the attack starts from silence
  // A 100 Hz square at 1000 samples per second: 5 samples high, 5 low, at half volume.
  EXPECT_NEAR(s[100], 16383, 2);
  // Index 100 begins a ten-sample period, past the 20 samples of attack and decay, so 105 falls in
  // its low half.
  EXPECT_NEAR(s[105], -16383, 2);
  EXPECT_EQ(s[599] * s[599] < 400 * 400, true);  // released to near silence
  EXPECT_EQ(synthesize(recipe, 1000), s);        // the same every time
}

TEST(Synth, MelodiesSlidesAndLoopsMixWithoutClipping) {
  SoundRecipe recipe;
  std::string error;
  ASSERT_TRUE(parse_sound_recipe(R"({"voices": [
      {"wave": "sine", "notes": ["A4", "-", "A5"], "step": 0.1, "duration": 0.08,
       "release": 0.05, "volume": 1},
      {"wave": "noise", "pitch": 200, "pitch_end": 50, "duration": 0.3, "volume": 1}],
      "length": 0.3})",
                                 "m.json", recipe, error))
      << error;
  // The given length wins over the voices: the last note starts at 0.2 s and ends at 0.2 + 0.08 +
  // 0.05 = 0.33 s, so 0.03 s, or 240 samples at 8000 per second, wrap to the start.
  EXPECT_FLOAT_EQ(sound_length(recipe), 0.3f);
  const auto s = synthesize(recipe, 8000);
  ASSERT_EQ(s.size(), 2400u);
  const auto peak = std::max_element(s.begin(), s.end(),
                                     [](auto a, auto b) { return std::abs(a) < std::abs(b); });
  EXPECT_LE(std::abs(*peak), 32767);  // two full voices are scaled down, never wrapped
  EXPECT_GT(std::abs(*peak), 30000);
  // The last note's release runs past the loop's end and comes in again at the start, so the
  // loop has no seam: the start is not silent.
  EXPECT_NE(s[10], 0);
}

TEST(Synth, RefusesBrokenSoundFilesNamingTheKey) {
  struct Case {
    const char* json;
    const char* error;
  };
  // The wanted texts are beginnings of messages. Notes and voices count from 1. In the last case
  // 20 notes ten seconds apart put the last start at 190 s, and 30 + 10 more seconds end it at
  // 230.
  const Case cases[] = {
      {"{", "s.json: not valid JSON"},
      {"[]", "s.json: a sound is a JSON object"},
      {R"({"wave": "piano"})", "s.json: 'wave' must be sine, square, triangle, saw or noise"},
      {R"({"pitch": 5})", "s.json: 'pitch' must be a number from 20"},
      {R"({"volume": "loud"})", "s.json: 'volume' must be a number from 0"},
      {R"({"sustain": 2})", "s.json: 'sustain' must be a number from 0"},
      {R"({"pich": 440})", "s.json: unknown key 'pich'"},
      {R"({"notes": []})", "s.json: 'notes' must be a list of 1 to 4096 note names"},
      {R"({"notes": ["C4", "Z9"]})", "s.json: note 2 is not a note name"},
      {R"({"voices": []})", "s.json: 'voices' must be a list of 1 to 16 voices"},
      {R"({"voices": [{"wave": 3}]})", "s.json: voice 1: 'wave' must be"},
      {R"({"voices": [{}], "wave": "sine"})", "s.json: unknown key 'wave' beside 'voices'"},
      {R"({"duration": 30, "release": 10, "notes": ["C4","C4","C4","C4","C4","C4","C4","C4",
          "C4","C4","C4","C4","C4","C4","C4","C4","C4","C4","C4","C4"], "step": 10})",
       "s.json: the sound is longer than 120 seconds"},
  };
  for (const Case& c : cases) {
    SoundRecipe recipe;
    recipe.length = 42;  // untouched on failure
    std::string error;
    EXPECT_FALSE(parse_sound_recipe(c.json, "s.json", recipe, error)) << c.json;
    EXPECT_TRUE(error.starts_with(c.error)) << "got: " << error << "\nwanted: " << c.error;
    EXPECT_EQ(recipe.length, 42);
  }
}

TEST(Synth, EveryShippedSoundParses) {
  namespace fs = std::filesystem;
  int n = 0;
  for (const auto& e : fs::directory_iterator(fs::path(GEMFALL_DATA_DIR) / "sounds")) {
    if (e.path().extension() != ".json") continue;
    std::ifstream in(e.path());
    std::stringstream ss;
    ss << in.rdbuf();
    SoundRecipe recipe;
    std::string error;
    EXPECT_TRUE(parse_sound_recipe(ss.str(), e.path().filename().string(), recipe, error)) << error;
    EXPECT_GT(sound_length(recipe), 0.01f) << e.path();
    ++n;
  }
  // An empty folder would pass the loop without checking anything.
  EXPECT_GE(n, 10);
}

}  // namespace
}  // namespace gf
#endif
