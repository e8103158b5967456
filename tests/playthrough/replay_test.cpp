// The recorded playthroughs of data/replays, run by the gemfall executable as a player's machine
// would run them: from program start in the menu, through level 1, back to the menu's save.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "playthrough_fixture.hpp"

namespace gf::game::test {
namespace {

struct Outcome {
  int status = -1;
  std::string out;
};

// Runs the game binary with the tests' own arguments (no words from outside reach the shell).
Outcome run(const std::string& args) {
  Outcome r;
  const std::string cmd = std::string(GEMFALL_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
    r.out.append(buf.data(), n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

Outcome run_replay(const std::string& name, const SaveFolder& save) {
  return run("run --headless --replay " + replay_path(name) + " --save-dir " + save.path());
}

// What the run printed, without the language line of every frame.
std::vector<std::string> story_of(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (!line.starts_with("idioma cargado")) lines.push_back(line);
  return lines;
}

TEST(PlaythroughReplay, FirstLevelFromProgramStartSavesOneFinishedLevelAndEveryCoin) {
  SaveFolder save;
  const Outcome r = run_replay("first-level", save);
  ASSERT_EQ(r.status, 0) << r.out;
  // Every line the game wrote, in order: nothing hurt, nothing refused, no loading error.
  const std::vector<std::string> expected = {
      "Se Recogio1Monedas",
      "Se Recogio1Monedas",
      "Se Recogio1Monedas",
      "Se Recogio5Monedas",                         // the stack on the plank
      "Enciendo Luz",                               // the lighthouse
      "Jugador recibio vida. Su vida actual es:6",  // the heart, at full health
      "Se Recogio1Monedas",
      "Se Recogio1Monedas"};
  EXPECT_EQ(story_of(r.out), expected) << r.out;
  const std::optional<SaveRecord> saved = save.read();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->nivelesDesbloqueados, 1);
  EXPECT_EQ(saved->Coins, 10);
  EXPECT_FALSE(saved->IdiomaSeleccionadoGM);
}

TEST(PlaythroughReplay, DeathOnTheSpikesRevivesAtTheLighthouseForTwentyFiveCoins) {
  SaveFolder save;
  const Outcome prepared = run("save write " + save.save_file() + " --levels 0 --coins 20");
  ASSERT_EQ(prepared.status, 0) << prepared.out;
  const Outcome r = run_replay("first-level-death", save);
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<std::string> expected = {
      "Se Recogio1Monedas", "Se Recogio1Monedas", "Se Recogio1Monedas", "Se Recogio5Monedas",
      "Enciendo Luz",
      // Into the spikes: the entry, then the timed damage until the hearts run out.
      "Jugador herido. Su vida actual es:4", "Quitar vida", "Jugador herido. Su vida actual es:2",
      "murio el playa", "Jugador herido. Su vida actual es:0",
      // Revived on the lighthouse, which lights up again under the hero.
      "Enciendo Luz", "Jugador recibio vida. Su vida actual es:6", "Se Recogio1Monedas",
      "Se Recogio1Monedas"};
  EXPECT_EQ(story_of(r.out), expected) << r.out;
  const std::optional<SaveRecord> saved = save.read();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->nivelesDesbloqueados, 1);
  EXPECT_EQ(saved->Coins, 20 + 8 - 25 + 2);
}

TEST(PlaythroughReplay, TheDeathReplayWithoutCoinsForRevivalLeavesTheHeroDead) {
  // The same input on a fresh save: 8 coins cannot pay, so no level is finished.
  SaveFolder save;
  const Outcome r = run_replay("first-level-death", save);
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<std::string> lines = story_of(r.out);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Ya no hay money"), lines.end()) << r.out;
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "Jugador recibio vida. Su vida actual es:6"),
            lines.end())
      << r.out;
  // The menu saved at program start, and no menu came after it.
  const std::optional<SaveRecord> saved = save.read();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->nivelesDesbloqueados, 0);
  EXPECT_EQ(saved->Coins, 0);
}

}  // namespace
}  // namespace gf::game::test
