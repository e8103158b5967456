#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"

namespace gf {
namespace {

TEST(CameraFollow, SmoothingDoesNotDependOnTheFrameRate) {
  Vec2 a{0, 0}, b{0, 0};
  for (int i = 0; i < 60; ++i)
    a = smooth_follow(a, {10, 0}, 0.5f, 1.f / 60);
  for (int i = 0; i < 30; ++i)
    b = smooth_follow(b, {10, 0}, 0.5f, 1.f / 30);
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.x, 10 * (1 - std::exp(-2.f)), 1e-3);  // one second is two time constants
  EXPECT_EQ(smooth_follow({1, 1}, {5, 5}, 0, 0.1f), (Vec2{5, 5}));  // no smoothing snaps
  EXPECT_EQ(smooth_follow({1, 1}, {5, 5}, 0.3f, 0), (Vec2{1, 1}));  // paused time holds
}

TEST(CameraFollow, ViewStaysInsideTheLevelBounds) {
  const Vec2 lo{0, 0}, hi{32, 18};  // the view is 16 x 9
  struct Case {
    Vec2 center;
    Vec2 want;
  };
  const Case cases[] = {
      {{16, 9}, {16, 9}},   // inside
      {{2, 1}, {8, 4.5f}},  // bottom-left corner
      {{40, 30}, {24, 13.5f}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(clamp_view({c.center, 9}, lo, hi).center, c.want) << c.center.x;
  // A level smaller than the view is centred; an axis without bounds is left alone.
  EXPECT_EQ(clamp_view({{3, 3}, 9}, {0, 0}, {10, 4}).center, (Vec2{5, 2}));
  EXPECT_EQ(clamp_view({{-50, 3}, 9}, {0, 0}, {0, 18}).center, (Vec2{-50, 4.5f}));
}

TEST(CameraMotion, SnapsFirstThenBlendsBetweenShots) {
  CameraMotion m;
  CameraGoal g;
  g.target = {4, 2};
  g.shot_view = {{0, 1}, 9};
  g.smoothing = 0.2f;
  g.blend_time = 0.5f;
  EXPECT_EQ(m.step(g, 1.f / 60).center, (Vec2{4, 3}));  // snapped, offset applied

  // Cut to a fixed wide shot: half-way through the blend the view is between the two.
  g.shot = 1;
  g.shot_follows = false;
  g.shot_view = {{20, 3}, 13};
  const float dt = 0.05f;
  m.step(g, dt);
  EXPECT_TRUE(m.blending());
  for (int i = 0; i < 4; ++i)
    m.step(g, dt);                           // 0.25 s
  EXPECT_NEAR(m.view().center.x, 12, 1e-3);  // smoothstep(0.5) = 0.5
  EXPECT_NEAR(m.view().height, 11, 1e-3);
  for (int i = 0; i < 5; ++i)
    m.step(g, dt);
  EXPECT_FALSE(m.blending());
  EXPECT_EQ(m.view().center, (Vec2{20, 3}));

  // Back to following a target that moved meanwhile: the follow point kept up with it.
  g.target = {30, 2};
  for (int i = 0; i < 60; ++i)
    m.step(g, dt);
  g.shot = 0;
  g.shot_follows = true;
  g.shot_view = {{0, 1}, 9};
  for (int i = 0; i < 20; ++i)
    m.step(g, dt);
  EXPECT_NEAR(m.view().center.x, 30, 1e-2);
  EXPECT_NEAR(m.view().height, 9, 1e-3);
}

TEST(CameraMotion, AJumpInsideTheDeadZoneLeavesTheViewStill) {
  CameraMotion m;
  CameraGoal g;
  g.smoothing = 0;  // rigid, so each step shows where the band is
  g.dead_zone = 1;
  g.shot_view = {{0, 0}, 3};
  const struct {
    float target_y, view_y;
  } steps[] = {
      {0, 0},        // the first step frames the target
      {0.8f, 0},     // rising inside the band
      {1, 0},        // its top
      {1.5f, 0.5f},  // past it: dragged up by what it rose too far
      {1.2f, 0.5f},  // back inside
      {0.2f, 0.2f},  // below the height followed: followed at once
  };
  for (const auto& s : steps) {
    g.target = {2, s.target_y};
    EXPECT_FLOAT_EQ(m.step(g, 1.f / 60).center.y, s.view_y) << s.target_y;
    EXPECT_FLOAT_EQ(m.view().center.x, 2);
  }
}

TEST(CameraMotion, ACutDuringABlendStartsFromWhatIsOnScreen) {
  CameraMotion m;
  CameraGoal g;
  g.shot_view = {{0, 0}, 9};
  g.blend_time = 1;
  m.step(g, 0.1f);
  g.shot = 1;
  g.shot_follows = false;
  g.shot_view = {{10, 0}, 9};
  for (int i = 0; i < 5; ++i)
    m.step(g, 0.1f);
  const float mid = m.view().center.x;
  g.shot = 2;
  g.shot_view = {{-10, 0}, 9};
  m.step(g, 0.f);
  EXPECT_NEAR(m.view().center.x, mid, 1e-4);  // no jump
}

constexpr const char* kRigScene = R"({"objects": [
  {"id": 1, "name": "Hero", "position": [3, 2]},
  {"id": 2, "name": "Rig", "components": [{"type": "CameraRig", "target": 1, "offset": [0, 0],
     "smoothing": 0.1, "bounds_min": [0, 0], "bounds_max": [64, 18], "blend": 0.5}]},
  {"id": 3, "name": "Follow", "parent": 2, "position": [0, 2],
   "components": [{"type": "VirtualCamera", "follow": true, "height": 12}]},
  {"id": 4, "name": "DoorShot", "parent": 2, "position": [40, 6],
   "components": [{"type": "VirtualCamera", "height": 6}]}
]})";

TEST(CameraRig, FollowsInsideBoundsAndSwitchesToTheLiveCamera) {
  World w;
  ASSERT_TRUE(w.load_scene_text(kRigScene, "rig", "Rig"));
  Object& hero = *w.find("Hero");
  auto& rig = *w.find("Rig")->get<CameraRig>();
  EXPECT_EQ(rig.view().center, (Vec2{8, 4.5f}));  // before the first frame: clamped framing
  w.step_frame();
  EXPECT_EQ(rig.view().center, (Vec2{8, 4.5f}));

  hero.set_position({30, 8});
  w.run_seconds(2);
  EXPECT_NEAR(rig.view().center.x, 30, 1e-3);
  EXPECT_NEAR(rig.view().center.y, 8, 1e-3);

  rig.live = 2;  // what the animator keys
  w.run_seconds(1);
  EXPECT_EQ(rig.live_camera(), w.find("DoorShot")->get<VirtualCamera>());
  EXPECT_EQ(rig.view().center, (Vec2{40, 6}));
  EXPECT_FLOAT_EQ(rig.view().height, 6);

  rig.live = 1;  // a following framing with its own height and offset
  w.run_seconds(1);
  EXPECT_NEAR(rig.view().center.x, 30, 1e-3);
  EXPECT_NEAR(rig.view().center.y, 10, 1e-3);
  EXPECT_FLOAT_EQ(rig.view().height, 12);

  rig.live = 7;  // no such camera: the follow framing
  w.run_seconds(1);
  EXPECT_EQ(rig.live_camera(), nullptr);
  EXPECT_FLOAT_EQ(rig.view().height, 9);

  // Paused time freezes the camera where it is.
  w.set_time_scale(0);
  hero.set_position({50, 8});
  w.run_frames(30);
  EXPECT_NEAR(rig.view().center.x, 30, 1e-3);
}

}  // namespace
}  // namespace gf
