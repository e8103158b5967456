// The recorded playthroughs of data/replays, run by the gemfall executable as a player's machine
// would run them: from program start in the menu, through level 1, back to the menu's save.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "playthrough_fixture.hpp"
#include "support/run_binary.hpp"
#include "support/story.hpp"

namespace gf::game::test {
namespace {

using gf::test::Outcome;
Outcome run(const std::string& args) {
  return gf::test::run_gemfall(args);
}

Outcome run_replay(const std::string& name, const SaveFolder& save) {
  return run("run --headless --replay " + replay_path(name) + " --save-dir " + save.path());
}

using gf::test::story_of;

// Whether `wanted` appears in `lines` in this order (other lines may come between).
bool in_order(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  std::size_t next = 0;
  for (const std::string& l : lines)
    if (next < wanted.size() && l == wanted[next]) ++next;
  return next == wanted.size();
}

// The story without the runs of one line that the game writes at every report of a touch (a
// hint while the hero stands in it, the corridor's drops while he crosses its mouth): how long
// such a run is belongs to the physics steps, its place in the story to the level.
std::vector<std::string> without_repeats(std::vector<std::string> lines) {
  const auto repeats = [](const std::string& a, const std::string& b) {
    return a == b && (a.starts_with("Aparece Texto de ayuda") || a.starts_with("Cae bala") ||
                      a == "Comienzan a caer las bla");
  };
  lines.erase(std::unique(lines.begin(), lines.end(), repeats), lines.end());
  return lines;
}

// The shooter and what comes after it, the same in both runs of level 1: the first bullet hurts,
// the shield breaks the second, the third goes back and kills; two coins; the corridor drops its
// four.
const std::vector<std::string> kFromTheShooter = {"Jugador herido. Su vida actual es:5",
                                                  "Enemigo Murio",
                                                  "Se Recogio1Monedas",
                                                  "Se Recogio1Monedas",
                                                  "Comienzan a caer las bla",
                                                  "Cae bala 0",
                                                  "Cae bala 1",
                                                  "Cae bala 2",
                                                  "Cae bala 3"};

TEST(PlaythroughReplay, LevelOneFromProgramStartSavesOneFinishedLevelAndTheCoinsLeft) {
  SaveFolder save;
  const Outcome r = run_replay("level1", save);
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<std::string> story = story_of(r.out);
  EXPECT_GT(std::count(story.begin(), story.end(), "Aparece Texto de ayuda como usar el escudo"),
            2);
  // Every chain the corridor started released all four.
  const auto chains = std::count(story.begin(), story.end(), "Comienzan a caer las bla");
  EXPECT_GT(chains, 0);
  for (const char* drop : {"Cae bala 0", "Cae bala 1", "Cae bala 2", "Cae bala 3"})
    EXPECT_EQ(std::count(story.begin(), story.end(), drop), chains) << drop;
  // Every line the game wrote, in order: nothing refused, no loading error.
  std::vector<std::string> expected = {
      "Se Recogio1Monedas", "Se Recogio1Monedas", "Se Recogio1Monedas",
      "Se Recogio5Monedas",                         // the stack on the plank
      "Enciendo Luz",                               // the lighthouse
      "Jugador recibio vida. Su vida actual es:6",  // the heart box, at full health
      // The two hints before the shooter, between which the coins after the pit lie.
      "Aparece Texto de ayuda como usar el escudo", "Se Recogio1Monedas",
      "Aparece Texto de ayuda como usar el escudo", "Se Recogio1Monedas",
      "Aparece Texto de ayuda como usar el escudo"};
  expected.insert(expected.end(), kFromTheShooter.begin(), kFromTheShooter.end());
  expected.insert(expected.end(), {"Jugador recibio vida. Su vida actual es:6",  // bought
                                   "Inicar efecto rojo y aparicion del ruby"});
  EXPECT_EQ(without_repeats(story), expected) << r.out;
  const std::optional<SaveRecord> saved = save.read();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->nivelesDesbloqueados, 1);
  EXPECT_EQ(saved->Coins, 12 - 10);
  // Nobody chose: the selector's default, English, reached the save at the menu's start.
  EXPECT_EQ(saved->IdiomaSeleccionadoGM, "Ingles");
}

TEST(PlaythroughReplay, DeathOnTheSpikesRevivesAtTheLighthouseForTwentyFiveCoins) {
  SaveFolder save;
  const Outcome prepared = run("save write " + save.save_file() + " --levels 0 --coins 20");
  ASSERT_EQ(prepared.status, 0) << prepared.out;
  const Outcome r = run_replay("first-level-death", save);
  ASSERT_EQ(r.status, 0) << r.out;
  std::vector<std::string> expected = {
      "Se Recogio1Monedas", "Se Recogio1Monedas", "Se Recogio1Monedas", "Se Recogio5Monedas",
      "Enciendo Luz",
      // Into the spikes: the entry, then the timed damage until the hearts run out.
      "Jugador herido. Su vida actual es:4", "Quitar vida", "Jugador herido. Su vida actual es:2",
      "murio el playa", "Jugador herido. Su vida actual es:0",
      // Revived on the lighthouse, which lights up again under the hero; the heart box.
      "Enciendo Luz", "Jugador recibio vida. Su vida actual es:6",
      // The hidden heart after the pit shows: the last health it heard of was the death's.
      "Aparece Texto de ayuda como usar el escudo", "Jugador recibio vida. Su vida actual es:6",
      "Aparece Texto de ayuda como usar el escudo", "Se Recogio1Monedas",
      "Aparece Texto de ayuda como usar el escudo", "Se Recogio1Monedas",
      "Aparece Texto de ayuda como usar el escudo"};
  expected.insert(expected.end(), kFromTheShooter.begin(), kFromTheShooter.end());
  expected.insert(expected.end(),
                  {"No Tienes Monedas Suficientes", "Inicar efecto rojo y aparicion del ruby"});
  EXPECT_EQ(without_repeats(story_of(r.out)), expected) << r.out;
  const std::optional<SaveRecord> saved = save.read();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->nivelesDesbloqueados, 1);
  EXPECT_EQ(saved->Coins, 20 + 8 - 25 + 4);
}

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Recording while replaying writes what was played; replaying that recording while recording
// again writes the same bytes, and plays the same game.
TEST(PlaythroughReplay, ARecordingOfAReplayRecordsItselfAgainByteForByte) {
  SaveFolder save;
  const std::string first = save.path() + "/again-1.replay";
  const std::string second = save.path() + "/again-2.replay";
  const Outcome a = run("run --headless --replay " + replay_path("level1") + " --save-dir " +
                        save.path() + " --record " + first);
  ASSERT_EQ(a.status, 0) << a.out;
  fs::remove(save.save_file());  // the second run starts on a fresh save too
  const Outcome b = run("run --headless --replay " + first + " --save-dir " + save.path() +
                        " --record " + second);
  ASSERT_EQ(b.status, 0) << b.out;
  const std::string recorded = file_text(first);
  EXPECT_NE(recorded.find("\n450 press BotonNivel1\n"), std::string::npos) << recorded;
  EXPECT_TRUE(recorded.ends_with("\nend 2612\n")) << recorded;
  EXPECT_EQ(file_text(second), recorded);
  EXPECT_EQ(story_of(b.out), story_of(a.out));
  const std::optional<SaveRecord> saved = save.read();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->nivelesDesbloqueados, 1);
  EXPECT_EQ(saved->Coins, 2);
}

TEST(PlaythroughReplay, TheDeathReplayWithoutCoinsForRevivalLeavesTheHeroDeadAndFallsOutOfStep) {
  // The same input on a fresh save: 8 coins cannot pay, so no level is finished. The refused
  // revive button cannot be pressed for a second, so the keyboard focus goes to the panel's one
  // other button, and the replay's jump key presses it: back to the menu, which saves the coins;
  // the vendor's continue button the replay presses later is not there.
  SaveFolder save;
  const Outcome r = run_replay("first-level-death", save);
  EXPECT_EQ(r.status, 1) << r.out;
  const std::vector<std::string> lines = story_of(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(),
            replay_path("first-level-death") +
                ":45: no button \"ContinuarVendedorEng\" in scene \"Menu\" at frame 2281");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Ya no hay money"), lines.end()) << r.out;
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "Jugador recibio vida. Su vida actual es:6"),
            lines.end())
      << r.out;
  // The menu saved at program start and again when the hero gave up.
  const std::optional<SaveRecord> saved = save.read();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->nivelesDesbloqueados, 0);
  EXPECT_EQ(saved->Coins, 8);
}

TEST(PlaythroughReplay, TheEnemyArenaBreaksTheVaseKillsTheShooterAndDropsTheProjectiles) {
  SaveFolder save;
  const Outcome r = run("run --headless --scene ArenaEnemigos --replay " +
                        replay_path("arena-enemigos") + " --save-dir " + save.path());
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<std::string> story = story_of(r.out);
  // The vase and its coin, the shooter's bullet and its death, the bat over the path, then the
  // projectile zone's four releases, the third of which falls on the hero.
  EXPECT_TRUE(in_order(story, {"Moneda Generada", "Jarron Destruido", "Se Recogio1Monedas",
                               "Jugador herido. Su vida actual es:5", "Enemigo Murio",
                               "Bat salio a volar por cercania con el jugador",
                               "Comienzan a caer las bla", "Cae bala 0", "Cae bala 1", "Cae bala 2",
                               "Jugador herido. Su vida actual es:4", "Cae bala 3"}))
      << r.out;
  EXPECT_EQ(std::count(story.begin(), story.end(), "Enemigo Murio"), 1);
  EXPECT_EQ(std::count(story.begin(), story.end(), "Jarron Destruido"), 1);
  // The hero ends the run alive: the pool's enemies stay in their pen.
  EXPECT_EQ(std::count(story.begin(), story.end(), "murio el playa"), 0);
  // The hero's body is felt inside its own hurt box at every physics step of its life.
  EXPECT_NE(r.out.find("Toco al enemgo"), std::string::npos);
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
