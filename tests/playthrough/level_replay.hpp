// A level's recorded playthrough run as a player's machine runs it: a save with the levels
// before it finished and no coins, the gemfall executable from program start, the save after.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "playthrough_fixture.hpp"
#include "support/run_binary.hpp"
#include "support/story.hpp"

namespace gf::game::test {

struct LevelRun {
  gf::test::Outcome outcome;
  std::vector<std::string> story;  // the log without its every-frame lines
  std::optional<SaveRecord> saved;
};

// Plays data/replays/<name>.replay (default levelN) on a save of `levels_before` finished levels
// (default n - 1) and `coins` coins in `save`.
inline LevelRun run_level_replay(const SaveFolder& save, int n, int coins = 0,
                                 std::string name = "", int levels_before = -1) {
  if (name.empty()) name = "level" + std::to_string(n);
  save.write(levels_before < 0 ? n - 1 : levels_before, coins);
  LevelRun run;
  run.outcome = gf::test::run_gemfall("run --headless --replay " + replay_path(name) +
                                      " --save-dir " + save.path());
  run.story = gf::test::story_of(run.outcome.out);
  if (run.outcome.status == 0) run.saved = save.read();
  return run;
}

// Whether `wanted` appears in `lines` in this order (other lines may come between).
inline bool in_order(const std::vector<std::string>& lines,
                     const std::vector<std::string>& wanted) {
  std::size_t next = 0;
  for (const std::string& l : lines)
    if (next < wanted.size() && l == wanted[next]) ++next;
  return next == wanted.size();
}

// How many lines of the story are `line`, or begin with `prefix`.
inline long count_of(const std::vector<std::string>& story, std::string_view line) {
  return std::count(story.begin(), story.end(), line);
}
inline long count_starting(const std::vector<std::string>& story, std::string_view prefix) {
  return std::count_if(story.begin(), story.end(),
                       [&](const std::string& l) { return l.starts_with(prefix); });
}

// The run ended well, nobody hurt the hero, and the save holds `levels` finished levels and
// `coins` coins.
inline void expect_finished_unhurt(const LevelRun& run, int levels, int coins) {
  ASSERT_EQ(run.outcome.status, 0) << run.outcome.out;
  EXPECT_EQ(count_starting(run.story, "Jugador herido"), 0) << run.outcome.out;
  EXPECT_EQ(count_of(run.story, "murio el playa"), 0) << run.outcome.out;
  ASSERT_TRUE(run.saved);
  EXPECT_EQ(run.saved->nivelesDesbloqueados, levels);
  EXPECT_EQ(run.saved->Coins, coins);
}

}  // namespace gf::game::test
