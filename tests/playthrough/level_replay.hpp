// A level's recorded playthrough run as a player's machine runs it: a save with the levels
// before it finished and no coins, the gemfall executable from program start, the save after.
#pragma once

#include <optional>
#include <string>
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

}  // namespace gf::game::test
