// Writes the replays of data/replays by playing with the pilot of pilot.hpp: hold right, jump
// where the plan says, wait for the panels. Not a test of the game: run it by hand when a level's
// layout or the hero's feel changes, read the replay it writes, then commit that replay.
//
//   gemfall_tests --gtest_also_run_disabled_tests --gtest_filter='ReplayWriter.*'
//
// The replays land in $GEMFALL_REPLAY_OUT (default: the temp folder).
#include <gtest/gtest.h>

#include <string>

#include "enemies/EnemyPatrol.hpp"
#include "pilot.hpp"

namespace gf::game::test {
namespace {

class ReplayWriter : public Pilot {
 protected:
  // A bullet of the shooter in flight, or null.
  Object* bullet() { return find_any("Bala(Clone)"); }
  // Level 1 from the lighthouse on (`takeoff`: where to jump over the first spike pit): the
  // spike pits, the heart box and the bottomless pit; the shooter, whose first bullet finds the
  // hero, the second breaks on his shield and the third he sends back with the sword; the
  // projectile corridor watched from its mouth; the vendor's talk and shop (`buy`: a heart, or
  // a try without the coins); the red glow, the gem and back to the menu.
  void level1_from_the_lighthouse(float takeoff, bool buy) {
    key(Key::Right, true);
    jump_at(takeoff);
    jump_at(21.2f);
    jump_at(26.8f);
    ASSERT_TRUE(until([&] { return obj("Tirador").get<EnemyPatrol>()->attacking(); }, 1200));
    key(Key::Right, false);
    const int hits = log_count("Jugador herido. Su vida actual es:5");
    ASSERT_TRUE(
        until([&] { return log_count("Jugador herido. Su vida actual es:5") > hits; }, 240));
    // The next one on the shield.
    ASSERT_TRUE(until([&] { return bullet() == nullptr; }, 120));
    key(Key::K, true);
    ASSERT_TRUE(until([&] { return bullet() != nullptr; }, 240));
    ASSERT_TRUE(until([&] { return bullet() == nullptr; }, 240));
    key(Key::K, false);
    // The third struck back at the shooter as it comes.
    ASSERT_TRUE(until(
        [&] { return bullet() && bullet()->position().x / kTileSize - hero_x() < strike_at_; },
        240));
    tap(Key::J);
    ASSERT_TRUE(until([&] { return logged("Enemigo Murio"); }, 120)) << "the bullet missed";
    frames(30);
    // Through the corridor's mouth; the four drops, then on under the open roof.
    walk_to(51.f);
    ASSERT_TRUE(until([&] { return logged("Cae bala 3"); }, 300));
    frames(60);
    walk_to(60.8f);
    hold(Key::E, 30);
    next("ContinuarVendedorEng");
    // The second sentence's press opens the shop at once: no pause after it.
    ASSERT_TRUE(until([&] { return shown("ContinuarVendedorEng"); }, 400));
    frames(20);
    press("ContinuarVendedorEng");
    ASSERT_TRUE(until([&] { return shown("MenuVendedor"); }, 60));
    frames(40);
    press("Agregar1Corazon");
    frames(buy ? 60 : 90);
    press("CerrarTienda");
    frames(10);
    key(Key::Right, true);
    ASSERT_TRUE(until([&] { return shown("Explosion"); }, 600));
    key(Key::Right, false);
    finish();
  }
  float strike_at_ = 1.6f;  // tiles between the bullet and the hero when the sword swings
};

TEST_F(ReplayWriter, DISABLED_Level1) {
  from_the_menu(1);
  key(Key::Right, true);
  jump_at(8.6f);   // onto the step
  jump_at(11.2f);  // onto the plank and its stack of coins
  level1_from_the_lighthouse(18.f, true);
  save("level1");
}

TEST_F(ReplayWriter, DISABLED_FirstLevelDeath) {
  save_.write(0, 20);
  from_the_menu(1);
  key(Key::Right, true);
  jump_at(8.6f);
  jump_at(11.2f);
  // Into the first spike pit, and stay there.
  ASSERT_TRUE(until([&] { return hero_x() >= 20.3f; }, 1200));
  key(Key::Right, false);
  ASSERT_TRUE(until([&] { return shown("CanvasGameOver"); }, 1200));
  frames(45);
  press("BotonRevivir");
  ASSERT_TRUE(until([&] { return obj("Player").active(); }, 300));
  frames(20);
  // Straight from the lighthouse onto the stone between the pits; too few coins for a heart.
  level1_from_the_lighthouse(hero_x(), false);
  save("first-level-death");
}

// The enemy arena straight from its scene, one of each enemy in order; distances in tiles.
TEST_F(ReplayWriter, DISABLED_EnemyArena) {
  start("ArenaEnemigos");
  rt().start_recording();
  // Started straight from its scene, as at program start: the fader's logo time and fade-in.
  frames(425);
  // Up to the vase, out of reach of its sides, and strike it; on over the coin it shows.
  walk_to(4.2f);
  tap(Key::J);
  ASSERT_TRUE(until([&] { return said("Jarron Destruido"); }, 60));
  frames(50);
  // On towards the shooter; stop when it stops to aim, and take its bullet from afar. Then up to
  // it, short of its reach, and strike.
  key(Key::Right, true);
  ASSERT_TRUE(until([&] { return obj("Tirador").get<EnemyPatrol>()->attacking(); }, 1200));
  key(Key::Right, false);
  ASSERT_TRUE(until([&] { return said("Jugador herido. Su vida actual es:5"); }, 120));
  key(Key::Right, true);
  const auto gap = [&] { return obj("Tirador").position().x / kTileSize - hero_x(); };
  ASSERT_TRUE(until([&] { return gap() <= 0.9f; }, 600));
  key(Key::Right, false);
  frames(30);
  tap(Key::J);
  ASSERT_TRUE(until([&] { return logged("Enemigo Murio"); }, 60)) << gap();
  frames(60);
  // Under the bat, which wakes and flies its loop, through the projectile zone and on past the
  // first two projectiles before they drop; stop short of the pen, under the third, and watch
  // the pool send its enemies out.
  walk_to(37.4f);
  ASSERT_TRUE(said("Bat salio a volar por cercania con el jugador"));
  ASSERT_TRUE(said("Comienzan a caer las bla"));
  ASSERT_TRUE(until([&] { return logged("Cae bala 3"); }, 600));
  EXPECT_TRUE(said("Jugador herido. Su vida actual es:4")) << "the third one found the hero";
  frames(900);
  ASSERT_FALSE(said("murio el playa"));
  save("arena-enemigos");
}

// The camera arena straight from its scene: into the zone that shows the key, on to the lever
// and its shot, then into the dark zone and up to the first candle; distances in tiles. The
// pictures of the replay's header are taken at frames 870 (the lever's shot) and 1680 (the dark).
TEST_F(ReplayWriter, DISABLED_CameraArena) {
  start("ArenaCamaras");
  rt().start_recording();
  int frame = 0;
  const auto until_frame = [&](int n) {
    frames(n - frame);
    frame = n;
  };
  // Walks right and lets go a tenth of a tile before `at`, where the hero, easing off, stops.
  const auto walk_to = [&](float at) {
    key(Key::Right, true);
    for (; hero_x() < at - 0.1f; ++frame) {
      ASSERT_LT(frame, 1700) << at;
      frames(1);
    }
    key(Key::Right, false);
  };
  until_frame(10);
  // Held for 6 s by the key's zone on the way.
  walk_to(8.5f);
  ASSERT_LT(frame, 680);
  // The lever's shot is live from 1.5 s to 4.1 s after the touch: frame 870 is inside it once
  // the 0.8 s blend has settled.
  until_frame(680);
  key(Key::E, true);
  until_frame(700);
  key(Key::E, false);
  // Past the shot and the 3 s hold, through the dark zone (tile 17) to a tile short of the first
  // candle (tile 21), inside its reach and clear of it in the picture.
  until_frame(980);
  walk_to(20.f);
  ASSERT_LT(frame, 1680);
  until_frame(1700);
  save("arena-camaras");
}

}  // namespace
}  // namespace gf::game::test
