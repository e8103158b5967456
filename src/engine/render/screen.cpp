/*
 * Places the letterboxed picture in a window and converts points between window, logical screen
 * and world. Touches are first scaled to window pixels and then take the same path as other window
 * positions. The world conversions undo each other around the view's centre, with y flipped.
 */
#include "engine/render/screen.hpp"

#include <algorithm>
#include <cmath>

namespace gf {

Letterbox Letterbox::fit(int window_w, int window_h, int logical_w, int logical_h) {
  Letterbox b;
  // The default box has zero width and height, which window_to_logical() answers with nullopt.
  if (window_w <= 0 || window_h <= 0 || logical_w <= 0 || logical_h <= 0) return b;
  // The tighter axis decides: 1280x720 in a 1000x1000 window gives min(0.78, 1.39), so the picture
  // is 1000x563 with y at 218.
  b.scale =
      std::min(static_cast<float>(window_w) / logical_w, static_cast<float>(window_h) / logical_h);
  b.w = std::min(window_w, static_cast<int>(std::lround(logical_w * b.scale)));
  b.h = std::min(window_h, static_cast<int>(std::lround(logical_h * b.scale)));
  b.x = (window_w - b.w) / 2;
  b.y = (window_h - b.h) / 2;
  return b;
}

std::optional<Vec2> Letterbox::window_to_logical(Vec2 window) const {
  if (w <= 0 || h <= 0 || !(scale > 0)) return std::nullopt;
  const float lx = (window.x - x) / scale, ly = (window.y - y) / scale;
  const float lw = w / scale, lh = h / scale;
  if (!(lx >= 0 && ly >= 0 && lx < lw && ly < lh)) return std::nullopt;
  return Vec2{lx, ly};
}

std::optional<Vec2> Letterbox::touch_to_logical(Vec2 normalized, int window_w, int window_h) const {
  if (!(normalized.x >= 0 && normalized.x <= 1 && normalized.y >= 0 && normalized.y <= 1))
    return std::nullopt;
  return window_to_logical({normalized.x * window_w, normalized.y * window_h});
}

Vec2 WorldToScreen::to_screen(Vec2 world) const {
  const float ppu = pixels_per_unit();
  return {(world.x - view.center.x) * ppu + width / 2.f,
          (view.center.y - world.y) * ppu + height / 2.f};
}

Vec2 WorldToScreen::to_world(Vec2 screen) const {
  const float ppu = pixels_per_unit();
  return {(screen.x - width / 2.f) / ppu + view.center.x,
          view.center.y - (screen.y - height / 2.f) / ppu};
}

Vec2 WorldToScreen::world_min() const {
  // Screen y grows downwards, so the world's minimum corner is at the bottom left of the screen.
  return to_world({0, static_cast<float>(height)});
}
Vec2 WorldToScreen::world_max() const {
  return to_world({static_cast<float>(width), 0});
}

Rect touch_area(const Rect& button, float min_side) {
  Rect r = button;
  if (r.w < min_side) {
    r.x -= (min_side - r.w) / 2;
    r.w = min_side;
  }
  if (r.h < min_side) {
    r.y -= (min_side - r.h) / 2;
    r.h = min_side;
  }
  return r;
}

}  // namespace gf
