// Level 9, the portals: the cube carried through a portal over the hall's wall, over the first
// pit, sent alone across the chasm on the ferry to the dock, where it raises the step to the high
// ledge; through the second portal and onto the plate that lifts the door before the gem.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mechanisms/CuboDeCompania.hpp"
#include "playthrough/level_replay.hpp"
#include "playthrough/levels/ruins_pilot.hpp"

namespace gf::game::test {
namespace {

TEST(Level9Replay, TheCubeGoesThroughBothPortalsRidesTheFerryAndOpensTheLiftDoor) {
  // The lighthouses, the difficulty areas passed at full health with few coins (no heart), the
  // ferry ridden, the gem; the coins on the way (the highest are left).
  unhurt_run_of(
      9, 13,
      {"Enciendo Luz", "Las monedas actulaes de DD son4", "Las Corazones actulaes de DD son6",
       "El jugador esta en un aplataform", "Enciendo Luz", "Las monedas actulaes de DD son8",
       "Las Corazones actulaes de DD son6",
       "Interstitial ad not ready at the moment! Please try again later!"});
}

using Level9Scene = RuinsPilot;

TEST_F(Level9Scene, TheRunTakesTheCubeByPortalFerryAndDockToThePlate) {
  bool rode_alone = false, docked = false, step_up = false, carried_through_second = false;
  bool door_rose = false, broken = false;
  float cube_lowest = 10.f;
  long long hero_gone_at = -1;
  watch_replay(9, [&] {
    const Object& hero = obj("Player");
    if (!hero.active() && hero_gone_at < 0)
      hero_gone_at = static_cast<long long>(world().frame_count());
    if (obj("PuertaLevadiza/Panel").position().y > 0.75f + 0.5f) door_rose = true;
    const Object* cube = world().find("CuboDeCompania");
    if (!cube) {
      broken = true;
      return;
    }
    cube_lowest = std::min(cube_lowest, cube->position().y);
    const Object* ride = cube->parent();
    if (ride && ride->parent() && ride->parent()->name() == "Transbordador") rode_alone = true;
    if (rode_alone && !cube->parent() && cube->position().x > 49 * kTileSize) docked = true;
    if (active("Escalon")) step_up = true;
    if (cube->parent() == &hero && hero.position().x > 67 * kTileSize)
      carried_through_second = true;
  });
  EXPECT_EQ(hero_gone_at, -1) << "the hero was always there";
  EXPECT_TRUE(rode_alone) << "the cube crossed the chasm on the ferry without the hero";
  EXPECT_TRUE(docked) << "the dock set it down on the landing";
  EXPECT_TRUE(step_up) << "the cube on the landing raised the step";
  EXPECT_TRUE(carried_through_second);
  EXPECT_GT(cube_lowest, 0.5f) << "never dropped into a pit (the ferry's near stop is lower)";
  EXPECT_TRUE(broken) << "broken on the plate";
  EXPECT_TRUE(door_rose);
  EXPECT_EQ(world().scene_name(), "Menu");
}

class Level9Writer : public RuinsPilot {
 protected:
  float cube_x() { return obj("CuboDeCompania").position().x / kTileSize; }
  float ferry_x() { return obj("Transbordador").position().x / kTileSize; }
  // E held for a few frames: the hand's area meets the cube in front.
  void take() {
    hold(Key::E, 4, 12);
    ASSERT_TRUE(carrying()) << "hero " << hero_x() << ", cube " << cube_x();
  }
  // The portal leaves the cube at the hero's feet: a step back, a turn, and the cube is taken
  // from in front, to be carried a tile ahead, where a drop falls clear of a ledge.
  void take_from_behind() {
    const float at = cube_x();
    walk_to(at - 0.95f);
    tap(Key::Right);
    frames(10);
    take();
  }
  void drop() {
    tap(Key::Q);
    ASSERT_FALSE(carrying());
  }
  // Into a portal with the key held, and out at its arrival point once the hero is back.
  void through_portal(float arrival) {
    key(Key::Right, true);
    ASSERT_TRUE(until([&] { return hero_x() > arrival - 1; }, 600)) << arrival;
    key(Key::Right, false);
    frames(110);  // the hero shows again 2.9 s after going in; the cube lies at his feet
  }
};

TEST_F(Level9Writer, DISABLED_Level9) {
  save_.write(8, 0);
  from_the_menu(9);
  // The three coins of the hall, up to the cube, and through the first portal with it.
  walk_to(11.6f);
  take();
  through_portal(22.5f);
  take_from_behind();
  // The lighthouse, the first pit with its coin.
  key(Key::Right, true);
  jump_at(27.f);
  land_beyond(30.5f);
  // Up to the chasm's edge with the cube held over the ferry's stop; set it on the ferry there.
  walk_to(37.75f);
  ASSERT_TRUE(until([&] { return ferry_x() < 39.05f; }, 600));
  drop();
  ASSERT_TRUE(until([&] { return obj("CuboDeCompania").parent() != nullptr; }, 60));
  // The ferry takes the cube to the dock; the hero waits for it to come back empty.
  ASSERT_TRUE(until([&] { return active("Escalon"); }, 400));
  ASSERT_TRUE(until([&] { return ferry_x() < 39.3f; }, 400));
  walk_to(38.8f);
  // Off at the dock as the ferry comes in.
  ASSERT_TRUE(until([&] { return ferry_x() > 45.8f; }, 400));
  walk_to(48.85f);
  take();
  // Onto the step, onto the high ledge, over the spikes under the high coin.
  key(Key::Right, true);
  jump_at(50.1f);
  land_beyond(51.3f);
  key(Key::Right, true);
  jump_at(51.8f);
  jump_at(57.2f);
  through_portal(70.5f);
  take_from_behind();
  // The second lighthouse, the last pit, the spikes, the plate.
  key(Key::Right, true);
  jump_at(79.f);
  jump_at(89.1f);
  land_beyond(92.5f);
  walk_to(93.6f);
  drop_on_the_plate(60);
  on_to_the_gem();
  finish();
  save("level9");
}

}  // namespace
}  // namespace gf::game::test
