// The camera rig: follows the player smoothly inside the level's bounds and, when its animator
// keys `live`, cuts over to one of its virtual cameras (a shot of a door, a wider angle) with a
// short blend. The frontend draws what the live rig's view() frames.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace gf {

// The screen's aspect (width / height) the game is framed for; the frontend letterboxes to it.
inline constexpr float kScreenAspect = 16.f / 9.f;

// A framing: the world point at the centre of the screen and the world height the screen shows.
struct CameraView {
  Vec2 center;
  float height = 9;
  float width(float aspect = kScreenAspect) const { return height * aspect; }
};

// Moves `current` toward `goal` so that the gap shrinks by e after `smoothing` seconds; the
// result does not depend on how the time is cut into frames. smoothing <= 0 snaps.
Vec2 smooth_follow(Vec2 current, Vec2 goal, float smoothing, float dt);

// Moves a view so that it shows nothing outside [min, max] on an axis where max > min; a view
// larger than the bounds on an axis is centred on them there.
CameraView clamp_view(CameraView view, Vec2 bounds_min, Vec2 bounds_max,
                      float aspect = kScreenAspect);

// Eased (smoothstep) mix of two views, t in 0..1.
CameraView blend_views(const CameraView& from, const CameraView& to, float t);

// What a rig is asked to show in one frame.
struct CameraGoal {
  Vec2 target;           // the followed point (before smoothing)
  int shot = 0;          // which shot is live; a change starts a blend
  CameraView shot_view;  // the live shot's framing; for a following shot, relative to the
                         // smoothed target (center is an offset)
  bool shot_follows = true;
  float smoothing = 0.25f;
  float dead_zone = 0;  // world height the target may rise above the height followed, unfollowed
  float blend_time = 0.5f;
  Vec2 bounds_min, bounds_max;
};

// The moving part of a rig, without the scene: smoothed follow point, blend between shots and
// clamping. The first step snaps to the goal.
class CameraMotion {
 public:
  const CameraView& step(const CameraGoal& goal, float dt);
  const CameraView& view() const { return view_; }
  bool blending() const { return blend_elapsed_ < blend_time_; }
  void reset() { started_ = false; }

 private:
  bool started_ = false;
  Vec2 follow_;
  float anchor_y_ = 0;  // the height followed: the target's, held while it stays in the dead zone
  int shot_ = 0;
  CameraView view_, blend_from_;
  float blend_elapsed_ = 0, blend_time_ = 0;
};

// A framing the rig can cut to: fixed where its object stands, or following the rig's target with
// its local position as offset. An animator can move it or change its height.
class VirtualCamera : public Component {
 public:
  float height = 0;     // world units shown top to bottom; 0 keeps the rig's height
  bool follow = false;  // follows the rig's target, offset by this object's local position

  static void describe(TypeBuilder<VirtualCamera>& t);
};

class CameraRig : public Component {
 public:
  ObjectRef target;             // followed object; without one the rig frames its own position
  Vec2 offset{0, 1};            // added to the target's position
  float height = 9;             // world units shown top to bottom while following
  float smoothing = 0.2f;       // seconds; 0 follows rigidly
  float dead_zone = 0;          // world height a jump may rise without the view following
  Vec2 bounds_min, bounds_max;  // the level's extent; an axis with max <= min is unbounded
  int live = 0;                 // 0: the follow framing; n: the n-th VirtualCamera child (from 1)
  float blend = 0.6f;           // seconds of blend when `live` changes
  Color background{0.08f, 0.08f, 0.14f, 1};  // behind everything the rig shows

  static void describe(TypeBuilder<CameraRig>& t);
  void on_enable() override;
  // After animators, so a `live` keyed this frame is seen this frame.
  void on_after_frame() override;

  // The framing to draw this frame (valid after the first frame; before it, the follow framing).
  CameraView view() const;
  // The VirtualCamera that `live` selects, or null for the follow framing.
  VirtualCamera* live_camera() const;

  // Steps the framing by dt; on_after_frame calls it with the frame's game time.
  void advance(float dt);

 private:
  CameraGoal goal() const;
  CameraMotion motion_;
  bool stepped_ = false;
};

}  // namespace gf
