/*
 * Turns a rig's settings and its target's position into the view to draw. Each frame
 * on_after_frame calls advance, which has goal() gather a fresh CameraGoal and hands it to
 * CameraMotion::step. The step holds the height in the dead zone, smooths the follow point, starts
 * or continues a blend, and clamps the shot to the bounds. The follow point, the blend and the
 * last view live in CameraMotion between frames, so step must run once per frame, while view()
 * only reads.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace gf {

Vec2 smooth_follow(Vec2 current, Vec2 goal, float smoothing, float dt) {
  if (!(smoothing > 0)) return goal;
  if (!(dt > 0)) return current;
  // When dt equals smoothing, k is about 0.632. Two half steps leave the same gap as one whole
  // step, because their remaining fractions multiply.
  const float k = 1.f - std::exp(-dt / smoothing);
  return current + (goal - current) * k;
}

namespace {
float clamp_axis(float center, float half, float lo, float hi) {
  if (!(hi > lo)) return center;
  // This also keeps lo + half below hi - half, which std::clamp needs. With bounds 0 to 20, a half
  // of 8 moves centre 3 to 8, while a half of 12 gives 10.
  if (2 * half >= hi - lo) return (lo + hi) / 2;
  return std::clamp(center, lo + half, hi - half);
}
}  // namespace

CameraView clamp_view(CameraView view, Vec2 bounds_min, Vec2 bounds_max, float aspect) {
  view.center.x = clamp_axis(view.center.x, view.width(aspect) / 2, bounds_min.x, bounds_max.x);
  view.center.y = clamp_axis(view.center.y, view.height / 2, bounds_min.y, bounds_max.y);
  return view;
}

CameraView blend_views(const CameraView& from, const CameraView& to, float t) {
  t = std::clamp(t, 0.f, 1.f);
  const float e = t * t * (3 - 2 * t);
  return {lerp(from.center, to.center, e), from.height + (to.height - from.height) * e};
}

const CameraView& CameraMotion::step(const CameraGoal& goal, float dt) {
  // The band reaches from the height followed up by the dead zone: a jump inside it leaves the
  // view still, rising past it drags it along, and any fall is followed at once.
  if (!started_ || goal.target.y < anchor_y_)
    anchor_y_ = goal.target.y;
  else if (goal.target.y > anchor_y_ + std::max(goal.dead_zone, 0.f))
    anchor_y_ = goal.target.y - std::max(goal.dead_zone, 0.f);
  // With an anchor of 0 and a dead zone of 2, a target at 1.5 keeps height 0, and one at 3 lifts
  // it to 1.
  const Vec2 target{goal.target.x, anchor_y_};
  if (!started_) {
    started_ = true;
    follow_ = target;
    shot_ = goal.shot;
    blend_elapsed_ = blend_time_ = 0;
  } else {
    follow_ = smooth_follow(follow_, target, goal.smoothing, dt);
    if (goal.shot != shot_) {
      // A cut during a blend starts from what is on screen, so it never jumps.
      shot_ = goal.shot;
      // view_ still holds the previous step's result here, as it is only overwritten at the end.
      blend_from_ = view_;
      blend_elapsed_ = 0;
      blend_time_ = goal.blend_time > 0 ? goal.blend_time : 0;
    }
    if (blend_elapsed_ < blend_time_) blend_elapsed_ += dt > 0 ? dt : 0;
  }
  CameraView shot = goal.shot_view;
  if (goal.shot_follows) shot.center = follow_ + shot.center;
  // Only the shot is clamped; follow_ keeps its unclamped position for the next step.
  shot = clamp_view(shot, goal.bounds_min, goal.bounds_max);
  // With a blend time of 0 the test fails, so the division never sees a zero.
  view_ = blend_elapsed_ < blend_time_
              ? blend_views(blend_from_, shot, blend_elapsed_ / blend_time_)
              : shot;
  return view_;
}

void VirtualCamera::describe(TypeBuilder<VirtualCamera>& t) {
  t.field<&VirtualCamera::height>("height", Range::at_least(0, kWorldExtent))
      .field<&VirtualCamera::follow>("follow");
}

void CameraRig::describe(TypeBuilder<CameraRig>& t) {
  t.field<&CameraRig::target>("target")
      .field<&CameraRig::offset>("offset", Range::world())
      .field<&CameraRig::height>("height", Range::positive(kWorldExtent))
      .field<&CameraRig::smoothing>("smoothing", Range::at_least(0))
      .field<&CameraRig::dead_zone>("dead_zone", Range::at_least(0, kWorldExtent))
      .field<&CameraRig::bounds_min>("bounds_min", Range::world())
      .field<&CameraRig::bounds_max>("bounds_max", Range::world())
      .field<&CameraRig::live>("live")
      .field<&CameraRig::blend>("blend", Range::at_least(0))
      .field<&CameraRig::background>("background");
}

void CameraRig::on_enable() {
  // Coming back on (a new scene, a rig switched on): frame the target at once.
  motion_.reset();
  stepped_ = false;
}

void CameraRig::on_after_frame() {
  advance(static_cast<float>(world().delta_time()));
}

VirtualCamera* CameraRig::live_camera() const {
  if (live <= 0) return nullptr;
  int n = 0;
  // Children without a VirtualCamera are not counted, so reordering the cameras changes which one
  // a number selects.
  for (Object* child : object().children())
    if (auto* v = child->get<VirtualCamera>())
      if (++n == live) return v;
  return nullptr;
}

CameraGoal CameraRig::goal() const {
  CameraGoal g;
  Object* t = target.get();
  g.target = t ? t->position() : object().position();
  g.smoothing = smoothing;
  g.dead_zone = dead_zone;
  g.blend_time = blend;
  g.bounds_min = bounds_min;
  g.bounds_max = bounds_max;
  VirtualCamera* cam = live_camera();
  // A number with no matching camera counts as shot 0, so moving between such numbers starts no
  // blend.
  g.shot = cam ? live : 0;
  if (!cam) {
    g.shot_view = {offset, height};
    g.shot_follows = true;
  } else {
    const float h = cam->height > 0 ? cam->height : height;
    g.shot_follows = cam->follow;
    g.shot_view = {cam->follow ? cam->object().local_position() : cam->object().position(), h};
  }
  return g;
}

void CameraRig::advance(float dt) {
  motion_.step(goal(), dt);
  stepped_ = true;
}

CameraView CameraRig::view() const {
  // Before the first advance there is no stepped view, so the goal is framed directly, without
  // smoothing or dead zone.
  if (stepped_) return motion_.view();
  const CameraGoal g = goal();
  CameraView v = g.shot_view;
  if (g.shot_follows) v.center = g.target + v.center;
  return clamp_view(v, g.bounds_min, g.bounds_max);
}

}  // namespace gf
