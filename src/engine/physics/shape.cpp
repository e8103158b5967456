/*
 * Connects shape components to the physics simulation through `slot_`, the link that marks a shape
 * as taken in. Enabling asks the world's physics to add the shape; disabling or removal gives the
 * slot back. Setters store the new value first and then call `outline_changed`, which passes the
 * change on only while a slot is held. Without one, the value just waits in the member.
 */
#include "engine/physics/shape.hpp"

#include "engine/core/registry.hpp"
#include "engine/physics/physics_internal.hpp"

namespace gf {

void Shape::on_enable() {
  // A shape that already holds a slot must not be added twice.
  if (slot_) return;
  // In a world without physics `impl` is null and the shape stays without a slot.
  if (auto* impl = PhysicsWorld::impl_of(world())) impl->add_shape(*this);
}

void Shape::on_disable() {
  if (slot_) slot_->impl->remove_shape(*slot_);
}

void Shape::on_remove() {
  if (slot_) slot_->impl->remove_shape(*slot_);
}

void Shape::outline_changed() {
  if (slot_) slot_->impl->shape_changed(*slot_);
}

void Shape::set_trigger(bool trigger) {
  // An unchanged flag stops here, sparing the physics a shape update; the other setters report
  // every call.
  if (trigger == is_trigger_) return;
  is_trigger_ = trigger;
  outline_changed();
}

void Shape::set_offset(Vec2 offset) {
  offset_ = offset;
  outline_changed();
}

Name Shape::tag() const {
  return untagged_ ? Name() : object().tag();
}
int Shape::layer() const {
  return object().layer();
}

// With a slot, the physics names the owner; without one, the parents are searched directly.
Body* Shape::body() const {
  if (slot_) {
    const physics_detail::BodySlot* b = slot_->impl->owner_of(object());
    return b ? b->body : nullptr;
  }
  return object().get_in_parents<Body>();
}

bool Shape::simulated() const {
  // A slot with `fixture_count` 0 is registered but not yet simulated.
  return slot_ && slot_->fixture_count > 0;
}

// `other` must be set: a default-made Collision holds null.
Object& Collision::other_object() const {
  return other->object();
}

namespace {
// Box sizes, radii and capsule sizes: above 0 (the physics needs an outline), at most a world.
constexpr Range kShapeSize = Range::positive(2 * kWorldExtent);
}  // namespace

void BoxShape::describe(TypeBuilder<BoxShape>& t) {
  describe_common(t);
  t.field<&BoxShape::size_>("size", kShapeSize);
}

void BoxShape::set_size(Vec2 size) {
  size_ = size;
  outline_changed();
}

void CircleShape::describe(TypeBuilder<CircleShape>& t) {
  describe_common(t);
  t.field<&CircleShape::radius_>("radius", kShapeSize);
}

void CircleShape::set_radius(float radius) {
  radius_ = radius;
  outline_changed();
}

void CapsuleShape::describe(TypeBuilder<CapsuleShape>& t) {
  describe_common(t);
  t.field<&CapsuleShape::size_>("size", kShapeSize).field<&CapsuleShape::horizontal_>("horizontal");
}

void CapsuleShape::set_size(Vec2 size) {
  size_ = size;
  outline_changed();
}

void CapsuleShape::set_horizontal(bool horizontal) {
  horizontal_ = horizontal;
  outline_changed();
}

void PolygonShape::describe(TypeBuilder<PolygonShape>& t) {
  describe_common(t);
  t.field<&PolygonShape::points_>("points", Range::world());
}

void PolygonShape::set_points(std::vector<Vec2> points) {
  // Moved before the report, so the physics is told once the new points are in place.
  points_ = std::move(points);
  outline_changed();
}

}  // namespace gf
