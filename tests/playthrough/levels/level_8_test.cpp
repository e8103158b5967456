// Level 8, the ruins' first: its recorded playthrough from program start, and the pilot that
// writes it (run by hand when the level changes, see data/replays/level8.replay's header).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/sprite.hpp"
#include "mechanisms/CuboDeCompania.hpp"
#include "playthrough/level_replay.hpp"
#include "playthrough/levels/ruins_pilot.hpp"

namespace gf::game::test {
namespace {

using Level8Writer = RuinsPilot;

TEST_F(Level8Writer, DISABLED_TheCube) {
  save_.write(7, 0);
  from_the_menu(8);
  // Onto the trampoline and up to the ledge, on to the cube.
  key(Key::Right, true);
  ASSERT_TRUE(until([&] { return hero_x() > 15.f && grounded(); }, 600)) << hero_x();
  walk_to(20.8f);
  hold(Key::E, 4, 1);
  ASSERT_TRUE(until([&] { return carrying(); }, 30));
  // Down from the ledge and into the broken column's face: the cube cannot be dropped there.
  key(Key::Right, true);
  ASSERT_TRUE(until([&] { return hero_x() > 39.f; }, 900)) << hero_x();
  frames(30);
  hold(Key::Q, 2, 1);
  ASSERT_TRUE(shown("ImagenNoSePuedeSoltar"));
  ASSERT_TRUE(carrying());
  // Over it, to the plate, and drop the cube there: the lift door rises.
  tap(Key::Space);
  walk_to(50.5f);
  hold(Key::Q, 2, 1);
  ASSERT_FALSE(carrying());
  ASSERT_TRUE(until([&] { return !exists("CuboDeCompania"); }, 300));
  frames(120);
  // Through the door to the vendor, whose shop opens at once; too few coins for a heart.
  walk_to(63.1f);
  hold(Key::E, 4, 1);
  buy_a_heart(40, 90, 20);
  // Over the gap, onto the second trampoline and over the tower, to the gem.
  key(Key::Right, true);
  jump_at(69.2f);
  jump_at(73.f);
  ASSERT_TRUE(until([&] { return hero_x() > 88.f && grounded(); }, 900)) << hero_x();
  walk_to(98.5f);
  finish();
  save(
      "level8",
      {"Level 8, the ruins' first, from program start on a save of 7 finished levels and no",
       "coins. Run: gemfall run --headless --replay data/replays/level8.replay --save-dir DIR",
       "Ends with DIR/datos.dat holding 8 finished levels and all 13 coins.",
       "Written by Level8Writer in tests/playthrough/levels/level_8_test.cpp (x in tiles).",
       "The ruins' world button, then level 8's. The trampoline at x 12.5 throws the hero onto",
       "the ledge; E takes the cube at x 21.5; Q against the broken column at x 40 shows that",
       "the cube cannot be dropped inside a wall; over it, past the hint arrow, Q on the plate at",
       "x 50.5: the cube breaks, the lift door and the purple light rise. E at the vendor (x 63.5)",
       "opens the shop and stops the game; a heart is refused (too few coins); Close.",
       "Over the gap and the spikes; the second trampoline throws the hero over the tower;",
       "the gem at x 98.5, its panel, the menu."});
}

TEST(Level8, TheRecordedRunCrossesTheRuinsUnhurtAndSavesEightLevelsAndEveryCoin) {
  const LevelRun run = unhurt_run_of(8, 13,
                                     {"Se Recogio1Monedas",  // before the first trampoline
                                      "Enciendo Luz",        // the lighthouse under the ledge
                                      "Enciendo Luz",        // the one past the lift door
                                      "No Tienes Monedas Suficientes",  // a heart at 20 coins
                                      "Se Recogio1Monedas",             // over the gap
                                      "Interstitial ad not ready at the moment! Please try again "
                                      "later!"});
  EXPECT_EQ(count_starting(run.story, "murio"), 0) << run.outcome.out;
}

// The same run in-process, watched frame by frame for what writes no log line: the trampolines,
// the cube and its notices, the plate, the lift door and its light, the shop and the hints.
using Level8Scene = RuinsPilot;

TEST_F(Level8Scene, TheCubeRidesToThePlateThatRaisesTheDoorAndTheShopStopsTheGame) {
  float door_from = 0, door_high = -1e9f, light_from = 0, light_high = -1e9f;
  bool carried = false, notice_while_carried = false, arrow_gone_before_plate = false;
  bool shop_stopped_time = false, refused = false;
  std::vector<bool> vendor_mirrored;  // the vendor's facing, each time it changes
  std::vector<std::string> hints;     // the hint notices, in the order they came
  double notice_at = -1, notice_gone_after = -1;
  watch_replay(8, [&] {
    if (door_from == 0) {
      door_from = obj("PuertaLevadiza/Panel").position().y;
      light_from = obj("LuzPurpura").local_position().y;
    }
    door_high = std::max(door_high, obj("PuertaLevadiza/Panel").position().y);
    light_high = std::max(light_high, obj("LuzPurpura").local_position().y);
    for (const char* hint : {"AvisoTrampolin", "AvisoTomar", "AvisoCubo"})
      if (shown(hint) && (hints.empty() || hints.back() != hint)) hints.push_back(hint);
    if (shown("AvisoTrampolin")) {
      EXPECT_TRUE(shown("TextHelpTrampolin")) << "the saved language is English";
      EXPECT_FALSE(shown("TextoDeAyudaTrampolin"));
    }
    if (exists("CuboDeCompania")) {
      const Object& cube = obj("CuboDeCompania");
      if (cube.get<CuboDeCompania>()->ElJugadorTieneElObjeto) {
        carried = true;
        EXPECT_EQ(cube.parent(), &obj("Player"));
        if (shown("ImagenNoSePuedeSoltar") && shown("TextDropObject")) {
          notice_while_carried = true;
          if (notice_at < 0) notice_at = world().time();
        }
      }
      if (!exists("FlechaGuia") && cube.position().x < (50.5f - 1) * kTileSize)
        arrow_gone_before_plate = true;
    }
    if (notice_at >= 0 && notice_gone_after < 0 && !shown("ImagenNoSePuedeSoltar") &&
        !shown("TextoNoSePuedeSoltar"))
      notice_gone_after = world().time() - notice_at;
    const bool mirrored = obj("VendedorRuinas").get<Sprite>()->flip_x;
    if (vendor_mirrored.empty() || vendor_mirrored.back() != mirrored)
      vendor_mirrored.push_back(mirrored);
    if (shown("MenuComprasRuinas")) {
      if (world().time_scale() == 0) shop_stopped_time = true;
      if (shown("NoQuedanMonedas") && shown("TextYouHaveNoCoins")) refused = true;
    }
    if (shown("NivelCompleto")) {
      EXPECT_EQ(world().time_scale(), 1) << "the shop's close button let time run again";
      EXPECT_FALSE(shown("MenuComprasRuinas"));
      for (const char* hint : {"AvisoTrampolin", "AvisoTomar", "AvisoCubo"})
        EXPECT_FALSE(shown(hint)) << hint << " hidden further on";
    }
  });
  EXPECT_EQ(count("Impulso"), 2) << "one bounce on each trampoline";
  EXPECT_TRUE(carried);
  EXPECT_TRUE(notice_while_carried) << "dropped against the broken column";
  EXPECT_NEAR(notice_gone_after, 5, 0.1);
  EXPECT_TRUE(arrow_gone_before_plate);
  EXPECT_EQ(count("DestruirCubo"), 1);
  EXPECT_EQ(count("PuertaSeActivaYSube"), 1);
  EXPECT_NEAR(door_high, door_from + 0.75f, 0.01f);
  EXPECT_NEAR(light_high, light_from + 0.75f, 0.01f) << "the purple light rose with the plate";
  EXPECT_TRUE(shop_stopped_time);
  EXPECT_TRUE(refused);
  // Mirrored as placed, it turns to the hero coming from the left, then after him as he passes.
  EXPECT_EQ(vendor_mirrored, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(hints, (std::vector<std::string>{"AvisoTrampolin", "AvisoTomar", "AvisoCubo"}));
  // Back at the menu, the level selector opens on the ruins.
  EXPECT_EQ(scene(), "Menu");
  EXPECT_TRUE(shown("ContenidoRuinas"));
}

}  // namespace
}  // namespace gf::game::test
