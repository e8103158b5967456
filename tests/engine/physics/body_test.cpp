// Bodies: gravity, velocity, impulses, mass, freezes, type changes at run time, materials, and
// bodies that follow their objects when the game moves them or they ride a parent.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.hpp"

namespace gf::test {
namespace {

// Each test loads a small scene, sets values on the Body, advances the world in fixed steps of
// 0.02 s and compares the object's transform with a result worked out by hand. Values travel both
// ways: the Body writes its motion to the object, and a move of the object is taken up by the Body
// before the next step. A Body reference must be fetched after the load that creates it. Tests
// that need their own settings or a world without physics build the world themselves instead of
// using the fixture.
constexpr const char* kBall = R"({"id": 1, "name": "Ball", "position": [0, 5],
  "components": [{"type": "Body"}, {"type": "CircleShape", "radius": 0.25}]})";

using BodyTest = PhysicsTest;

TEST_F(BodyTest, FallsUnderGravityAndWritesItsObject) {
  load(kBall);
  step(25);
  // Semi-implicit Euler, as the simulation integrates: 25 steps of 0.02 s.
  const float drop = 9.81f * 0.02f * 0.02f * (25 * 26 / 2);
  // Velocity changes before position, so step k falls k * g * dt * dt. The steps sum to 325, a
  // drop of 1.2753; moving first would sum to 300 and miss the tolerance by far.
  EXPECT_NEAR(object("Ball").position().y, 5.f - drop, 1e-3f);
  EXPECT_NEAR(get<Body>("Ball").velocity().y, -9.81f * 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(object("Ball").position().x, 0.f);
}

TEST_F(BodyTest, GravityScaleImpulseAndMass) {
  load(R"({"id": 1, "name": "Ball", "components": [
    {"type": "Body", "gravity_scale": 0, "mass": 2}, {"type": "CircleShape", "radius": 0.25}]})");
  Body& b = get<Body>("Ball");
  // An impulse adds impulse / mass: 4 / 2 gives 2 here, and after the mass change 4 / 4 adds 1 to
  // make 3. Changing the mass must leave the present velocity alone.
  b.add_impulse({4, 0});
  EXPECT_NEAR(b.velocity().x, 2.f, 1e-5f);
  b.set_mass(4);
  b.add_impulse({4, 0});
  EXPECT_NEAR(b.velocity().x, 3.f, 1e-5f);
  step(10);
  EXPECT_NEAR(object("Ball").position().x, 3.f * 0.2f, 1e-4f);
  EXPECT_FLOAT_EQ(object("Ball").position().y, 0.f);
  b.set_mass(0);  // refused
  EXPECT_FLOAT_EQ(b.mass(), 4.f);
}

TEST_F(BodyTest, AngularVelocityIsInDegreesPerSecond) {
  load(R"({"id": 1, "name": "Ball", "components": [
    {"type": "Body", "gravity_scale": 0}, {"type": "BoxShape", "size": [0.5, 0.5]}]})");
  get<Body>("Ball").set_angular_velocity(90);
  EXPECT_NEAR(get<Body>("Ball").angular_velocity(), 90.f, 1e-3f);
  // 50 steps are one second, so the rotation in degrees equals the speed.
  step(50);
  EXPECT_NEAR(object("Ball").rotation(), 90.f, 1e-2f);
}

TEST_F(BodyTest, EachFreezeHoldsItsOwnCoordinate) {
  struct Case {
    bool x, y, rotation;
  };
  const Case cases[] = {{false, false, false}, {true, false, false}, {false, true, false},
                        {false, false, true},  {true, true, false},  {true, true, true}};
  // Each case reloads the scene, so position, velocity and freezes start afresh and the reference
  // to the Body is taken again.
  for (const Case& c : cases) {
    load(kBall);
    Body& b = get<Body>("Ball");
    b.set_freeze(c.x, c.y, c.rotation);
    b.set_velocity({1, 1});
    b.set_angular_velocity(90);
    step(10);
    const Object& o = object("Ball");
    SCOPED_TRACE(testing::Message() << "freeze x " << c.x << " y " << c.y << " rot " << c.rotation);
    if (c.x)
      EXPECT_EQ(o.position().x, 0.f);
    else
      EXPECT_GT(o.position().x, 0.1f);
    // The upward start and gravity nearly cancel over ten steps (5 + 0.2 - 0.216 = 4.984), so this
    // only asks that y changed, not which way.
    if (c.y)
      EXPECT_EQ(o.position().y, 5.f);
    else
      EXPECT_NE(o.position().y, 5.f);
    if (c.rotation)
      EXPECT_EQ(o.rotation(), 0.f);
    else
      EXPECT_GT(o.rotation(), 1.f);
    // A frozen axis must also report zero velocity, although 1 was set on it. Only x is compared,
    // as gravity works on y.
    EXPECT_EQ(b.velocity().x == 0.f, c.x);
  }
}

TEST_F(BodyTest, AFrozenCoordinateHoldsAgainstAPush) {
  load(R"({"id": 1, "name": "Wall", "position": [1, 0], "components": [
      {"type": "Body", "gravity_scale": 0, "freeze_x": true},
      {"type": "BoxShape", "size": [0.5, 0.5]}]},
    {"id": 2, "name": "Ram", "position": [-1, 0], "components": [
      {"type": "Body", "gravity_scale": 0, "mass": 10}, {"type": "BoxShape", "size": [0.5, 0.5]}]})");
  get<Body>("Ram").set_velocity({3, 0});
  step(40);
  EXPECT_EQ(object("Wall").position().x, 1.f);
  // Half widths of 0.25 each put the centres 0.5 apart at contact, so Ram stops near x = 0.5, with
  // 0.05 allowed for overlap. Unhindered it would reach -1 + 3 * 0.8 = 1.4.
  EXPECT_LT(object("Ram").position().x, 1.f - 0.45f);  // stopped at the wall, not through it
}

TEST_F(BodyTest, TypeChangesAtRunTime) {
  load(R"({"id": 1, "name": "Ball", "position": [0, 5], "components": [
    {"type": "Body", "body_type": "static"}, {"type": "CircleShape", "radius": 0.25}]})");
  Body& b = get<Body>("Ball");
  step(10);
  EXPECT_EQ(object("Ball").position().y, 5.f);

  b.set_body_type(BodyType::Dynamic);
  step(10);
  // Ten steps of free fall from rest drop 0.216, to about 4.784.
  EXPECT_LT(object("Ball").position().y, 4.9f);

  b.set_body_type(BodyType::Kinematic);
  // Set after the type change, this also clears the downward speed left from the fall; a kinematic
  // body then keeps y because gravity does not act on it.
  b.set_velocity({1, 0});
  const Vec2 at = object("Ball").position();
  step(10);
  EXPECT_NEAR(object("Ball").position().x, at.x + 0.2f, 1e-5f);
  EXPECT_FLOAT_EQ(object("Ball").position().y, at.y);

  // Becoming static must drop the velocity as well as stop the motion.
  b.set_body_type(BodyType::Static);
  step(5);
  EXPECT_NEAR(object("Ball").position().x, at.x + 0.2f, 1e-5f);
  EXPECT_EQ(b.velocity(), Vec2{});
}

TEST(BodyMaterial, IsRemovedAndPutBack) {
  PhysicsSettings settings;
  // Materials are looked up by name in the settings handed to the physics world, so Ice has to be
  // there before that world is built.
  settings.materials["Ice"] = {0.f, 0.f};
  World world;
  PhysicsWorld physics(world, settings);
  ASSERT_TRUE(world.load_scene_text(R"({"objects": [
    {"id": 1, "name": "Ground", "components": [{"type": "BoxShape", "size": [40, 1]}]},
    {"id": 2, "name": "Block", "position": [0, 0.76], "components": [
      {"type": "Body", "material": "Ice"}, {"type": "BoxShape", "size": [0.5, 0.5]}]}]})",
                                    "test", "T"));
  Body& b = *world.find("Block")->get<Body>();
  // Restarts the block at 2 and returns what is left after half a second. Falling below 0.5 takes
  // a deceleration above 3, about 0.3 g, so the default material must grip clearly while Ice
  // hardly slows it.
  auto slide = [&] {
    b.set_velocity({2, 0});
    for (int i = 0; i < 25; ++i)
      world.step_frame(World::kFixedStep);
    return b.velocity().x;
  };
  EXPECT_GT(slide(), 1.95f);
  b.remove_material();
  EXPECT_EQ(b.material(), Material{});
  EXPECT_LT(slide(), 0.5f);
  EXPECT_TRUE(b.set_material("Ice"));
  EXPECT_GT(slide(), 1.95f);

  log().clear();
  EXPECT_FALSE(b.set_material("Stone"));
  EXPECT_TRUE(log().contains("Body on 'Block': no material 'Stone' in the physics settings"));
  // A refused name leaves the material in use as it was.
  EXPECT_EQ(b.material_name(), "Ice");
}

TEST_F(BodyTest, FollowsItsObjectWhenTheGameMovesIt) {
  load(R"({"id": 1, "name": "Ball", "components": [
    {"type": "Body", "gravity_scale": 0}, {"type": "CircleShape", "radius": 0.25}]})");
  Body& b = get<Body>("Ball");
  b.set_velocity({1, 0});
  step();
  object("Ball").set_position({3, 1});
  object("Ball").set_rotation(30);
  // The step has to start from the object's new place: 3 + 1 * 0.02 = 3.02. Starting from the
  // body's own last position would throw the move away.
  step();
  EXPECT_NEAR(object("Ball").position().x, 3.02f, 1e-5f);  // moved on from where it was put
  EXPECT_FLOAT_EQ(object("Ball").position().y, 1.f);
  EXPECT_NEAR(object("Ball").rotation(), 30.f, 1e-4f);
  EXPECT_NEAR(b.velocity().x, 1.f, 1e-6f);
}

TEST_F(BodyTest, RidesAMovingParent) {
  load(R"({"id": 1, "name": "Platform", "components": [{"type": "BoxShape", "size": [2, 0.2]}]},
    {"id": 2, "name": "Rider", "parent": 1, "position": [0, 0.5], "components": [
      {"type": "Body", "gravity_scale": 0}, {"type": "BoxShape", "size": [0.3, 0.3]}]})");
  for (int i = 0; i < 10; ++i) {
    object("Platform").translate({0.1f, 0});
    step();
  }
  // Ten moves of 0.1 carry the rider to x = 1, read in world coordinates. A body that kept its own
  // world position would stay at 0.
  EXPECT_NEAR(object("Rider").position().x, 1.f, 1e-4f);
  EXPECT_NEAR(object("Rider").position().y, 0.5f, 1e-4f);
  // Its shape went along: a probe at the new place finds it.
  EXPECT_EQ(physics.overlap_circle({1, 0.5f}, 0.05f), object("Rider").get<BoxShape>());
}

TEST_F(BodyTest, ComesBackAtRestAfterBeingSwitchedOff) {
  load(R"({"id": 1, "name": "Ball", "components": [
    {"type": "Body", "gravity_scale": 0}, {"type": "CircleShape", "radius": 0.25}]})");
  Object& ball = object("Ball");
  Body& body = *ball.get<Body>();
  body.set_velocity({1, 0});
  step(5);
  ball.set_active(false);
  EXPECT_FALSE(body.simulated());
  // The probe covers the spot where the ball stopped, 5 * 0.02 = 0.1, so finding nothing means the
  // shape has left the simulation.
  EXPECT_EQ(physics.overlap_circle({0.1f, 0}, 0.5f), nullptr);
  step(5);
  ball.set_active(true);
  // Read before any further step: switching on restores the place but not the old speed of 1.
  EXPECT_EQ(body.velocity(), Vec2{});
  EXPECT_NEAR(ball.position().x, 0.1f, 1e-5f);
}

TEST(BodyWithoutPhysics, IgnoresEveryCall) {
  World world;  // no PhysicsWorld
  Object& o = world.create_object("Ball");
  Body& b = o.add<Body>();
  b.set_velocity({1, 2});
  b.add_impulse({1, 1});
  b.set_freeze(true, true, true);
  b.set_body_type(BodyType::Kinematic);
  EXPECT_FALSE(b.simulated());
  // Velocity and impulses need a simulated body and leave no trace, while the body type is kept on
  // the component itself.
  EXPECT_EQ(b.velocity(), Vec2{});
  EXPECT_EQ(b.body_type(), BodyType::Kinematic);
  world.run_frames(3);
}

TEST_F(BodyTest, AnUnknownBodyTypeIsLoggedAndDynamic) {
  // The load itself succeeds; a bad body_type costs a log line, not the scene.
  load(R"({"id": 1, "name": "Ball", "components": [{"type": "Body", "body_type": "flying"}]})");
  EXPECT_TRUE(log().contains(
      "Body on 'Ball': unknown body_type 'flying'; use dynamic, kinematic or static. It is "
      "dynamic."));
  EXPECT_EQ(get<Body>("Ball").body_type(), BodyType::Dynamic);
}

}  // namespace
}  // namespace gf::test
