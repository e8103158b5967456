// Joints: distance, hinge and spring joints hold a body to a world point or to another body,
// let go when switched off, hold again when switched on, and change partner at run time.
#include <gtest/gtest.h>

#include <string>

#include "physics_fixture.hpp"

namespace gf::test {
namespace {

using JointTest = PhysicsTest;

// Bodies are hung, swung and pulled by joints, and the joint is judged by how far the body ends up
// from its pivot, which this helper measures. The holding() flag is checked beside the distance,
// so a joint cannot pass by claiming to hold while the body drifts. Joints are switched,
// retargeted or stiffened between runs of steps, and the next run shows the effect.
float reach(const Object& o, Vec2 pivot) {
  return distance(o.position(), pivot);
}

TEST_F(JointTest, EachKindHoldsLetsGoAndHoldsAgain) {
  struct Case {
    const char* what;
    const char* joint;
  };
  // With no connected_body, connected_anchor is a world point. All three pivot on the origin, one
  // unit above the bob: the hinge gets there through its own anchor, (0, -1) + (0, 1) = (0, 0).
  const Case cases[] = {
      {"distance", R"({"type": "DistanceJoint", "connected_anchor": [0, 0]})"},
      {"hinge", R"({"type": "HingeJoint", "anchor": [0, 1], "connected_anchor": [0, 0]})"},
      {"rigid spring", R"({"type": "SpringJoint", "connected_anchor": [0, 0], "frequency": 0})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(std::string(R"({"id": 1, "name": "Bob", "position": [0, -1], "components": [
        {"type": "Body"}, {"type": "CircleShape", "radius": 0.1}, )") +
         c.joint + "]}");
    Object& bob = object("Bob");
    // Fetched by the base type, so one loop body drives every kind.
    auto* joint = bob.get<Joint>();
    ASSERT_NE(joint, nullptr);
    // A speed of 2 lifts the bob only 4 / (2 * 9.81), about 0.2, so it swings below the pivot and
    // does not loop.
    get<Body>("Bob").set_velocity({2, 0});
    step(50);
    EXPECT_TRUE(joint->holding());
    EXPECT_NEAR(reach(bob, {0, 0}), 1.f, 0.02f);
    EXPECT_GT(std::abs(bob.position().x), 0.05f);  // it swings

    joint->set_enabled(false);
    EXPECT_FALSE(joint->holding());
    // Thirty steps of free fall cover about 1.8 units, enough to leave the old reach of 1 well
    // behind.
    step(30);
    const float fallen = reach(bob, {0, 0});
    EXPECT_GT(fallen, 2.f);

    joint->set_enabled(true);
    step(30);
    EXPECT_TRUE(joint->holding());
    // Only an upper bound: the joint has to stop a falling bob, which would otherwise go several
    // units further in these steps.
    EXPECT_LT(reach(bob, {0, 0}), fallen + 0.05f);
  }
}

TEST_F(JointTest, AHingeSwingsAPendulum) {
  load(R"({"id": 1, "name": "Bob", "position": [1, 0], "components": [
    {"type": "Body"}, {"type": "BoxShape", "size": [0.2, 0.2]},
    {"type": "HingeJoint", "anchor": [-1, 0], "connected_anchor": [0, 0]}]})");
  auto& hinge = get<HingeJoint>("Bob");
  step(25);
  EXPECT_LT(object("Bob").position().y, -0.3f);
  EXPECT_NEAR(reach(object("Bob"), {0, 0}), 1.f, 0.01f);
  // The bob starts to the right of the pin, so falling turns it clockwise, which counts as
  // negative. The pin is fixed to the world, so the hinge angle equals the body's own rotation.
  EXPECT_LT(hinge.angle(), -10.f);  // turned clockwise, as it hangs from the pin
  EXPECT_NEAR(hinge.angle(), object("Bob").rotation(), 1e-3f);
}

TEST_F(JointTest, ASpringChangesPartnerAndStiffnessAtRunTime) {
  load(R"({"id": 1, "name": "Left", "position": [-2, 0], "components": [
      {"type": "Body", "body_type": "static"}]},
    {"id": 2, "name": "Right", "position": [2, 0], "components": [
      {"type": "Body", "body_type": "static"}]},
    {"id": 3, "name": "Key", "components": [{"type": "Body", "gravity_scale": 0},
      {"type": "CircleShape", "radius": 0.1},
      {"type": "SpringJoint", "connected_body": 1, "auto_distance": false, "distance": 0.5,
       "frequency": 2, "damping": 0.7}]})");
  auto& spring = get<SpringJoint>("Key");
  // Left is at -2 and the rest distance is 0.5, so the key settles at -1.5; with Right at 2 it
  // settles at 1.5.
  step(100);
  EXPECT_NEAR(object("Key").position().x, -1.5f, 0.05f);

  spring.set_connected_body(&get<Body>("Right"));
  step(150);
  EXPECT_NEAR(object("Key").position().x, 1.5f, 0.05f);

  spring.set_frequency(0);  // rigid from here on, at the rest distance
  get<Body>("Key").set_velocity({0, 3});
  // At speed 3 the key travels about 0.6 along a circle of radius 0.5, so y rises while the
  // distance stays put.
  step(10);
  EXPECT_NEAR(reach(object("Key"), {2, 0}), 0.5f, 0.01f);
  EXPECT_GT(object("Key").position().y, 0.1f);
}

TEST_F(JointTest, AGonePartnerHoldsNothing) {
  load(R"({"id": 1, "name": "Anchor", "components": [{"type": "Body", "body_type": "static"}]},
    {"id": 2, "name": "Block", "position": [0, -1], "components": [{"type": "Body"},
      {"type": "BoxShape", "size": [0.2, 0.2]},
      {"type": "DistanceJoint", "connected_body": 1}]},
    {"id": 3, "name": "Loose", "components": [{"type": "DistanceJoint"}]})");
  step(10);
  EXPECT_TRUE(get<DistanceJoint>("Block").holding());
  EXPECT_FALSE(get<DistanceJoint>("Loose").holding());  // no body of its own
  // If the joint fell back to a world point when its partner went, the block would stay near y =
  // -1; falling free for 20 steps takes it to about -1.8.
  world.remove(object("Anchor"));
  step(20);
  EXPECT_FALSE(get<DistanceJoint>("Block").holding());
  EXPECT_LT(object("Block").position().y, -1.2f);  // it fell, rather than hang from the world
}

}  // namespace
}  // namespace gf::test
