/*
 * Turns stick positions and finger presses into events for the world's Input service; without that
 * service the controls still keep their own state. The joystick feeds only horizontal changes,
 * while a touch button feeds both edges and then runs the matching UiCall components.
 */
#include "engine/ui/ui_controls.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_rect.hpp"

namespace gf {

namespace {
float snap(float v) {
  return v > 0.f ? 1.f : (v < 0.f ? -1.f : 0.f);
}
}  // namespace

bool UiJoystick::set_stick(Vec2 stick) {
  // A NaN left in value_ would differ from itself and count as a change each time.
  if (!std::isfinite(stick.x) || !std::isfinite(stick.y)) stick = {};
  if (stick.length_squared() > 1.f) stick = stick.normalized();
  knob_ = stick;
  // The dead zone comes before snapping: with 0.2 and snap_x, 0.1 gives 0 but 0.3 gives 1.
  Vec2 v = stick.length() < dead_zone ? Vec2{} : stick;
  if (snap_x) v.x = snap(v.x);
  if (snap_y) v.y = snap(v.y);
  // Exact comparison: the input state must hear of every change, however small.
  if (v.x == value_.x && v.y == value_.y) return false;
  const bool horizontal_changed = v.x != value_.x;
  value_ = v;
  if (horizontal_changed)
    if (Input* in = world().service<Input>()) in->feed(InputEvent::joystick(value_.x));
  return true;
}

Vec2 UiJoystick::stick_at(Vec2 at) const {
  const UiRect* r = object().get<UiRect>();
  const Vec2 center = r ? r->screen_box().center() : Vec2{kUiWidth / 2, kUiHeight / 2};
  return radius > 0.f ? (at - center) / radius : Vec2{};
}

bool UiTouchButton::press() {
  if (held_ || !live()) return false;
  // Set before the calls, so one that hides this button finds it held and releases it.
  held_ = true;
  if (!input_name_.empty())
    if (Input* in = world().service<Input>()) in->feed(InputEvent::screen_down(input_name_));
  UiCall::run_all(object(), UiCall::When::Press);
  return true;
}

bool UiTouchButton::release() {
  if (!held_) return false;
  held_ = false;
  if (!input_name_.empty())
    if (Input* in = world().service<Input>()) in->feed(InputEvent::screen_up(input_name_));
  UiCall::run_all(object(), UiCall::When::Release);
  return true;
}

}  // namespace gf
