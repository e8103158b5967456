/*
 * Works out where a UI element lies by recursing up through its UiRect ancestors to the reference
 * screen. Layout is done unscaled in the parent's box, while scale and offset are accumulated
 * separately in UiFrame and applied only by to_screen.
 */
#include "engine/ui/ui_rect.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"

namespace gf {

void UiRect::describe(TypeBuilder<UiRect>& t) {
  t.field<&UiRect::anchor_min>("anchor_min")
      .field<&UiRect::anchor_max>("anchor_max")
      .field<&UiRect::pivot>("pivot")
      .field<&UiRect::size>("size");
}

Vec2 UiRect::position() const {
  return object().local_position();
}
void UiRect::set_position(Vec2 p) {
  object().set_local_position(p);
}

// The cache is keyed on the direct parent alone; parent_known_ tells "not looked up yet" from "no
// parent", since both leave seen_parent_ null.
const UiRect* UiRect::parent_rect() const {
  Object* parent = object().parent();
  if (!parent_known_ || seen_parent_.get() != parent) {
    seen_parent_ = parent;
    parent_rect_ = parent ? parent->get_in_parents<UiRect>() : nullptr;
    parent_known_ = true;
  }
  return parent_rect_.get();
}

namespace {
Vec2 mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

// For example, with a parent 1280 wide, x anchors 0 and 1, size -40, pivot 0.5 and position 0, the
// width is 1240, the pivot lands at 640 and the box spans 20 to 1260.
UiBox place(const UiRect& r, const UiBox& parent) {
  const Vec2 span = parent.size();
  const Vec2 a0 = parent.min + mul(r.anchor_min, span);
  const Vec2 a1 = parent.min + mul(r.anchor_max, span);
  const Vec2 size = (a1 - a0) + r.size;
  const Vec2 pivot_at = a0 + mul(a1 - a0, r.pivot) + r.position();
  const Vec2 min = pivot_at - mul(size, r.pivot);
  return {min, min + size};
}
}  // namespace

UiBox UiRect::local_box() const {
  const UiRect* p = parent_rect();
  return place(*this, p ? p->local_box() : UiFrame{}.box);
}

UiFrame UiRect::frame() const {
  const UiRect* p = parent_rect();
  return frame_in(p ? p->frame() : UiFrame{});
}

UiFrame UiRect::frame_in(const UiFrame& parent) const {
  UiFrame f;
  f.box = place(*this, parent.box);
  // Scale about the pivot inside the parent's space, then the parent's own mapping.
  const Vec2 s = object().local_scale();
  const Vec2 pivot_at = f.box.min + mul(f.box.size(), pivot);
  f.scale = mul(s, parent.scale);
  // Keeps the pivot fixed: with pivot 100, scale 2 and an identity parent the offset is -100, so
  // 100 stays at 100 and 110 maps to 120.
  f.offset = mul(pivot_at - mul(pivot_at, s), parent.scale) + parent.offset;
  return f;
}

UiBox UiRect::screen_box() const {
  const UiFrame f = frame();
  return f.to_screen(f.box);
}

UiBox UiFrame::to_screen(const UiBox& b) const {
  const Vec2 p = mul(b.min, scale) + offset;
  const Vec2 q = mul(b.max, scale) + offset;
  // A negative scale swaps the corners, so they are sorted again to keep min below max, as
  // UiBox::contains needs.
  return {{std::min(p.x, q.x), std::min(p.y, q.y)}, {std::max(p.x, q.x), std::max(p.y, q.y)}};
}

}  // namespace gf
