// The physics world as the rest of the engine meets it: every component type built from a
// scene, a physics world made after the scene takes it in, and a scene load clears it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "physics_fixture.hpp"

namespace gf::test {
namespace {

// A complete scene text, not the bare object list the fixture's load() takes. Thing hangs exactly
// 1 below Anchor (id 1), which matches the distance of its joint, so that joint starts at rest
// length. The hinge and the spring are loaded switched off.
constexpr const char* kEverything = R"({"objects": [
  {"id": 1, "name": "Anchor", "components": [{"type": "Body", "body_type": "static"}]},
  {"id": 2, "name": "Thing", "position": [0, -1], "components": [
    {"type": "Body", "body_type": "dynamic", "mass": 2, "gravity_scale": 0.5, "freeze_x": false,
     "freeze_y": false, "freeze_rotation": true, "material": ""},
    {"type": "BoxShape", "size": [0.5, 0.5], "offset": [0, 0.1], "is_trigger": false},
    {"type": "CircleShape", "radius": 0.2, "is_trigger": true},
    {"type": "CapsuleShape", "size": [0.2, 0.6], "horizontal": true},
    {"type": "PolygonShape", "points": [[0, 0], [0.3, 0], [0, 0.3]]},
    {"type": "DistanceJoint", "connected_body": 1, "distance": 1, "auto_distance": false,
     "max_distance_only": true},
    {"type": "HingeJoint", "enabled": false, "use_limits": true, "lower_angle": -10,
     "upper_angle": 10, "use_motor": false, "motor_speed": 0, "max_motor_torque": 1},
    {"type": "SpringJoint", "enabled": false, "frequency": 1, "damping": 0.5, "distance": 1,
     "auto_distance": true, "anchor": [0, 0], "connected_anchor": [0, 0],
     "collide_connected": false}]}]})";

TEST(PhysicsWorldTest, BuildsEveryTypeFromASceneAndTakesInAnExistingScene) {
  register_test_types();
  World world;
  // The scene is loaded before any physics world exists, the reverse of the order in the fixture,
  // where physics is there first.
  ASSERT_TRUE(world.load_scene_text(kEverything, "test", "T"));
  Object& thing = *world.find("Thing");
  EXPECT_FALSE(thing.get<Body>()->simulated());  // no physics yet

  // The constructor registers itself as a service of the world and takes in the components already
  // there, so the counts below hold before a single frame has run: two bodies, and the box,
  // circle, capsule and polygon.
  PhysicsWorld physics(world);
  EXPECT_EQ(world.service<PhysicsWorld>(), &physics);
  EXPECT_EQ(physics.body_count(), 2u);
  EXPECT_EQ(physics.shape_count(), 4u);
  world.run_frames(3);
  EXPECT_TRUE(thing.get<Body>()->simulated());
  EXPECT_TRUE(thing.get<CapsuleShape>()->simulated());
  EXPECT_TRUE(thing.get<DistanceJoint>()->holding());
  // Loaded with "enabled": false, so it exists as a component but constrains nothing.
  EXPECT_FALSE(thing.get<HingeJoint>()->holding());
  // The mass written in the scene holds, whatever the four shapes on the body add up to.
  EXPECT_FLOAT_EQ(thing.get<Body>()->mass(), 2.f);
  EXPECT_TRUE(thing.get<Body>()->freeze_rotation());
  EXPECT_EQ(thing.get<CircleShape>()->body(), thing.get<Body>());
}

TEST(PhysicsWorldTest, ASceneLoadClearsItAndItLetsGoOfTheWorldWhenDestroyed) {
  register_test_types();
  World world;
  {
    // Lives in an inner scope so that it is destroyed while the world and its scene carry on.
    PhysicsWorld physics(world);
    ASSERT_TRUE(world.load_scene_text(kEverything, "test", "T"));
    world.run_frames(2);
    EXPECT_EQ(physics.body_count(), 2u);
    ASSERT_TRUE(world.load_scene_text(R"({"objects": [{"id": 1, "name": "Empty"}]})", "t", "U"));
    // No frame runs between the load and these checks: the old bodies and shapes must be gone as
    // soon as the load returns.
    EXPECT_EQ(physics.body_count(), 0u);
    EXPECT_EQ(physics.shape_count(), 0u);
    // Fills the physics world again, so that its destructor at the closing brace has live bodies,
    // shapes and joints to let go of.
    ASSERT_TRUE(world.load_scene_text(kEverything, "test", "T"));
    world.run_frames(2);
  }
  EXPECT_EQ(world.service<PhysicsWorld>(), nullptr);
  // The component outlives the physics world and falls back to the state it had before one
  // existed.
  EXPECT_FALSE(world.find("Thing")->get<Body>()->simulated());
  world.run_frames(2);  // no physics any more, and nothing left pointing at it
}

TEST(PhysicsWorldTest, TheGameSettingsFileLoads) {
  PhysicsSettings settings;
  std::string error;
  ASSERT_TRUE(
      load_physics_settings(std::string(GEMFALL_DATA_DIR) + "/physics.json", settings, &error))
      << error;
  World world;
  PhysicsWorld physics(world, settings);
  EXPECT_EQ(physics.gravity(), (Vec2{0, -11.2f}));  // brisk, for a world of quarter-unit tiles
  EXPECT_FALSE(physics.layers_collide(9, 11));
}

TEST(PhysicsWorldTest, TheSameSceneRunsTheSameEveryTime) {
  register_test_types();
  // The array stays open here; the loop appends to it and the line after the loop closes it. The
  // ground's top is at 0.5 and the area covers 0.5 to 1.5 above it, so falling pieces pass through
  // the area.
  std::string scene = R"({"objects": [{"id": 1, "name": "Ground", "components": [
      {"type": "BoxShape", "size": [20, 1]}, {"type": "ReportLog"}]},
    {"id": 2, "name": "Area", "position": [0, 1], "components": [
      {"type": "BoxShape", "size": [3, 1], "is_trigger": true}, {"type": "ReportLog"}]})";
  // A heap of boxes and balls dropped on the ground through the area.
  for (int i = 0; i < 30; ++i) {
    // Six columns and five rows, with `i / 6` an integer division: i = 7 is column 1, row 1, at x
    // -0.49 and y 1.4. Since 6 is even, each column holds only boxes or only balls.
    const std::string x = std::to_string((i % 6) * 0.31f - 0.8f);
    const std::string y = std::to_string(1 + (i / 6) * 0.4f);
    const std::string shape =
        i % 2 ? R"("CircleShape", "radius": 0.12)" : R"("BoxShape", "size": [0.25, 0.25])";
    // Ids 1 and 2 are taken by the ground and the area, so the pieces get 3 to 32.
    scene += R"(, {"id": )" + std::to_string(i + 3) + R"(, "name": "B", "position": [)" + x + ", " +
             y + R"(], "components": [{"type": "Body"}, {"type": )" + shape + "}]}";
  }
  scene += "]}";
  // Each run builds its own world and physics, so no state can leak from the first run into the
  // second. Physics is declared last and therefore destroyed first.
  auto run = [&] {
    World world;
    PhysicsWorld physics(world);
    EXPECT_TRUE(world.load_scene_text(scene, "test", "T"));
    world.run_frames(120);
    std::vector<float> state;
    for (Object* o : world.roots()) {
      state.push_back(o->position().x);
      state.push_back(o->position().y);
      state.push_back(o->rotation());
    }
    const auto& lines = world.find("Area")->get<ReportLog>()->lines;
    // make_pair copies the lines, which matters because `lines` refers into a world that dies on
    // return.
    return std::make_pair(state, lines);
  };
  const auto first = run();
  const auto second = run();
  // Exact float equality on purpose: a tolerance would hide small differences between runs.
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
  // Without this, two runs that reported nothing at all would also count as equal.
  EXPECT_FALSE(first.second.empty());
}

}  // namespace
}  // namespace gf::test
