// The recorded playthroughs of data/replays, run by the gemfall executable as a player's machine
// would run them: from program start in the menu, through level 1, back to the menu's save.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "playthrough_fixture.hpp"
#include "support/run_binary.hpp"

namespace gf::game::test {
namespace {

using gf::test::Outcome;
Outcome run(const std::string& args) {
  return gf::test::run_gemfall(args);
}

Outcome run_replay(const std::string& name, const SaveFolder& save) {
  return run("run --headless --replay " + replay_path(name) + " --save-dir " + save.path());
}

// What the run printed, without the lines of every frame.
std::vector<std::string> story_of(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (!is_frame_report(line)) lines.push_back(line);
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
  // Nobody chose: the selector's default, English, reached the save at the menu's start.
  EXPECT_EQ(saved->IdiomaSeleccionadoGM, "Ingles");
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

namespace gf::game::test {
namespace {

TEST(PlaythroughReplay, TheLanguageRunSavesSpanish) {
  SaveFolder save;
  const Outcome r = run_replay("menu-language", save);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Recibio el selector el idiomaEspanol"), std::string::npos);
  const std::optional<SaveRecord> saved = save.read();
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, (SaveRecord{0, 0, "Espanol"}));
}

TEST(PlaythroughReplay, TheRewardRunSavesFiftyCoins) {
  SaveFolder save;
  save.write(0, 0);
  const Outcome r = run_replay("menu-reward", save);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(story_of(r.out), std::vector<std::string>{
                                 "El usuario termino de ver el anuncio y recibio la recompensa"});
  const std::optional<SaveRecord> saved = save.read();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Coins, 50);
}

}  // namespace
}  // namespace gf::game::test
