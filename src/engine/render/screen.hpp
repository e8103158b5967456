// Where things land on the screen: the letterboxed picture inside a window of any size, the
// mapping of mouse and touch positions into the game's logical screen, the mapping between the
// world and that screen, and the rules for the on-screen controls. No window needed.
#pragma once

#include <optional>

#include "engine/core/math.hpp"
#include "engine/render/camera.hpp"

namespace gf {

// The game draws into a logical screen of this size; the frontend scales it into the window.
inline constexpr int kLogicalWidth = 1280;
inline constexpr int kLogicalHeight = 720;

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size, y downwards
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  bool operator==(const Rect&) const = default;
};

// The logical screen scaled as large as it fits, keeping its aspect, centred, with black bars
// on the two other sides. Whole window pixels.
struct Letterbox {
  int x = 0, y = 0, w = 0, h = 0;
  float scale = 1;  // window pixels per logical pixel

  static Letterbox fit(int window_w, int window_h, int logical_w = kLogicalWidth,
                       int logical_h = kLogicalHeight);

  // A window pixel position in logical pixels, or nullopt in a bar.
  std::optional<Vec2> window_to_logical(Vec2 window) const;
  // A touch position (0..1 across the window, as touch screens report it) in logical pixels, or
  // nullopt in a bar or off the window.
  std::optional<Vec2> touch_to_logical(Vec2 normalized, int window_w, int window_h) const;
};

// Between world units (y up) and logical pixels (y down) for one camera view.
struct WorldToScreen {
  CameraView view;
  int width = kLogicalWidth, height = kLogicalHeight;

  float pixels_per_unit() const { return view.height > 0 ? height / view.height : 1; }
  Vec2 to_screen(Vec2 world) const;
  Vec2 to_world(Vec2 screen) const;
  // The world rectangle on screen: min and max corners.
  Vec2 world_min() const;
  Vec2 world_max() const;
};

// The area that takes a touch for a button: the button itself, grown evenly to at least
// `min_side` on each axis (a finger is larger than a mouse pointer). Never smaller than the
// button.
Rect touch_area(const Rect& button, float min_side);

// Whether the on-screen joystick and buttons show: only in the touch build (or with --touch),
// and not while the player uses the keyboard or a gamepad; a touch or the mouse (which plays the
// finger on a desktop) brings them back.
class TouchControlsVisibility {
 public:
  enum class Device { Touch, Mouse, Keyboard, Gamepad };
  explicit TouchControlsVisibility(bool touch_build) : enabled_(touch_build) {}
  void used(Device d) {
    if (d == Device::Keyboard || d == Device::Gamepad)
      shown_ = false;
    else
      shown_ = true;
  }
  bool shown() const { return enabled_ && shown_; }

 private:
  bool enabled_;
  bool shown_ = true;
};

}  // namespace gf
