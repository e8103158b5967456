// Level 12, the galleries: its recorded playthrough, and the pilot that writes it.
//
//   GEMFALL_REPLAY_OUT=$PWD/data/replays build/gemfall_tests --gtest_also_run_disabled_tests
//       --gtest_filter='Level12Writer.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "mechanisms/CuboDeCompania.hpp"
#include "playthrough/level_replay.hpp"
#include "playthrough/levels/ruins_pilot.hpp"

namespace gf::game::test {
namespace {

// From the menu on a save of eleven finished levels: the first chest key and its chest, the high
// gallery seen wide with its falling stones and its sign, the chained platforms over the chasm,
// the cube carried over the bridge onto the plate, the second key from the vault and its chest,
// the gem; nobody hurt, every coin taken.
TEST(Level12Replay, ThroughTheGalleriesWithTwoChestKeysAndTheCube) {
  const LevelRun run = unhurt_run_of(
      12, 23,
      {"El jugador tomo la llave", "Sonido Tomar LLave",
       "Se Recogio5Monedas",  // what the first chest held
       "Enciendo Luz",
       // The walkway's sign sees the hero in its line; then the platforms.
       "El rayo choco con el player left", "Player", "Enciendo Luz", "Se Activa La Plataforma",
       "Las monedas actulaes de DD son14", "Las Corazones actulaes de DD son6",
       // The key the vault drops past the bridge; the lighthouse behind the
       // lift door that only the cube on the plate opens.
       "El jugador tomo la llave", "Sonido Tomar LLave", "Enciendo Luz", "Se Recogio5Monedas",
       "Las monedas actulaes de DD son19",
       "Interstitial ad not ready at the moment! Please try again later!"});
  EXPECT_EQ(count_of(run.story, "Se Recogio1Monedas"), 13);
}

using Level12Scene = RuinsPilot;

// The high gallery: the shot opens wide as the hero comes in, the stones start falling once the
// hero is up on the walkway and stop behind him, and the shot closes in again past the gallery.
TEST_F(Level12Scene, TheHighGalleryOpensTheShotAndWakesTheStonesWhileTheHeroIsInIt) {
  start("Nivel12");
  frames(10);
  const CameraRig& rig = *obj("CamaraDeLasGalerias").get<CameraRig>();
  EXPECT_EQ(rig.live, 0);
  EXPECT_FALSE(shown("CaidaDePiedras"));
  put_hero(22.5f, 4.05f);
  frames(5);
  EXPECT_EQ(rig.live, 1);
  EXPECT_EQ(rig.live_camera(), obj("TomaAbierta").get<VirtualCamera>());
  put_hero(29.4f, 8.05f);
  frames(5);
  EXPECT_FALSE(shown("CaidaDePiedras")) << "a moment's grace first";
  frames(30);
  EXPECT_TRUE(shown("CaidaDePiedras"));
  frames(90);
  EXPECT_GT(clones("PiedraQueCae"), 0);
  put_hero(47.f, 6.05f);
  frames(5);
  EXPECT_FALSE(shown("CaidaDePiedras"));
  frames(90);
  EXPECT_EQ(clones("PiedraQueCae"), 0) << "each stone goes 0.9 s after it fell";
  put_hero(50.5f, 4.05f);
  frames(5);
  EXPECT_EQ(rig.live, 2);
  EXPECT_EQ(rig.live_camera(), obj("TomaCercana").get<VirtualCamera>());
}

class Level12Writer : public Pilot {
 protected:
  float newest_stone_y() {
    return exists("PiedraQueCae(Clone)") ? obj("PiedraQueCae(Clone)").position().y / kTileSize
                                         : 99.f;
  }
};

TEST_F(Level12Writer, DISABLED_Level12) {
  save_.write(11, 0);
  from_the_menu(12);
  // Onto the plinth and its key; stop with the key hanging over the chest, which opens on its
  // coins where the hero stands.
  key(Key::Right, true);
  jump_at(7.4f);
  walk_to(15.8f);
  ASSERT_TRUE(until([&] { return shown("ContenidoCofre1"); }, 400));
  frames(10);
  // The high gallery: up the steps, a jump for the coin over the walkway, then wait for a stone
  // to go by under the crack.
  key(Key::Right, true);
  jump_at(24.6f);
  jump_at(27.6f);
  jump_at(30.6f);
  walk_to(37.3f);
  ASSERT_TRUE(until([&] { return newest_stone_y() < 8.5f; }, 200));
  key(Key::Right, true);
  ASSERT_TRUE(until([&] { return hero_x() >= 51.f; }, 600));
  // The chained platforms, each hung when the hero stands on the one before.
  jump_at(51.4f);
  jump_at(54.6f);
  jump_at(58.6f);
  jump_at(62.6f);
  jump_at(66.6f);
  // The cube, carried onto the bridge's slab, over the bridge and onto the plate; the second key
  // drops ahead of the hero on the way.
  walk_to(77.9f);
  hold(Key::E, 15, 2);
  ASSERT_TRUE(carrying());
  walk_to(83.f);
  key(Key::Right, true);
  ASSERT_TRUE(until([&] { return hero_x() >= 92.3f; }, 600));
  tap(Key::Q);
  ASSERT_TRUE(until([&] { return hero_x() >= 96.5f; }, 600));
  // The second chest, the spikes and the gem's step.
  walk_to(102.8f);
  ASSERT_TRUE(until([&] { return shown("ContenidoCofre2"); }, 400));
  frames(10);
  key(Key::Right, true);
  jump_at(109.8f);
  jump_at(115.6f);
  ASSERT_TRUE(until([&] { return shown("Explosion") || hero_x() >= 125.f; }, 600));
  key(Key::Right, false);
  finish();
  save("level12");
}

}  // namespace
}  // namespace gf::game::test
