// Writes the level replays of data/replays by playing the level with a small pilot: hold right,
// jump where the plan says, wait for the panels. Not a test of the game: run it by hand when a
// level's layout or the hero's feel changes, read the replay it writes, then commit that replay.
//
//   gemfall_tests --gtest_also_run_disabled_tests --gtest_filter='ReplayWriter.*'
//
// The replays land in $GEMFALL_REPLAY_OUT (default: the temp folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "enemies/EnemyPatrol.hpp"
#include "engine/core/tiled_map.hpp"
#include "engine/input/input_event.hpp"
#include "player/PlayerController.hpp"
#include "playthrough_fixture.hpp"

namespace gf::game::test {
namespace {

class ReplayWriter : public PlaythroughTest {
 protected:
  float hero_x() { return obj("Player").position().x / kTileSize; }
  bool grounded() { return obj("Player").get<PlayerController>()->grounded(); }
  void key(Key k, bool down) { rt().queue(down ? InputEvent::key_down(k) : InputEvent::key_up(k)); }
  // Runs frames until `done`; false after `limit` frames.
  bool until(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  // Jumps from the ground once the hero is `at` tiles or further right.
  void jump_at(float at) {
    ASSERT_TRUE(until([&] { return hero_x() >= at && grounded(); }, 1200)) << at;
    key(Key::Space, true);
    frames(1);
    key(Key::Space, false);
    frames(1);
    ASSERT_TRUE(until([&] { return !grounded(); }, 30)) << at;
  }
  void from_the_menu() {
    start("Menu");
    rt().start_recording();
    frames(450);  // the logo and the fade-in
    press("BotonNivel1");
    ASSERT_TRUE(until([&] { return scene() == "Nivel1"; }, 60));
    frames(40);
    key(Key::Right, true);
  }
  // Over the spike pits by way of the stone between them (`takeoff`: where to jump from), the
  // heart box, the bottomless pit, the last coins, the gem and its panel, and back to the menu.
  void to_the_end(float takeoff = 18.f) {
    jump_at(takeoff);
    jump_at(21.2f);
    jump_at(26.8f);
    ASSERT_TRUE(until([&] { return shown("Explosion") || hero_x() >= 35.f; }, 1200));
    key(Key::Right, false);
    ASSERT_TRUE(until([&] { return shown("NivelCompleto"); }, 600));
    frames(30);
    press("BotonContinuar");
    ASSERT_TRUE(until([&] { return scene() == "Menu"; }, 300));
    frames(30);
  }
  void save(const std::string& name) {
    const char* dir = std::getenv("GEMFALL_REPLAY_OUT");
    const std::string path =
        (dir ? std::string(dir) : fs::temp_directory_path().string()) + "/" + name + ".replay";
    std::string error;
    ASSERT_TRUE(rt().save_recording(path, &error)) << error;
    std::printf("wrote %s\n", path.c_str());
  }
};

TEST_F(ReplayWriter, DISABLED_FirstLevel) {
  from_the_menu();
  jump_at(8.6f);   // onto the step
  jump_at(11.2f);  // onto the plank and its stack of coins
  to_the_end();
  save("first-level");
}

TEST_F(ReplayWriter, DISABLED_FirstLevelDeath) {
  save_.write(0, 20);
  from_the_menu();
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
  // Straight from the lighthouse onto the stone between the pits.
  key(Key::Right, true);
  frames(1);
  to_the_end(hero_x());
  save("first-level-death");
}

// The enemy arena straight from its scene, one of each enemy in order; distances in tiles.
TEST_F(ReplayWriter, DISABLED_EnemyArena) {
  start("ArenaEnemigos");
  rt().start_recording();
  // Started straight from its scene, as at program start: the fader's logo time and fade-in.
  frames(425);
  // Walks right and lets go a tenth of a tile before `at`, where the hero, easing off, stops.
  const auto walk_to = [&](float at) {
    key(Key::Right, true);
    ASSERT_TRUE(until([&] { return hero_x() >= at - 0.1f; }, 1200)) << at;
    key(Key::Right, false);
    frames(30);
  };
  const auto strike = [&] {
    key(Key::J, true);
    frames(1);
    key(Key::J, false);
    frames(1);
  };
  const auto said = [&](const char* line) { return gf::test::SceneFixture::logged(line); };
  // Up to the vase, out of reach of its sides, and strike it; on over the coin it shows.
  walk_to(4.2f);
  strike();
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
  strike();
  ASSERT_TRUE(until([&] { return said("Enemigo Murio"); }, 60)) << gap();
  frames(60);
  // Under the bat, which wakes and flies its loop, through the projectile zone and on past the
  // first two projectiles before they drop; stop short of the pen, under the third, and watch
  // the pool send its enemies out.
  walk_to(37.4f);
  ASSERT_TRUE(said("Bat salio a volar por cercania con el jugador"));
  ASSERT_TRUE(said("Comienzan a caer las bla"));
  ASSERT_TRUE(until([&] { return said("Cae bala 3"); }, 600));
  EXPECT_TRUE(said("Jugador herido. Su vida actual es:4")) << "the third one found the hero";
  frames(900);
  ASSERT_FALSE(said("murio el playa"));
  save("arena-enemigos");
}

}  // namespace
}  // namespace gf::game::test
