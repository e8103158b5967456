// Ray casts and circle overlap tests: the first hit with its point, normal and distance, layer
// masks (the default one leaves out layer 2), trigger areas, and the outline of each shape kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_fixture.hpp"

namespace gf::test {
namespace {

using QueryTest = PhysicsTest;

TEST_F(QueryTest, RaycastGivesTheFirstHitWithPointNormalAndDistance) {
  load(R"({"id": 1, "name": "Wall", "position": [3, 0], "components": [
      {"type": "BoxShape", "size": [1, 2]}]},
    {"id": 2, "name": "Far", "position": [6, 0], "components": [
      {"type": "BoxShape", "size": [1, 2]}]})");
  const auto hit = physics.raycast({0, 0}, {2, 0}, 10);  // the direction need not be unit
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->shape, object("Wall").get<BoxShape>());
  // The wall is centred at 3 and 1 wide, so its near face is at 2.5. The distance is in world
  // units: measured in lengths of the direction {2, 0} it would be 1.25.
  EXPECT_NEAR(hit->point.x, 2.5f, 1e-5f);
  EXPECT_NEAR(hit->point.y, 0.f, 1e-5f);
  EXPECT_NEAR(hit->normal.x, -1.f, 1e-5f);
  EXPECT_NEAR(hit->distance, 2.5f, 1e-5f);
  EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 2.4f));  // too short
  EXPECT_FALSE(physics.raycast({0, 0}, {0, 0}, 10));    // no direction
  // Both walls lie to the right, and a ray does not look behind its origin.
  EXPECT_FALSE(physics.raycast({0, 0}, {-1, 0}, 10));
}

TEST_F(QueryTest, RaysSeeOnlyTheLayersOfTheirMask) {
  load(R"({"id": 1, "name": "Hidden", "layer": 2, "position": [1, 0], "components": [
      {"type": "BoxShape", "size": [0.2, 0.2]}]},
    {"id": 2, "name": "Five", "layer": 5, "position": [2, 0], "components": [
      {"type": "BoxShape", "size": [0.2, 0.2]}]},
    {"id": 3, "name": "Zero", "position": [3, 0], "components": [
      {"type": "BoxShape", "size": [0.2, 0.2], "is_trigger": true}]})");
  struct Case {
    LayerMask mask;
    const char* hit;  // empty: nothing
  };
  // The shapes stand at x 1, 2 and 3, and the nearest one the mask lets through wins. The default
  // mask skips Hidden and stops at Five; bits 0 and 5 together also give Five, as Zero is farther
  // away. Zero is a trigger area and is still hit. No object is on layer 7.
  const Case cases[] = {
      {kDefaultRayLayers, "Five"},  {LayerMask{1u << 2}, "Hidden"},
      {LayerMask{1u << 0}, "Zero"}, {LayerMask{(1u << 0) | (1u << 5)}, "Five"},
      {LayerMask{0}, ""},           {LayerMask{1u << 7}, ""},
  };
  for (const Case& c : cases) {
    const auto hit = physics.raycast({0, 0}, {1, 0}, 10, c.mask);
    EXPECT_EQ(hit ? hit->shape->object().name() : "", c.hit) << c.mask.bits;
  }
}

TEST_F(QueryTest, RaysPassOutOfTheShapeTheyStartIn) {
  // The capsule has radius 0.25 and round ends centred at y 0.25 and -0.25, so the origin at 0.45
  // is inside it. Neither its inner parts nor its far side may count as a hit. The gate's top is
  // at -1.5, which gives 0.45 + 1.5 = 1.95.
  load(R"({"id": 1, "name": "Self", "components": [
      {"type": "CapsuleShape", "size": [0.5, 1]}]},
    {"id": 2, "name": "Gate", "position": [0, -2], "components": [
      {"type": "BoxShape", "size": [1, 1], "is_trigger": true}]})");
  // From inside the capsule's upper round end, down through its middle part.
  const auto hit = physics.raycast({0, 0.45f}, {0, -1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->shape->object().name(), "Gate");
  EXPECT_NEAR(hit->distance, 1.95f, 1e-4f);
}

// The two helpers below start a ray 5 units out and aim it inwards, so an expected distance is 5
// minus the coordinate of the outline where the ray meets it.
struct Ray {
  Vec2 origin, direction;
};
Ray down_at(float x) {
  return {{x, 5}, {0, -1}};
}
Ray left_at(float y) {
  return {{5, y}, {-1, 0}};
}

TEST_F(QueryTest, EachShapeKindHasItsOutline) {
  const std::string capsule = R"("components": [{"type": "CapsuleShape", "size": [1, 2]}])";
  const std::string triangle =
      R"("components": [{"type": "PolygonShape", "points": [[-1, 0], [1, 0], [0, 1]]}])";
  // A regular nonagon: one corner too many.
  const std::string nine = R"("components": [{"type": "PolygonShape", "points": [[1, 0],
      [0.77, 0.64], [0.17, 0.98], [-0.5, 0.87], [-0.94, 0.34], [-0.94, -0.34], [-0.5, -0.87],
      [0.17, -0.98], [0.77, -0.64]]}])";
  struct Case {
    const char* what;
    std::string object;  // fields of the object, its components last
    Ray ray;
    float distance;  // < 0: no hit
  };
  // The round end is centred at y 0.5 with radius 0.5; at y 0.9 it is 0.3 wide to the side, hence
  // 5 - 0.3 = 4.7. The short capsule keeps its width of 1 as diameter, so its top is at 0.5, not
  // 0.25. The turned box stands upright and reaches 1. The circle stretched by 2 reaches 1 along
  // x, and the offset one tops out at 1.5.
  const Case cases[] = {
      {"capsule top", capsule, down_at(0), 4.f},
      {"capsule round end", capsule, left_at(0.9f), 4.7f},
      {"capsule side", capsule, left_at(0), 4.5f},
      {"horizontal capsule",
       R"("components": [{"type": "CapsuleShape", "size": [2, 1], "horizontal": true}])",
       left_at(0), 4.f},
      {"short capsule is a circle", R"("components": [{"type": "CapsuleShape", "size": [1, 0.5]}])",
       down_at(0), 4.5f},
      {"triangle apex", triangle, down_at(0), 4.f},
      {"triangle side", triangle, down_at(0.5f), 4.5f},
      {"nine corners", nine, left_at(0), -1.f},
      // A size of 0 never loads; one too thin for the physics has nothing to hit.
      {"flat box", R"("components": [{"type": "BoxShape", "size": [1, 1e-7]}])", down_at(0), -1.f},
      {"turned box", R"("rotation": 90, "components": [{"type": "BoxShape", "size": [2, 0.2]}])",
       down_at(0), 4.f},
      {"stretched circle",
       R"("scale": [2, 1], "components": [{"type": "CircleShape", "radius": 0.5}])", left_at(0),
       4.f},
      {"offset circle",
       R"("components": [{"type": "CircleShape", "radius": 0.5, "offset": [0, 1]}])", down_at(0),
       3.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each load replaces the scene before it, so every case can reuse id 1. The case's fields are
    // spliced in after the name, which lets them set a rotation or scale too.
    load(R"({"id": 1, "name": "Thing", )" + c.object + "}");
    // A reach of 10 is twice the way to the origin, so a miss cannot come from a ray that is too
    // short.
    const auto hit = physics.raycast(c.ray.origin, c.ray.direction, 10);
    if (c.distance < 0) {
      EXPECT_FALSE(hit);
    } else {
      // A miss here ends the whole test, not just this case, because the next line dereferences
      // the hit. The trace says which case it was.
      ASSERT_TRUE(hit);
      EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    }
  }
}

TEST_F(QueryTest, OverlapCircleFindsShapesInTheOrderTheyCameByMask) {
  // The test circle at {0, 0.3} with radius 0.2 touches A, B and C but not D. B is the close one:
  // its centre is about 0.67 away, and the radii add up to 0.7.
  load(R"({"id": 1, "name": "A", "components": [{"type": "CircleShape", "radius": 0.5}]},
    {"id": 2, "name": "B", "position": [0.6, 0], "components": [
      {"type": "CircleShape", "radius": 0.5, "is_trigger": true}]},
    {"id": 3, "name": "C", "layer": 2, "position": [0, 0.6], "components": [
      {"type": "CircleShape", "radius": 0.3}]},
    {"id": 4, "name": "D", "position": [3, 0], "components": [
      {"type": "CircleShape", "radius": 0.3}]})");
  // Joins the names in the order the shapes were written to `out`, so one string checks both which
  // shapes were found and their order.
  auto names = [&](LayerMask mask) {
    std::vector<Shape*> out;
    const std::size_t n = physics.overlap_circle_all({0, 0.3f}, 0.2f, out, mask);
    std::string s;
    for (Shape* sh : out)
      s += sh->object().name();
    EXPECT_EQ(n, out.size());
    return s;
  };
  EXPECT_EQ(names(kDefaultRayLayers), "AB");
  EXPECT_EQ(names(LayerMask{~0u}), "ABC");
  EXPECT_EQ(names(LayerMask{1u << 2}), "C");
  // The single form returns the first shape of that same order, or null when the mask leaves none.
  EXPECT_EQ(physics.overlap_circle({0, 0.3f}, 0.2f), object("A").get<CircleShape>());
  EXPECT_EQ(physics.overlap_circle({0, 0.3f}, 0.2f, LayerMask{1u << 7}), nullptr);
  // The centre is 0.35 from D, outside its radius of 0.3; only the test circle's own 0.1 makes
  // them touch.
  EXPECT_EQ(physics.overlap_circle({3, 0.35f}, 0.1f), object("D").get<CircleShape>());
}

TEST_F(QueryTest, QueriesSeeAShapeSwitchedOnThisFrame) {
  load(R"({"id": 1, "name": "Ground", "components": []})");
  // The only step in this test. Everything after it is changed and queried between steps, so the
  // queries must pick up pending changes themselves.
  step();
  Object& o = world.create_object("Coin");
  o.set_position({4, 4});
  o.add<CircleShape>().set_radius(0.2f);
  EXPECT_EQ(physics.overlap_circle({4, 4}, 0.1f), o.get<CircleShape>());
  o.get<CircleShape>()->set_radius(0.05f);
  // The point is 0.15 from the coin's centre: inside the old radius of 0.2, but beyond 0.05 + 0.01
  // after the change. A query using the old outline would still find the coin.
  EXPECT_EQ(physics.overlap_circle({4.15f, 4}, 0.01f), nullptr);
}

}  // namespace
}  // namespace gf::test
