// One raw input happening: a key, pointer or pad button going down or up, a pad axis or the
// on-screen joystick moving, an on-screen button pressed or released. The frontend, the replay
// reader and the tests all feed the input state through these.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/name.hpp"
#include "engine/input/keys.hpp"

namespace gf {

// Analog values as the input state takes them: within -1..1, and 0 for a value that is not a
// number. The recorder stores them the same way, so a replay sees exactly what the game saw.
inline float clamp_input_value(float v) {
  if (!std::isfinite(v)) return 0.f;
  return v < -1.f ? -1.f : (v > 1.f ? 1.f : v);
}

struct InputEvent {
  enum class Kind : std::uint8_t {
    KeyDown,
    KeyUp,
    PointerDown,
    PointerUp,
    PadDown,
    PadUp,
    PadAxis,     // value: the axis's new position, -1..1
    Joystick,    // value: the on-screen joystick's new horizontal position, -1..1
    ScreenDown,  // an on-screen button feeding the named input button `button` was pressed
    ScreenUp,
  };

  Kind kind = Kind::KeyDown;
  Key key = Key::Unknown;
  std::uint8_t pointer = 0;  // 0..2
  PadButton pad_button = PadButton::A;
  gf::PadAxis pad_axis = gf::PadAxis::LeftX;
  float value = 0;
  Name button;  // an input button or axis name ("Jump"), not a UI object name

  static constexpr InputEvent key_down(Key k) { return with_key(Kind::KeyDown, k); }
  static constexpr InputEvent key_up(Key k) { return with_key(Kind::KeyUp, k); }
  static constexpr InputEvent pointer_down(int b) { return with_pointer(Kind::PointerDown, b); }
  static constexpr InputEvent pointer_up(int b) { return with_pointer(Kind::PointerUp, b); }
  static constexpr InputEvent pad_down(PadButton b) { return with_pad(Kind::PadDown, b); }
  static constexpr InputEvent pad_up(PadButton b) { return with_pad(Kind::PadUp, b); }
  static constexpr InputEvent pad_move(gf::PadAxis a, float v) {
    InputEvent e;
    e.kind = Kind::PadAxis;
    e.pad_axis = a;
    e.value = v;
    return e;
  }
  static constexpr InputEvent joystick(float v) {
    InputEvent e;
    e.kind = Kind::Joystick;
    e.value = v;
    return e;
  }
  static constexpr InputEvent screen_down(Name b) { return with_button(Kind::ScreenDown, b); }
  static constexpr InputEvent screen_up(Name b) { return with_button(Kind::ScreenUp, b); }

  // Exact comparison, floats included: a replay must give back the very values recorded.
  bool operator==(const InputEvent&) const = default;

 private:
  static constexpr InputEvent with_key(Kind kind, Key k) {
    InputEvent e;
    e.kind = kind;
    e.key = k;
    return e;
  }
  static constexpr InputEvent with_pointer(Kind kind, int b) {
    InputEvent e;
    e.kind = kind;
    e.pointer = static_cast<std::uint8_t>(b >= 0 && b < 255 ? b : 255);  // 255: no such button
    return e;
  }
  static constexpr InputEvent with_pad(Kind kind, PadButton b) {
    InputEvent e;
    e.kind = kind;
    e.pad_button = b;
    return e;
  }
  static constexpr InputEvent with_button(Kind kind, Name b) {
    InputEvent e;
    e.kind = kind;
    e.button = b;
    return e;
  }
};

}  // namespace gf
