// Images and panels of the UI: the fader's black overlay, icons, backdrops, the tiled heart
// strip, and the panels (pause, game over, shop) that are shown and hidden as one.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"

namespace gf {

// A sprite (or a plain colour when `sprite` is empty) filling its object's UiRect, tinted by
// `color`. Sprite names refer to the sheets of data/art; the frontend loads them.
class UiImage : public Component {
 public:
  Color color;
  std::string sprite;
  // The part shown, from the left: 1 whole, 0.5 the left half.
  float fill = 1.f;
  // Reference pixels of one repeat of the sprite; 0,0 stretches it over the whole rectangle.
  Vec2 tile;
  // Catches pointer presses, so that controls drawn beneath it cannot be pressed through it.
  bool catches_pointer = true;

  static void describe(TypeBuilder<UiImage>& t) {
    t.field<&UiImage::color>("color")
        .field<&UiImage::sprite>("sprite")
        .field<&UiImage::fill>("fill")
        .field<&UiImage::tile>("tile")
        .field<&UiImage::catches_pointer>("catches_pointer");
  }

  void set_color(Color c) { color = c; }
  float fill_amount() const { return fill < 0.f ? 0.f : (fill > 1.f ? 1.f : fill); }
};

// A group of UI elements, shown and hidden by switching its object. `color` fills its rectangle
// when not fully transparent; with `catches_pointer` nothing beneath it can be pressed.
class UiPanel : public Component {
 public:
  Color color{0, 0, 0, 0};
  bool catches_pointer = false;

  static void describe(TypeBuilder<UiPanel>& t) {
    t.field<&UiPanel::color>("color").field<&UiPanel::catches_pointer>("catches_pointer");
  }
};

}  // namespace gf
