// Level 8, the ruins' first: its recorded playthrough from program start, and the pilot that
// writes it (run by hand when the level changes, see data/replays/level8.replay's header).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/messages.hpp"
#include "engine/render/sprite.hpp"
#include "mechanisms/CuboDeCompania.hpp"
#include "playthrough/level_replay.hpp"
#include "playthrough/pilot.hpp"

namespace gf::game::test {
namespace {

// The replay's comment header, after its first line: what the run shows.
void write_header(const std::string& name, const char* header) {
  const char* dir = std::getenv("GEMFALL_REPLAY_OUT");
  const fs::path path = (dir ? fs::path(dir) : fs::temp_directory_path()) / (name + ".replay");
  std::ifstream in(path);
  std::string first, rest((std::istreambuf_iterator<char>(std::getline(in, first))), {});
  in.close();
  std::ofstream(path) << first << "\n" << header << rest;
}

class Level8Writer : public Pilot {
 protected:
  void hold_right() { key(Key::Right, true); }
  void let_go() { key(Key::Right, false); }
  void press_key(Key k, int held) {
    key(k, true);
    frames(held);
    key(k, false);
    frames(1);
  }
  bool carrying() { return obj("CuboDeCompania").get<CuboDeCompania>()->ElJugadorTieneElObjeto; }
};

TEST_F(Level8Writer, DISABLED_TheCube) {
  save_.write(7, 0);
  from_the_menu(8);
  // Onto the trampoline and up to the ledge, on to the cube.
  hold_right();
  ASSERT_TRUE(until([&] { return hero_x() > 15.f && grounded(); }, 600)) << hero_x();
  walk_to(20.8f);
  press_key(Key::E, 4);
  ASSERT_TRUE(until([&] { return carrying(); }, 30));
  // Down from the ledge and into the broken column's face: the cube cannot be dropped there.
  hold_right();
  ASSERT_TRUE(until([&] { return hero_x() > 39.f; }, 900)) << hero_x();
  frames(30);
  press_key(Key::Q, 2);
  ASSERT_TRUE(shown("ImagenNoSePuedeSoltar"));
  ASSERT_TRUE(carrying());
  // Over it, to the plate, and drop the cube there: the lift door rises.
  tap(Key::Space);
  walk_to(50.5f);
  press_key(Key::Q, 2);
  ASSERT_FALSE(carrying());
  ASSERT_TRUE(until([&] { return !exists("CuboDeCompania"); }, 300));
  frames(120);
  // Through the door to the vendor, whose shop opens at once; too few coins for a heart.
  walk_to(63.1f);
  press_key(Key::E, 4);
  ASSERT_TRUE(until([&] { return shown("MenuComprasRuinas"); }, 30));
  frames(40);
  press("Agregar1CorazonRuinas");
  frames(90);
  press("CerrarTiendaRuinas");
  frames(20);
  // Over the gap, onto the second trampoline and over the tower, to the gem.
  hold_right();
  jump_at(69.2f);
  jump_at(73.f);
  ASSERT_TRUE(until([&] { return hero_x() > 88.f && grounded(); }, 900)) << hero_x();
  walk_to(98.5f);
  finish();
  save("level8");
  write_header("level8",
               "# Level 8, the ruins' first, from program start on a save of 7 finished levels and "
               "no\n"
               "# coins. Run: gemfall run --headless --replay data/replays/level8.replay "
               "--save-dir DIR\n"
               "# Ends with DIR/datos.dat holding 8 finished levels and all 13 coins.\n"
               "# Written by Level8Writer in tests/playthrough/levels/level_8_test.cpp (x in "
               "tiles).\n"
               "# The ruins' world button, then level 8's. The trampoline at x 12.5 throws the "
               "hero onto\n"
               "# the ledge; E takes the cube at x 21.5; Q against the broken column at x 40 "
               "shows that\n"
               "# the cube cannot be dropped inside a wall; over it, past the hint arrow, Q on "
               "the plate at\n"
               "# x 50.5: the cube breaks, the lift door and the purple light rise. E at the "
               "vendor (x 63.5)\n"
               "# opens the shop and stops the game; a heart is refused (too few coins); Close.\n"
               "# Over the gap and the spikes; the second trampoline throws the hero over the "
               "tower;\n"
               "# the gem at x 98.5, its panel, the menu.\n");
}

bool any_starts_with(const std::vector<std::string>& lines, const std::string& prefix) {
  for (const std::string& l : lines)
    if (l.starts_with(prefix)) return true;
  return false;
}

TEST(Level8, TheRecordedRunCrossesTheRuinsUnhurtAndSavesEightLevelsAndEveryCoin) {
  SaveFolder save;
  const LevelRun run = run_level_replay(save, 8);
  ASSERT_EQ(run.outcome.status, 0) << run.outcome.out;
  EXPECT_TRUE(in_order(run.story, {"Se Recogio1Monedas",  // before the first trampoline
                                   "Enciendo Luz",        // the lighthouse under the ledge
                                   "Enciendo Luz",        // the one past the lift door
                                   "No Tienes Monedas Suficientes",  // a heart at 20 coins
                                   "Se Recogio1Monedas",             // over the gap
                                   "Interstitial ad not ready at the moment! Please try again "
                                   "later!"}))
      << run.outcome.out;
  EXPECT_FALSE(any_starts_with(run.story, "Jugador herido"));
  EXPECT_FALSE(any_starts_with(run.story, "murio"));
  ASSERT_TRUE(run.saved);
  EXPECT_EQ(run.saved->nivelesDesbloqueados, 8);
  EXPECT_EQ(run.saved->Coins, 13);
}

// The same run in-process, watched frame by frame for what writes no log line: the trampolines,
// the cube and its notices, the plate, the lift door and its light, the shop and the hints.
class Level8Scene : public Pilot {};

TEST_F(Level8Scene, TheCubeRidesToThePlateThatRaisesTheDoorAndTheShopStopsTheGame) {
  save_.write(7, 0);
  start("Menu");
  std::string error;
  ASSERT_TRUE(rt().start_replay(replay_path("level8"), &error)) << error;
  float door_from = 0, door_high = -1e9f, light_from = 0, light_high = -1e9f;
  bool carried = false, notice_while_carried = false, arrow_gone_before_plate = false;
  bool shop_stopped_time = false, refused = false;
  std::vector<bool> vendor_mirrored;  // the vendor's facing, each time it changes
  std::vector<std::string> hints;     // the hint notices, in the order they came
  double notice_at = -1, notice_gone_after = -1;
  while (!rt().replay_finished()) {
    frames(1);
    if (scene() != "Nivel8" || !exists("Player")) continue;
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
  }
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
  frames(2);
  EXPECT_TRUE(shown("ContenidoRuinas"));
}

// The hidden hearts: a hero at low health and short of coins finds each one on passing its
// area; at full health the area passes and its heart stays hidden.
TEST_F(Level8Scene, AStrugglingHeroFindsEachHiddenHeart) {
  struct Case {
    const char* area;
    const char* heart;
  };
  const Case cases[] = {{"DificultadDinamica1", "CorazonOculto1"},
                        {"DificultadDinamica2", "CorazonOculto2"}};
  for (const bool struggling : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.area) + (struggling ? ", struggling" : ", at full health"));
      save_.write(7, 0);
      start("Nivel8");
      frames(5);
      if (struggling) gf::send(obj("Player"), Name("AddDamage"), 4);
      frames(2);
      ASSERT_FALSE(shown(c.heart));
      obj("Player").set_position(obj(c.area).position() - Vec2(0, 0.3f));
      frames(5);
      EXPECT_EQ(shown(c.heart), struggling);
    }
  }
}

}  // namespace
}  // namespace gf::game::test
