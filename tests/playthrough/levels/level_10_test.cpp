// Level 10, the wizard's tower: a corridor where eight shots fall in turn once the hero steps in,
// two wizards that take off as the hero passes under them (the second shown by a trigger further
// on), the wizard's wall struck down with the sword while the camera shows it, and the cube
// carried over the last pit onto the plate that lifts the door before the gem.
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

constexpr const char* kWizardFlies = "Wizard salio a volar por cercania con el jugador";

TEST(Level10Replay, TheShotsFallTheWizardsFlyTheWallFallsAndThePlateOpensTheDoor) {
  // The eight shots in turn, the lighthouse and the first difficulty area, both wizards, the
  // wall's eight stones, the second lighthouse and area, the gem; nobody hurt (the hero waited
  // out the shots), all but the coin over the last pit taken.
  const std::string stone = "Efecto FadeOut de las piedras";
  unhurt_run_of(10, 17,
                {"Comienzan a caer las bla",
                 "Cae bala 0",
                 "Cae bala 1",
                 "Cae bala 2",
                 "Cae bala 3",
                 "Cae bala 4",
                 "Cae bala 5",
                 "Cae bala 6",
                 "Cae bala 7",
                 "Enciendo Luz",
                 "Las monedas actulaes de DD son7",
                 "Las Corazones actulaes de DD son6",
                 kWizardFlies,
                 "Se Activo el Wizard 3",
                 kWizardFlies,
                 stone,
                 stone,
                 stone,
                 stone,
                 stone,
                 stone,
                 stone,
                 stone,
                 "Enciendo Luz",
                 "Las monedas actulaes de DD son13",
                 "Interstitial ad not ready at the moment! Please try again later!"});
}

using Level10Scene = RuinsPilot;

TEST_F(Level10Scene, TheRunBringsTheWallDownOnCameraAndBothWizardsAreGoneByTheDoor) {
  bool wall_shown = false, wall_gone = false, wizards_gone = false, door_rose = false;
  bool cube_broken = false;
  float furthest_before_wall = 0;
  long long hero_gone_at = -1;
  watch_replay(10, [&] {
    const Object& hero = obj("Player");
    if (!hero.active() && hero_gone_at < 0)
      hero_gone_at = static_cast<long long>(world().frame_count());
    if (obj("CamaraDeLaTorre").get<CameraRig>()->live == 1) wall_shown = true;
    const bool stones = exists("Piedra1") || exists("Piedra8");
    if (stones) furthest_before_wall = std::max(furthest_before_wall, hero.position().x);
    if (!stones) wall_gone = true;
    if (hero.position().x > 105 * kTileSize && !exists("Mago") && !exists("Mago3"))
      wizards_gone = true;
    if (obj("PuertaLevadiza/Panel").position().y > 0.75f + 0.5f) door_rose = true;
    if (!exists("CuboDeCompania")) cube_broken = true;
  });
  EXPECT_EQ(hero_gone_at, -1) << "the hero was always there";
  EXPECT_TRUE(wall_shown) << "the camera cut to the wall as it fell";
  EXPECT_TRUE(wall_gone);
  EXPECT_LT(furthest_before_wall, 76 * kTileSize)
      << "the stones held the hero back while they stood";
  EXPECT_TRUE(wizards_gone) << "each flew its path and vanished";
  EXPECT_TRUE(cube_broken);
  EXPECT_TRUE(door_rose);
  EXPECT_EQ(world().scene_name(), "Menu");
}

// Until struck, the stones under the lintel close the way; the sword brings them all down.
TEST_F(Level10Scene, TheWallStandsUntilTheSwordStrikesIt) {
  start("Nivel10");
  frames(5);
  Object& hero = obj("Player");
  hero.set_position({73 * kTileSize, 0.76f});
  key_down(Key::Right);
  seconds(1.5);
  key_up(Key::Right);
  EXPECT_LT(hero.position().x, 76 * kTileSize);
  for (int i = 1; i <= 8; ++i)
    EXPECT_TRUE(exists("Piedra" + std::to_string(i))) << i;
  strike();
  seconds(5);
  for (int i = 1; i <= 8; ++i)
    EXPECT_FALSE(exists("Piedra" + std::to_string(i))) << i;
  key_down(Key::Right);
  seconds(1.5);
  key_up(Key::Right);
  EXPECT_GT(hero.position().x, 78 * kTileSize);
}

class Level10Writer : public RuinsPilot {
 protected:
  float cube_x() { return obj("CuboDeCompania").position().x / kTileSize; }
};

TEST_F(Level10Writer, DISABLED_Level10) {
  save_.write(9, 0);
  from_the_menu(10);
  // Into the corridor's trigger and back out of the rain; on once the eighth shot is down.
  walk_to(23.f);
  walk_to(20.5f);
  ASSERT_TRUE(until([&] { return said("Cae bala 7"); }, 600));
  frames(90);
  key(Key::Right, true);
  // The lighthouse, the pit, under the first wizard, over the spikes, the second wizard's
  // trigger, the spikes, under the second wizard, and up to the wall.
  jump_at(44.f);
  jump_at(54.3f);
  jump_at(62.3f);
  ASSERT_TRUE(until([&] { return hero_x() > 74.8f; }, 600));
  key(Key::Right, false);
  frames(30);
  strike();
  ASSERT_TRUE(until([&] { return !exists("Piedra1") && !exists("Piedra8"); }, 400));
  frames(60);
  // The second lighthouse and the cube.
  walk_to(83.6f);
  hold(Key::E, 4, 12);
  ASSERT_TRUE(carrying()) << hero_x() << " " << cube_x();
  // Over the last pit and the spikes with the cube, and it falls onto the plate.
  key(Key::Right, true);
  jump_at(95.f);
  jump_at(99.3f);
  land_beyond(102.f);
  walk_to(103.6f);
  drop_on_the_plate(60);
  on_to_the_gem();
  finish();
  save("level10");
}

}  // namespace
}  // namespace gf::game::test
