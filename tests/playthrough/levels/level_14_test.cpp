// Level 14, the last gem: its recorded playthrough from the menu (a shooter at the gate, the
// lever that sets the platform on its loop over the chasm, the ruins merchant's shop, the
// wizard's hall, the cube carried past a crusher and a shooter onto the plate that lifts the
// door, the last gem), the menu after the last level, and the pilot that writes the replay.
// Distances are in tiles from the level's left edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/ui_button.hpp"
#include "mechanisms/CuboDeCompania.hpp"
#include "mechanisms/Waypoint.hpp"
#include "playthrough/level_replay.hpp"
#include "playthrough/levels/ruins_pilot.hpp"

namespace gf::game::test {
namespace {

constexpr int kLevel = 14;
constexpr const char* kNoAd = "Interstitial ad not ready at the moment! Please try again later!";

// What proves each part of the level happened, in the order the run meets it.
const std::vector<std::string> kStory = {
    "Jarron Destruido",
    "Enemigo Murio",
    "Se Recogio10Monedas",
    "Enciendo Luz",
    "Jugador recibio vida. Su vida actual es:6",  // the merchant's heart
    "Se Activo el Wizard 3",
    "Wizard salio a volar por cercania con el jugador",
    "Jarron Destruido",
    "Enciendo Luz",
    "Crusher Arrasa",
    "El Crusher se Detubo",
    "Enemigo Murio",
    "Jarron Destruido",
    kNoAd,
};

TEST(Level14Replay, RidesTheLeverPlatformShopsOutlastsTheWizardAndTakesTheLastGem) {
  SaveFolder save;
  const LevelRun run = run_level_replay(save, kLevel);
  ASSERT_EQ(run.outcome.status, 0) << run.outcome.out;
  EXPECT_TRUE(in_order(run.story, kStory)) << run.outcome.out;
  EXPECT_EQ(count_of(run.story, "murio el playa"), 0);  // the gate's shooter does take a heart
  ASSERT_TRUE(run.saved);
  EXPECT_EQ(run.saved->nivelesDesbloqueados, kLevel) << "every level of the game finished";
  EXPECT_EQ(run.saved->Coins, coins_taken(run.story) - 20) << "less the merchant's heart";
}

using Level14Scene = RuinsPilot;

TEST_F(Level14Scene, TheLeverSetsThePlatformOnItsLoopAndTheCubeLiftsTheDoor) {
  bool waited = false, looped = false, rode = false, shop_stopped = false, game_over = false;
  float door_top = 0, lowest = 100;
  watch_replay(kLevel, [&] {
    const Object& platform = obj("PlataformaDelAbismo");
    const bool moving = platform.get<Waypoint>()->enabled();
    if (!moving && platform.position().x == 27 * kTileSize) waited = true;
    if (moving) {
      lowest = std::min(lowest, platform.position().y / kTileSize);
      if (platform.position().x > 42.9f * kTileSize) looped = true;
      if (obj("Player").parent() && obj("Player").parent()->parent() == &platform) rode = true;
    }
    if (active("MenuComprasRuinas") && world().time_scale() == 0) shop_stopped = true;
    if (shown("CanvasGameOver")) game_over = true;
    door_top = std::max(door_top, obj("PuertaLevadiza/Panel").local_position().y);
  });
  EXPECT_TRUE(waited) << "the platform stood still until the lever";
  EXPECT_TRUE(looped) << "it reached the far side";
  EXPECT_TRUE(rode) << "with the hero on it";
  EXPECT_LT(lowest, 2.f) << "and went on round its loop under the chasm's edge";
  EXPECT_TRUE(shop_stopped) << "the merchant's shop held the game still";
  EXPECT_NEAR(door_top, 0.75f, 0.01f) << "the lift door rose";
  EXPECT_FALSE(game_over) << "the hero never fell";
}

TEST_F(Level14Scene, AfterTheLastLevelTheMenuOffersNoFurtherLevelAndTheVillageIsInDevelopment) {
  play_replay("level14", kLevel - 1);
  EXPECT_EQ(GameManager::nivelesDesbloqueados, kLevel);
  for (const std::string& line : log().lines())
    EXPECT_EQ(line.find("Nivel15"), std::string::npos) << line;
  EXPECT_FALSE(exists("BotonNivel15"));
  // The next launch, on the save the run left: the ruins' levels all open.
  start("Menu");
  frames(449);
  EXPECT_EQ(GameManager::nivelesDesbloqueados, kLevel);
  press("BotonJugar");
  press("BotonMundoRuinas");
  for (int n = 8; n <= kLevel; ++n)
    EXPECT_TRUE(get<UiButton>("BotonNivel" + std::to_string(n)).interactable) << n;
  // The village: its thumbnails and "in development" labels, and no level to press.
  press("BotonMundoAldea");
  EXPECT_TRUE(shown("ContenidoAldea"));
  EXPECT_TRUE(shown("MiniaturaAldea"));
  EXPECT_TRUE(shown("Imagen1Aldea"));
  EXPECT_TRUE(shown("TextinDevelopment"));
  EXPECT_TRUE(shown("LevelsInDeveloping"));
  EXPECT_FALSE(shown("ContenidoRuinas"));
  EXPECT_EQ(obj("ContenidoAldea").get_in_children<UiButton>(true), nullptr);
  // The last level can still be played again.
  press("BotonMundoRuinas");
  press("BotonNivel14");
  for (int i = 0; i < 120 && scene() != "Nivel14"; ++i)
    frames(1);
  EXPECT_EQ(scene(), "Nivel14");
  EXPECT_EQ(GameManager::nivelesDesbloqueados, kLevel);
}

class Level14Writer : public RuinsPilot {
 protected:
  // Walks on towards the shooter, striking it once it is within reach, until it dies.
  void fight(const std::string& name) {
    const auto dead = [&] { return !obj(name).active() || obj(name).layer() == 11; };
    const auto near = [&] { return obj(name).position().x / kTileSize - hero_x() <= 1.f; };
    strike_on_the_way(near, dead, 12, 1800);
    key(Key::Right, false);
    ASSERT_TRUE(until(dead, 60)) << name;
    frames(30);
  }
};

TEST_F(Level14Writer, DISABLED_Write) {
  save_.write(kLevel - 1, 0);
  ASSERT_NO_FATAL_FAILURE(from_the_menu(kLevel));
  // The vase, then the shooter pacing the gate; its coin pile; the lighthouse.
  ASSERT_NO_FATAL_FAILURE(walk_to(9.7f));
  strike();
  ASSERT_TRUE(until([&] { return said("Jarron Destruido"); }, 60));
  frames(40);
  ASSERT_NO_FATAL_FAILURE(fight("Tirador1"));
  note("gate");
  // Onto the platform beside its lever, face the lever and pull it; ride the loop's upper half
  // and walk off on the far side as the platform comes level with it.
  ASSERT_NO_FATAL_FAILURE(walk_to(27.1f));
  hold(Key::Left, 1, 2);
  hold(Key::E, 15, 2);
  ASSERT_TRUE(until([&] { return obj("PlataformaDelAbismo").get<Waypoint>()->enabled(); }, 120));
  note("lever");
  ASSERT_TRUE(
      until([&] { return obj("PlataformaDelAbismo").position().x >= 42.6f * kTileSize; }, 1800));
  key(Key::Right, true);
  ASSERT_TRUE(until([&] { return hero_x() >= 45.f && grounded(); }, 300));
  note("far side");
  // The merchant: its shop opens at a touch and stops the game; a heart for 20 coins.
  ASSERT_NO_FATAL_FAILURE(walk_to(50.4f));
  hold(Key::E, 10, 2);
  ASSERT_NO_FATAL_FAILURE(buy_a_heart(30, 60, 10));
  // Over the threshold into the wizard's hall: it shows, wakes as the hero comes near and sweeps
  // the hall ahead; wait where it cannot reach until it falls.
  key(Key::Right, true);
  ASSERT_NO_FATAL_FAILURE(jump_at(55.2f));
  ASSERT_TRUE(until([&] { return said("Wizard salio a volar por cercania con el jugador"); }, 900));
  key(Key::Right, false);
  note("wizard");
  ASSERT_TRUE(until([&] { return !exists("Wizard"); }, 700));
  frames(20);
  ASSERT_NO_FATAL_FAILURE(walk_to(85.7f));
  strike();
  frames(40);
  // The cube, the crusher, the second shooter, the plate and the lift door.
  ASSERT_NO_FATAL_FAILURE(walk_to(92.8f));
  hold(Key::E, 15, 2);
  ASSERT_TRUE(carrying());
  ASSERT_NO_FATAL_FAILURE(past_crusher("Crusher1"));
  ASSERT_NO_FATAL_FAILURE(fight("Tirador2"));
  ASSERT_NO_FATAL_FAILURE(carry_onto_the_plate(117.4f));
  // The last stretch: the vase under the bat, the block, the dais and the last gem.
  ASSERT_NO_FATAL_FAILURE(walk_to(134.7f));
  strike();
  frames(40);
  key(Key::Right, true);
  ASSERT_NO_FATAL_FAILURE(jump_at(137.1f));
  ASSERT_NO_FATAL_FAILURE(jump_at(147.2f));
  ASSERT_NO_FATAL_FAILURE(walk_to(151.5f));
  note("gem");
  ASSERT_NO_FATAL_FAILURE(finish());
  ASSERT_NO_FATAL_FAILURE(save("level14"));
}

}  // namespace
}  // namespace gf::game::test
