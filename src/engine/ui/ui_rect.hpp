// The place and size of a UI element on the screen: panels, labels, the heart strip and the
// on-screen controls are laid out in a 1280x720 reference screen that the frontend letterboxes.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace gf {

// The reference screen. Coordinates are reference pixels with the origin at the bottom left and
// y up, like the world; the frontend flips y and scales to the window.
constexpr float kUiWidth = 1280.f;
constexpr float kUiHeight = 720.f;

struct UiBox {
  Vec2 min, max;
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

// How an element's space maps to the reference screen: p * scale + offset. `box` is the element's
// own unscaled rectangle, in which its children are laid out.
struct UiFrame {
  UiBox box{{0, 0}, {kUiWidth, kUiHeight}};
  Vec2 scale{1, 1};
  Vec2 offset;
  UiBox to_screen(const UiBox& b) const;
};

// Layout, in the parent element's rectangle (the reference screen when no ancestor has one):
//   the anchors pick a point or span of the parent (0,0 bottom left, 1,1 top right);
//   `size` is the element's size when the anchors meet, and what is added to the anchored span
//   when they are apart (0 then fills the span);
//   the object's local position is the offset, in reference pixels, of the element's pivot from
//   the anchors' point at the pivot's proportions;
//   the object's local scale scales the element and its children about the pivot.
// Rotation is not applied to UI elements.
class UiRect : public Component {
 public:
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100.f, 100.f};

  static void describe(TypeBuilder<UiRect>& t);

  void set_size(Vec2 s) { size = s; }
  Vec2 position() const;
  void set_position(Vec2 p);

  // The unscaled rectangle in the parent element's space.
  UiBox local_box() const;
  // The rectangle on the reference screen, after every scale on the way up. Computed on each
  // call from the current layout, so it is never stale.
  UiBox screen_box() const;
  // This element's frame, from its UI parent's (the reference screen's for none).
  UiFrame frame() const;
  UiFrame frame_in(const UiFrame& parent) const;

 private:
  const UiRect* parent_rect() const;

  // The nearest UI parent, looked up again only when the object changes parent.
  mutable ObjectRef seen_parent_;
  mutable Ref<UiRect> parent_rect_;
  mutable bool parent_known_ = false;
};

}  // namespace gf
