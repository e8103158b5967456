// The on-screen controls of the touch build: a joystick that walks the player and buttons for
// jump, attack, shield and interact, which feed the same input names as the keyboard.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/name.hpp"
#include "engine/core/registry.hpp"

namespace gf {

// A stick dragged inside its UiRect. The value is -1..1 on each axis, 0 at rest; its horizontal
// part goes to the input state (the world's Input service) as the on-screen joystick.
class UiJoystick : public Component {
 public:
  // Reference pixels from the centre at which the value reaches 1.
  float radius = 60.f;
  // Values shorter than this count as 0.
  float dead_zone = 0.f;
  // An axis that snaps gives -1, 0 or 1 only.
  bool snap_x = false;
  bool snap_y = false;

  static void describe(TypeBuilder<UiJoystick>& t) {
    t.field<&UiJoystick::radius>("radius", Range::positive())
        .field<&UiJoystick::dead_zone>("dead_zone", Range::at_least(0))
        .field<&UiJoystick::snap_x>("snap_x")
        .field<&UiJoystick::snap_y>("snap_y");
  }
  // Hidden while held: the stick goes back to rest, so the player does not keep walking.
  void on_disable() override { set_stick({0, 0}); }

  Vec2 value() const { return value_; }
  float horizontal() const { return value_.x; }
  float vertical() const { return value_.y; }
  // Where the knob is drawn: the stick before dead zone and snapping, within the unit circle.
  Vec2 knob() const { return knob_; }

  // Moves the stick (a unit-circle position; longer ones are cut to length 1) and updates the
  // value and the input state. Returns whether the value changed.
  bool set_stick(Vec2 stick);
  // The stick for a pointer at `at` (reference pixels) dragging it.
  Vec2 stick_at(Vec2 at) const;

 private:
  Vec2 knob_, value_;
};

// A button held down with a finger. While held, the input button named `button` ("Jump") is
// held; press and release also run the UiCall components on its object that answer "press" and
// "release". Hidden or disabled while held, it is released.
class UiTouchButton : public Component {
 public:
  std::string button;

  static void describe(TypeBuilder<UiTouchButton>& t) { t.field<&UiTouchButton::button>("button"); }
  void on_create() override { input_name_ = Name::intern(button); }
  void on_disable() override { release(); }

  bool held() const { return held_; }
  // Only while live and not already held; returns whether it went down.
  bool press();
  // Only while held; returns whether it went up.
  bool release();

 private:
  Name input_name_;
  bool held_ = false;
};

}  // namespace gf
