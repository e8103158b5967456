// Riders: objects that ride a platform as its child without being part of it, and the lookup of
// the newest of several objects of one name.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace gf::test {
namespace {

// Members are built in this order: the world has to exist before its objects, and the holder
// before the platform that becomes its child.
struct Riding {
  World world;
  Object& holder = world.create_object("Holder");
  Object& platform = world.create_object("Platform", &holder);
  Object& rider = world.create_object("Rider");
  Riding() {
    platform.set_local_position({3, 1});
    // The rider is placed before it boards, one unit right of and above the platform at (3, 1).
    // Moving the platform by (1, 0) must then bring it to (5, 2).
    rider.set_position({4, 2});
    rider.ride(&platform);
  }
};

TEST(Riders, APlatformThatGoesHandsItsRiderBackWhereItIs) {
  struct Case {
    const char* what;
    std::function<void(Riding&)> away;
    // Whether the platform can still be looked up afterwards; the rider has to survive in either
    // case.
    bool platform_survives;
  } cases[] = {
      {"switched off", [](Riding& r) { r.platform.set_active(false); }, true},
      {"its holder switched off", [](Riding& r) { r.holder.set_active(false); }, true},
      {"removed", [](Riding& r) { r.world.remove(r.platform); }, false},
      {"its holder removed", [](Riding& r) { r.world.remove(r.holder); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case, since `away` switches off or removes objects for good.
    Riding r;
    ASSERT_EQ(r.rider.parent(), &r.platform);
    r.platform.translate({1, 0});
    EXPECT_EQ(r.rider.position(), (Vec2{5, 2})) << "carried along";
    c.away(r);
    r.world.step_frame();
    // A platform that is only switched off must still be found, so this lookup has to see inactive
    // objects too.
    EXPECT_EQ(r.world.find_any("Platform") != nullptr, c.platform_survives);
    ASSERT_NE(r.world.find("Rider"), nullptr);
    EXPECT_TRUE(r.rider.active());
    EXPECT_EQ(r.rider.parent(), nullptr);
    EXPECT_FALSE(r.rider.riding());
    EXPECT_EQ(r.rider.position(), (Vec2{5, 2}));
  }
}

TEST(Riders, AChildThatDoesNotRideGoesWithItsParentAndACloneTakesNoRider) {
  Riding r;
  // Bolt is a child by creation and Rider by riding, so the platform has two children and the
  // clone must have one.
  Object& bolt = r.world.create_object("Bolt", &r.platform);
  Object* copy = r.world.instantiate(Template(&r.platform));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->children().size(), 1u) << "the bolt, not the rider";
  EXPECT_EQ(copy->children()[0]->name(), "Bolt");
  r.rider.set_parent(nullptr);
  EXPECT_FALSE(r.rider.riding()) << "set_parent ends the ride";
  // Boards again, so that switching the platform off is tested with both kinds of child in place.
  r.rider.ride(&r.platform);
  r.platform.set_active(false);
  EXPECT_FALSE(bolt.active());
  EXPECT_TRUE(r.rider.active());
}

TEST(Riders, TheNewestActiveObjectOfAName) {
  World world;
  EXPECT_EQ(world.find_newest("Clone"), nullptr);
  Object& a = world.create_object("Clone");
  Object& b = world.create_object("Clone");
  Object& c = world.create_object("Clone");
  EXPECT_EQ(world.find("Clone"), &a) << "find keeps the oldest";
  EXPECT_EQ(world.find_newest("Clone"), &c);
  c.set_active(false);
  // Of a, b and c, c is newest but off, so the answer falls back to b.
  EXPECT_EQ(world.find_newest("Clone"), &b) << "the newest one that is on";
}

}  // namespace
}  // namespace gf::test
