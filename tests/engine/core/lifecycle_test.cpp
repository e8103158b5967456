/*
 * Checks when a world calls its components, and how it places and finds its objects. Probe
 * components append "label.moment" entries to one shared trace; a test clears it, steps the world
 * or flips a switch, then compares the entries with an exact list. The clearing has to come just
 * before the action under test, or earlier entries spoil the comparison. The later tests work
 * without the trace and check positions under moved, mirrored and rotated parents, and lookups by
 * name and tag.
 */
#include <gtest/gtest.h>

#include "engine/core/messages.hpp"
#include "test_components.hpp"

namespace gf::test {
namespace {

using Trace = std::vector<std::string>;

constexpr const char* kParentChild = R"({"objects": [
  {"id": 1, "name": "A", "components": [{"type": "Probe", "label": "a"}]},
  {"id": 2, "name": "B", "parent": 1, "components": [{"type": "Probe", "label": "b"}]}
]})";

TEST(Lifecycle, MomentsComeInOrderAndFirstFrameOnce) {
  Fixture f(kParentChild);
  ASSERT_TRUE(f.loaded);
  // Loading alone delivers create and enable, finishing one object before starting the next,
  // parent first. The first-frame call waits until a frame is stepped.
  EXPECT_EQ(trace(), (Trace{"a.create", "a.enable", "b.create", "b.enable"}));

  trace().clear();
  f.world.step_frame();  // 1/60 s: no physics step yet
  EXPECT_EQ(trace(), (Trace{"a.first", "b.first", "a.frame", "b.frame", "a.after", "b.after"}));

  trace().clear();
  // The time so far is 0.0333 s, so one physics step of 0.02 s is due and 0.0133 s is carried
  // over. Physics runs before the frame calls.
  f.world.step_frame();  // 2/60 s: one step of 0.02 s
  EXPECT_EQ(trace(), (Trace{"a.physics", "b.physics", "a.frame", "b.frame", "a.after", "b.after"}));

  // Switching off and on again: disable / enable, never a second first frame.
  trace().clear();
  // Switching the parent off also disables B, whose own switch is untouched. Both calls come at
  // once, without waiting for a frame.
  Object& a = f.obj("A");
  a.set_active(false);
  a.set_active(true);
  // The carried 0.0133 s plus 1/60 s makes 0.03 s, so this frame has exactly one physics step as
  // well.
  f.world.step_frame();
  EXPECT_EQ(trace(), (Trace{"a.disable", "b.disable", "a.enable", "b.enable", "a.physics",
                            "b.physics", "a.frame", "b.frame", "a.after", "b.after"}));
}

TEST(Lifecycle, PhysicsStepsFollowAccumulatedTime) {
  Fixture f;
  // No label is set, so the entries carry the default "probe" that the counts below look for.
  auto& p = f.world.create_object("P").add<Probe>();
  (void)p;
  int steps = 0;
  for (int i = 0; i < 60; ++i) {
    trace().clear();
    f.world.step_frame();
    steps += static_cast<int>(std::count(trace().begin(), trace().end(), "probe.physics"));
  }
  // Frames and steps do not line up one to one: 60 frames of 1/60 s make 1 s, and 1 s / 0.02 s =
  // 50 steps, so some frames have none.
  EXPECT_EQ(steps, 50);  // one second of 0.02 s steps
  f.world.set_time_scale(0);
  trace().clear();
  f.world.run_frames(10);
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "probe.physics"), 0);
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "probe.frame"), 10);  // frames still run
}

TEST(Lifecycle, SwitchedOffObjectsGetNothingUntilSwitchedOn) {
  // Three ways of being off: by the object's own switch, through a parent, and by a disabled
  // component on an active object.
  Fixture f(R"({"objects": [
    {"id": 1, "name": "Off", "active": false, "components": [{"type": "Probe", "label": "off"}]},
    {"id": 2, "name": "Child", "parent": 1, "components": [{"type": "Probe", "label": "child"}]},
    {"id": 3, "name": "Disabled", "components": [{"type": "Probe", "label": "dis", "enabled": false}]}
  ]})");
  ASSERT_TRUE(f.loaded);
  f.world.run_frames(3);
  // The disabled component is created (its object is active) but never enabled or stepped.
  EXPECT_EQ(trace(), (Trace{"dis.create"}));
  EXPECT_EQ(f.world.find("Off"), nullptr);  // lookups see active objects only
  EXPECT_EQ(f.world.find("Child"), nullptr);

  // Objects are active only when every ancestor is.
  Object* off = f.world.roots()[0];
  trace().clear();
  off->set_active(true);
  // Create was held back until the object first became active, so it arrives now, directly from
  // set_active and with no frame stepped.
  EXPECT_EQ(trace(), (Trace{"off.create", "off.enable", "child.create", "child.enable"}));
  off->children()[0]->set_active(false);
  EXPECT_FALSE(off->children()[0]->active());
  EXPECT_TRUE(off->active());
}

TEST(Lifecycle, ComponentsAddedAtRunTimeStartBeforeTheirFirstFrame) {
  Fixture f;
  Object& o = f.world.create_object("Late");
  o.add<Probe>().label = "late";
  EXPECT_EQ(trace(), (Trace{"probe.create", "probe.enable"}));  // label set after add
  trace().clear();
  f.world.step_frame();
  // There is no physics entry because one frame of 1/60 s is shorter than a 0.02 s step.
  EXPECT_EQ(trace(), (Trace{"late.first", "late.frame", "late.after"}));
}

TEST(Lifecycle, RemovalCallsDisableThenRemoveAtTheEndOfTheFrame) {
  Fixture f(kParentChild);
  f.world.step_frame();
  trace().clear();
  Object& a = f.obj("A");
  ObjectRef ref(&a);
  // Only schedules the removal; the object and its child go at the end of the next stepped frame.
  f.world.remove(a);
  // Still there for the rest of the frame and still receives messages.
  EXPECT_TRUE(ref);
  send(a, "Ping");
  EXPECT_EQ(trace(), (Trace{"a.Ping"}));
  f.world.step_frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(f.world.find("B"), nullptr);
  // Only the last four entries are compared, as the frame's own calls are traced before them. Both
  // objects are disabled before either is removed, parent first each time.
  const Trace tail(trace().end() - 4, trace().end());
  EXPECT_EQ(tail, (Trace{"a.disable", "b.disable", "a.remove", "b.remove"}));
}

TEST(Lifecycle, DelayedRemovalWaitsForGameTime) {
  Fixture f(kParentChild);
  f.world.remove(f.obj("A"), 0.5);
  // 29 frames are about 0.483 s, just short of the delay, so the object must still be found.
  f.world.run_frames(29);
  EXPECT_NE(f.world.find("A"), nullptr);
  f.world.run_frames(1);  // 30 frames = 0.5 s
  EXPECT_EQ(f.world.find("A"), nullptr);
}

TEST(Transform, ChildrenFollowParentsAndMirror) {
  Fixture f;
  Object& parent = f.world.create_object("Parent");
  Object& child = f.world.create_object("Child", &parent);
  parent.set_local_position({10, 0});
  child.set_local_position({2, 1});
  EXPECT_EQ(child.position(), Vec2(12, 1));

  parent.set_local_scale({-1, 1});  // a mirror flips the child to the other side
  // The child's offset of 2 is multiplied by -1, giving 10 - 2 = 8; y is unaffected.
  EXPECT_EQ(child.position(), Vec2(8, 1));
  EXPECT_TRUE(child.mirrored());

  parent.set_local_scale({1, 1});
  parent.set_local_rotation(90);
  // A quarter turn takes the offset (2, 1) to (-1, 2), and adding the parent's (10, 0) gives (9,
  // 2). The tolerance allows for rounding in the rotation.
  EXPECT_NEAR(child.position().x, 9.f, 1e-5f);
  EXPECT_NEAR(child.position().y, 2.f, 1e-5f);
  EXPECT_NEAR(child.rotation(), 90.f, 1e-5f);

  // Re-parenting keeps the world placement (riding a platform).
  Object& rider = f.world.create_object("Rider");
  rider.set_local_position({11, 5});
  // To stay at (11, 5) under a parent at (10, 0) turned by 90 degrees, the rider's local position
  // has to become (5, -1).
  rider.set_parent(&parent);
  EXPECT_NEAR(rider.position().x, 11.f, 1e-4f);
  EXPECT_NEAR(rider.position().y, 5.f, 1e-4f);
  parent.translate({1, 0});
  EXPECT_NEAR(rider.position().x, 12.f, 1e-4f);
  rider.set_parent(nullptr);
  EXPECT_NEAR(rider.position().x, 12.f, 1e-4f);
  EXPECT_NEAR(rider.rotation(), 0.f, 1e-4f);
}

TEST(Transform, SetPositionUnderMirroredParent) {
  Fixture f;
  Object& parent = f.world.create_object("Parent");
  parent.set_local_position({3, 0});
  parent.set_local_scale({-2, 1});
  Object& child = f.world.create_object("Child", &parent);
  child.set_position({0, 4});
  EXPECT_EQ(child.position(), Vec2(0, 4));
  // Setting a world position works back through the parent: (0 - 3) / -2 = 1.5 for x, and 4 / 1 =
  // 4 for y.
  EXPECT_EQ(child.local_position(), Vec2(1.5f, 4));
}

TEST(Find, ByNameAndTagReturnTheFirstActive) {
  Fixture f(R"({"objects": [
    {"id": 1, "name": "Coin", "tag": "Pickup", "active": false},
    {"id": 2, "name": "Coin", "tag": "Pickup"},
    {"id": 3, "name": "Coin", "tag": "Pickup"}
  ]})");
  const auto& roots = f.world.roots();
  // All three objects share name and tag, so only the index tells them apart. The first is
  // switched off and is skipped.
  EXPECT_EQ(f.world.find("Coin"), roots[1]);
  EXPECT_EQ(f.world.find_with_tag("Pickup"), roots[1]);
  roots[0]->set_active(true);
  // Scene order decides, not the order of switching on: the object activated last wins because it
  // comes first.
  EXPECT_EQ(f.world.find("Coin"), roots[0]);
  std::vector<Object*> all;
  f.world.find_all_with_tag("Pickup", all);
  EXPECT_EQ(all.size(), 3u);
  roots[0]->set_name("Renamed");
  EXPECT_EQ(f.world.find("Renamed"), roots[0]);
  EXPECT_EQ(f.world.find("Coin"), roots[1]);
  EXPECT_EQ(f.world.find("Nobody"), nullptr);
  roots[1]->set_active(false);
  EXPECT_EQ(f.world.find("Coin"), roots[2]);
  // The first root was renamed above, so the second is now the first "Coin", although it is
  // switched off.
  EXPECT_EQ(f.world.find_any("Coin"), roots[1]);  // switched off or not
  EXPECT_EQ(f.world.find_with_tag("Nothing"), nullptr);
}

}  // namespace
}  // namespace gf::test
