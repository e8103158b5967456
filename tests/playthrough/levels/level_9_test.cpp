// Level 9, the portals: the cube carried through a portal over the hall's wall, over the first
// pit, sent alone across the chasm on the ferry to the dock, where it raises the step to the high
// ledge; through the second portal and onto the plate that lifts the door before the gem.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mechanisms/CuboDeCompania.hpp"
#include "playthrough/level_replay.hpp"
#include "playthrough/pilot.hpp"

namespace gf::game::test {
namespace {

constexpr float kTile = 0.25f;

TEST(Level9Replay, TheCubeGoesThroughBothPortalsRidesTheFerryAndOpensTheLiftDoor) {
  SaveFolder save;
  const LevelRun run = run_level_replay(save, 9);
  ASSERT_EQ(run.outcome.status, 0) << run.outcome.out;
  // The lighthouses, the difficulty areas passed at full health with few coins (no heart), the
  // ferry ridden, the gem.
  EXPECT_TRUE(in_order(
      run.story,
      {"Enciendo Luz", "Las monedas actulaes de DD son4", "Las Corazones actulaes de DD son6",
       "El jugador esta en un aplataform", "Enciendo Luz", "Las monedas actulaes de DD son8",
       "Las Corazones actulaes de DD son6",
       "Interstitial ad not ready at the moment! Please try again later!"}))
      << run.outcome.out;
  EXPECT_EQ(std::count(run.story.begin(), run.story.end(), "murio el playa"), 0) << run.outcome.out;
  ASSERT_TRUE(run.saved);
  EXPECT_EQ(run.saved->nivelesDesbloqueados, 9);
  EXPECT_EQ(run.saved->Coins, 13) << "the coins on the way (the highest are left)";
}

class Level9Scene : public PlaythroughTest {};

TEST_F(Level9Scene, TheRunTakesTheCubeByPortalFerryAndDockToThePlate) {
  save_.write(8, 0);
  start("Menu");
  std::string error;
  ASSERT_TRUE(rt().start_replay(replay_path("level9"), &error)) << error;
  bool rode_alone = false, docked = false, step_up = false, carried_through_second = false;
  bool door_rose = false, broken = false;
  float cube_lowest = 10.f;
  while (!rt().replay_finished()) {
    frames(1);
    if (world().scene_name() != "Nivel9") continue;
    const Object& hero = obj("Player");
    ASSERT_TRUE(hero.active()) << "frame " << world().frame_count();
    if (obj("PuertaLevadiza/Panel").position().y > 0.75f + 0.5f) door_rose = true;
    const Object* cube = world().find("CuboDeCompania");
    if (!cube) {
      broken = true;
      continue;
    }
    cube_lowest = std::min(cube_lowest, cube->position().y);
    const Object* ride = cube->parent();
    if (ride && ride->parent() && ride->parent()->name() == "Transbordador") rode_alone = true;
    if (rode_alone && !cube->parent() && cube->position().x > 49 * kTile) docked = true;
    if (active("Escalon")) step_up = true;
    if (cube->parent() == &hero && hero.position().x > 67 * kTile) carried_through_second = true;
  }
  EXPECT_TRUE(rode_alone) << "the cube crossed the chasm on the ferry without the hero";
  EXPECT_TRUE(docked) << "the dock set it down on the landing";
  EXPECT_TRUE(step_up) << "the cube on the landing raised the step";
  EXPECT_TRUE(carried_through_second);
  EXPECT_GT(cube_lowest, 0.5f) << "never dropped into a pit (the ferry's near stop is lower)";
  EXPECT_TRUE(broken) << "broken on the plate";
  EXPECT_TRUE(door_rose);
  EXPECT_EQ(world().scene_name(), "Menu");
}

// A cube that falls into a pit comes back to the pit's near edge; the hero is not reset.
TEST_F(Level9Scene, ACubeDroppedIntoAPitComesBackToItsNearEdge) {
  struct Case {
    float over;     // tiles: where the cube is let fall
    float back_to;  // tiles: where it comes back
  } cases[] = {{29.f, 26.5f}, {43.f, 36.5f}, {81.f, 78.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.over);
    start("Nivel9");
    frames(5);
    Object& cube = obj("CuboDeCompania");
    cube.set_position({c.over * kTile, 1.5f});
    ASSERT_TRUE(run_until([&] { return cube.position().x < c.over * kTile - 0.5f; }, 2, "reset"));
    EXPECT_NEAR(cube.position().x, c.back_to * kTile, 0.01f);
    frames(60);
    EXPECT_TRUE(cube.active());
    EXPECT_GT(cube.position().y, 0.7f) << "resting on the ground";
  }
}

// Behind each arrival point a portal leads back, so that a cube left behind can be fetched.
TEST_F(Level9Scene, APortalBehindEachArrivalLeadsBack) {
  struct Case {
    float from;     // tiles, on the far side's floor
    float back_to;  // tiles: the arrival point on the near side
    float height;   // tiles: its floor
  } cases[] = {{21.5f, 14.5f, 3.f}, {69.5f, 61.5f, 7.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    start("Nivel9");
    frames(5);
    Object& hero = obj("Player");
    hero.set_position({c.from * kTile, 0.76f});
    frames(10);
    key_down(Key::Left);
    frames(20);
    key_up(Key::Left);
    seconds(3.5);
    EXPECT_NEAR(hero.position().x, c.back_to * kTile, 0.05f);
    EXPECT_NEAR(hero.position().y, c.height * kTile, 0.05f);
    EXPECT_EQ(obj("CuboDeCompania").parent(), nullptr) << "the cube stayed where it lay";
  }
}

class Level9Writer : public Pilot {
 protected:
  float cube_x() { return obj("CuboDeCompania").position().x / kTileSize; }
  float ferry_x() { return obj("Transbordador").position().x / kTileSize; }
  bool carrying() { return obj("CuboDeCompania").get<CuboDeCompania>()->ElJugadorTieneElObjeto; }
  // E held for a few frames: the hand's area meets the cube in front.
  void take() {
    key(Key::E, true);
    frames(4);
    key(Key::E, false);
    frames(12);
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
  ASSERT_TRUE(until([&] { return hero_x() > 30.5f && grounded(); }, 120));
  key(Key::Right, false);
  frames(10);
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
  ASSERT_TRUE(until([&] { return hero_x() > 51.3f && grounded(); }, 120));
  key(Key::Right, false);
  frames(10);
  key(Key::Right, true);
  jump_at(51.8f);
  jump_at(57.2f);
  through_portal(70.5f);
  take_from_behind();
  // The second lighthouse, the last pit, the spikes, the plate.
  key(Key::Right, true);
  jump_at(79.f);
  jump_at(89.1f);
  ASSERT_TRUE(until([&] { return hero_x() > 92.5f && grounded(); }, 120));
  key(Key::Right, false);
  frames(10);
  walk_to(93.6f);
  drop();
  ASSERT_TRUE(until([&] { return !exists("CuboDeCompania"); }, 300));
  frames(60);
  key(Key::Right, true);
  ASSERT_TRUE(until([&] { return shown("NivelCompleto"); }, 900));
  key(Key::Right, false);
  finish();
  save("level9");
}

}  // namespace
}  // namespace gf::game::test
