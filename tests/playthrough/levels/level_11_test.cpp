// Level 11, the dark crypt: its recorded playthrough, and the pilot that writes it.
//
//   GEMFALL_REPLAY_OUT=$PWD/data/replays build/gemfall_tests --gtest_also_run_disabled_tests
//       --gtest_filter='Level11Writer.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/light.hpp"
#include "flow/GameManager.hpp"
#include "mechanisms/CuboDeCompania.hpp"
#include "playthrough/level_replay.hpp"
#include "playthrough/levels/ruins_pilot.hpp"

namespace gf::game::test {
namespace {

// From the menu on a save of ten finished levels: the lit hall, the dark crypt with the key on
// its altar, the key door, the cube carried through the portal onto the plate of the lift door,
// the last pits and the gem; nobody hurt, every coin taken.
TEST(Level11Replay, ThroughTheDarkWithTheKeyAndTheCubeToTheGem) {
  const LevelRun run =
      unhurt_run_of(11, 16,
                    {"Enciendo Luz",  // the lighthouse before the dark
                     "El jugador tomo la llave", "Sonido Tomar LLave",
                     "La LLave se introdujo en la puerta", "animacion destruir puerta",
                     // At full health the hidden heart past the door stays hidden.
                     "Las monedas actulaes de DD son9", "Las Corazones actulaes de DD son6",
                     // Behind the portal's wall and the lift door: only the cube on the
                     // plate opens the way to it.
                     "Enciendo Luz", "Las monedas actulaes de DD son12",
                     "Interstitial ad not ready at the moment! Please try again later!"});
  EXPECT_EQ(count_of(run.story, "Se Recogio1Monedas"), 16);
}

class Level11Scene : public RuinsPilot {
 protected:
  float intensity(std::string_view light) { return obj(light).get<Light>()->intensity; }
};

// Into the dark: the vault's light fades, the hero's and the altar's come up; the key taken, the
// altar's light goes and the key's own light travels with it.
TEST_F(Level11Scene, TheDarkZoneDimsTheVaultAndLightsTheHeroAndTheKeysAltar) {
  start("Nivel11");
  frames(10);
  EXPECT_NEAR(intensity("LuzGlobalDeLaCripta"), 1.f, 0.01f);
  EXPECT_FALSE(shown("LuzDelPlayer"));
  EXPECT_NEAR(intensity("LuzDelAltarDeLaLlave"), 0.f, 0.01f);
  put_hero(25.5f, 4.05f);
  frames(7 * 60);
  EXPECT_LT(intensity("LuzGlobalDeLaCripta"), 0.2f);
  EXPECT_TRUE(shown("LuzDelPlayer"));
  EXPECT_GT(intensity("LuzDelPlayer"), 0.9f);
  EXPECT_GT(intensity("LuzDelAltarDeLaLlave"), 0.9f);
  EXPECT_FALSE(shown("LuzPropiaDeLaLlave"));
  put_hero(41.5f, 8.05f);
  frames(5);
  EXPECT_FALSE(exists("LuzDelAltarDeLaLlave"));
  EXPECT_TRUE(shown("LuzPropiaDeLaLlave"));
  EXPECT_EQ(obj("LuzPropiaDeLaLlave").parent(), &obj("Llave"));
}

// A fall in the dark and a revival for 35 coins at the lighthouse past the lift door: the hero's
// light comes up again with him.
TEST_F(Level11Scene, ARevivalInTheDarkLightsTheHeroAgain) {
  save_.write(10, 40);
  start("Nivel11");
  frames(10);
  put_hero(25.5f, 4.05f);
  frames(7 * 60);
  put_hero(87.5f, 4.05f);  // the second lighthouse
  frames(30);
  put_hero(91.5f, 2.f);  // into the pit
  ASSERT_TRUE(until([&] { return shown("CanvasGameOver"); }, 300));
  frames(45);
  press("BotonRevivir");
  ASSERT_TRUE(until([&] { return obj("Player").active(); }, 300));
  frames(2 * 60);
  EXPECT_EQ(GameManager::Coins, 5);
  EXPECT_NEAR(hero_x(), 87.5f, 0.3f);
  EXPECT_TRUE(shown("LuzDelPlayer"));
  EXPECT_GT(intensity("LuzDelPlayer"), 0.9f);
}

using Level11Writer = Pilot;

TEST_F(Level11Writer, DISABLED_Level11) {
  save_.write(10, 0);
  from_the_menu(11);
  // The entrance hall: three coins, the first pit, the lighthouse; then into the dark.
  key(Key::Right, true);
  jump_at(12.6f);
  // Over the two spike pits, up the steps to the key's altar.
  jump_at(26.6f);
  jump_at(29.9f);
  jump_at(33.2f);
  jump_at(35.8f);
  // Off the altar with the key on the backpack, its own light showing the way to the door.
  // Against the door the key goes in; its pieces are gone 2.7 s later.
  ASSERT_TRUE(until([&] { return !exists("Pieza1"); }, 900));
  key(Key::Right, false);
  frames(20);
  walk_to(60.8f);
  hold(Key::E, 15, 2);
  key(Key::Right, true);
  ASSERT_TRUE(until([&] { return hero_x() >= 70.f; }, 600));
  key(Key::Right, false);
  // Out of the portal beside the cube, which drops at the hero's feet: step off, take it again,
  // and drop it on the plate; the lift door rises.
  frames(200);
  walk_to(75.3f);
  tap(Key::Left);
  hold(Key::E, 15, 2);
  ASSERT_TRUE(carrying());
  key(Key::Right, true);
  ASSERT_TRUE(until([&] { return hero_x() >= 80.3f; }, 300));
  tap(Key::Q);
  ASSERT_TRUE(until([&] { return hero_x() >= 85.f; }, 600));
  // The second lighthouse, the two pits, the spike pit and the step up to the gem's dais.
  jump_at(90.2f);
  jump_at(95.3f);
  jump_at(103.f);
  jump_at(105.6f);
  ASSERT_TRUE(until([&] { return shown("Explosion") || hero_x() >= 116.f; }, 600));
  key(Key::Right, false);
  finish();
  save("level11");
}

}  // namespace
}  // namespace gf::game::test
