// Which keys, pad buttons, pad sticks and on-screen controls make up each named axis and button of
// the game ("Horizontal", "Jump", ...). Read from data/input/bindings.json.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/keys.hpp"

namespace gf {

// A value from -1 to 1 made of two sets of keys (or pad buttons), an optional pad axis and,
// optionally, the on-screen joystick. Also usable as a button under the same name.
struct AxisBinding {
  std::string name;
  std::vector<Key> negative_keys, positive_keys;
  std::vector<PadButton> negative_pad, positive_pad;
  bool has_pad_axis = false;
  PadAxis pad_axis = PadAxis::LeftX;
  bool invert = false;           // pad sticks report y downwards; "Vertical" wants up positive
  float dead_zone = 0.2f;        // pad axis magnitudes below this count as 0
  bool screen_joystick = false;  // the on-screen joystick feeds this axis
  // Smoothing: the smoothed value moves toward a target away from 0 at `sensitivity` units per
  // second and back toward 0 at `gravity`; with `snap`, a reversal jumps to 0 first.
  float sensitivity = 3.f;
  float gravity = 3.f;
  bool snap = true;
};

struct ButtonBinding {
  std::string name;
  std::vector<Key> keys;
  std::vector<PadButton> pad;
};

struct Bindings {
  std::vector<AxisBinding> axes;
  std::vector<ButtonBinding> buttons;

  // Fills `out` from the JSON text. On failure returns false, leaves `out` untouched and sets
  // `error` to one line naming `source`, the entry and what is wrong with it.
  [[nodiscard]] static bool parse(std::string_view text, std::string_view source, Bindings& out,
                                  std::string& error);
  // parse() on the file's contents; an unreadable file is an error too.
  [[nodiscard]] static bool load_file(const std::string& path, Bindings& out, std::string& error);
};

}  // namespace gf
