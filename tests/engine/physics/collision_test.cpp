// Solid contacts: both sides hear of a landing with the point and a normal pointing towards
// them, and of the parting; layers that do not collide pass through; rebuilding a shape (a
// turn) is not a new contact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_fixture.hpp"

namespace gf::test {
namespace {

using Lines = std::vector<std::string>;
using CollisionTest = PhysicsTest;

constexpr const char* kLanding = R"({"id": 1, "name": "Ground", "components": [
    {"type": "BoxShape", "size": [10, 1]}, {"type": "ReportLog"}]},
  {"id": 2, "name": "Box", "position": [0, 1.5], "components": [
    {"type": "Body"}, {"type": "BoxShape", "size": [0.5, 0.5]}, {"type": "ReportLog"}]})";

TEST_F(CollisionTest, BothSidesHearALandingAndTheParting) {
  load(kLanding);
  step(40);
  ASSERT_EQ(reports("Box").lines.size(), 1u);
  EXPECT_EQ(reports("Box").lines[0].substr(reports("Box").lines[0].find(' ')), " hit Ground");
  EXPECT_EQ(reports("Ground").lines.size(), 1u);
  const Collision& c = reports("Box").last;
  EXPECT_EQ(c.other, object("Ground").get<BoxShape>());
  EXPECT_NEAR(c.normal.x, 0.f, 1e-4f);
  EXPECT_NEAR(c.normal.y, 1.f, 1e-4f);  // from the ground towards the box
  EXPECT_NEAR(c.point.y, 0.5f, 0.02f);
  EXPECT_NEAR(reports("Ground").last.normal.y, -1.f, 1e-4f);
  EXPECT_EQ(&reports("Ground").last.other_object(), &object("Box"));

  reports("Box").take();
  object("Box").set_position({0, 3});
  step();
  EXPECT_EQ(reports("Box").take(), (Lines{"41 part Ground"}));
}

TEST_F(CollisionTest, LayersThatDoNotCollidePassThrough) {
  physics.set_layers_collide(0, 11, false);
  load(R"({"id": 1, "name": "Ground", "components": [{"type": "BoxShape", "size": [10, 1]}]},
    {"id": 2, "name": "Box", "layer": 11, "position": [0, 1.5], "components": [
      {"type": "Body"}, {"type": "BoxShape", "size": [0.5, 0.5]}, {"type": "ReportLog"}]})");
  step(40);
  EXPECT_LT(object("Box").position().y, -1.f);
  EXPECT_TRUE(reports("Box").lines.empty());

  // Moved back to a colliding layer at run time, it lands.
  object("Box").set_layer(0);
  object("Box").set_position({0, 1.5f});
  get<Body>("Box").set_velocity({0, 0});
  step(40);
  EXPECT_NEAR(object("Box").position().y, 0.75f, 0.03f);
}

TEST_F(CollisionTest, TurningAroundIsNotANewContact) {
  load(kLanding);
  step(40);
  reports("Box").take();
  object("Box").set_local_scale({-1, 1});
  step(3);
  object("Box").set_local_scale({1, 1});
  step(3);
  EXPECT_TRUE(reports("Box").lines.empty());
}

TEST_F(CollisionTest, SwitchingAShapeOffPartsAtOnce) {
  load(kLanding);
  step(40);
  reports("Box").take();
  get<BoxShape>("Ground").set_enabled(false);
  EXPECT_EQ(reports("Box").take(), (Lines{"40 part Ground"}));
  step(10);
  EXPECT_LT(object("Box").position().y, 0.7f);  // nothing holds it up now
}

}  // namespace
}  // namespace gf::test
