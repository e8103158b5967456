/*
 * Ties a game object to its Box2D body through a slot it shares with the physics world. Type,
 * mass, gravity scale, freezing and material live in the component's fields: their setters store
 * the value even when nothing is simulated, and pass it on to a live body. Velocities are held by
 * Box2D alone, so setting one without a live body has no effect. on_create() checks the fields
 * before asking for a slot, and on_enable() starts the body in it.
 */
#include "engine/physics/body.hpp"

#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/physics_internal.hpp"

namespace gf {

using physics_detail::from_b2;
using physics_detail::to_b2;

// Dynamic leaves the switch to share the last return, so a value outside the enum reads as
// "dynamic" too.
std::string_view to_string(BodyType type) {
  switch (type) {
    case BodyType::Kinematic:
      return "kinematic";
    case BodyType::Static:
      return "static";
    case BodyType::Dynamic:
      break;
  }
  return "dynamic";
}

// "body_type" is bound to the text in type_name_; type_ follows only when on_create() translates
// it.
void Body::describe(TypeBuilder<Body>& t) {
  t.field<&Body::type_name_>("body_type")
      .field<&Body::mass_>("mass", Range::positive())
      .field<&Body::gravity_scale_>("gravity_scale", Range::between(-1000, 1000))
      .field<&Body::freeze_x_>("freeze_x")
      .field<&Body::freeze_y_>("freeze_y")
      .field<&Body::freeze_rotation_>("freeze_rotation")
      .field<&Body::material_>("material");
}

void Body::on_create() {
  type_ = BodyType::Dynamic;
  if (type_name_ == "kinematic")
    type_ = BodyType::Kinematic;
  else if (type_name_ == "static")
    type_ = BodyType::Static;
  else if (type_name_ != "dynamic")
    log_line("Body on '" + object().name() + "': unknown body_type '" + type_name_ +
             "'; use dynamic, kinematic or static. It is dynamic.");
  // Writes the accepted word back, so an unknown "foo" becomes "dynamic" and the text agrees with
  // type_.
  type_name_ = std::string(to_string(type_));
  // Negated so that NaN, which fails every comparison, is caught along with 0 and negative values.
  if (!(mass_ > 0.f)) {
    // Scenes cannot get here (the loader refuses them); a body set up by code can.
    char was[32];
    std::snprintf(was, sizeof was, "%g", double(mass_));
    log_line("Body on '" + object().name() + "': mass must be above 0; it is " + was +
             ". The body takes a mass of 1.");
    mass_ = 1.f;
  }
  // Comes last so that add_body() is given a body whose type and mass are already checked.
  if (auto* impl = PhysicsWorld::impl_of(world()); impl && !slot_) impl->add_body(*this);
}

void Body::on_enable() {
  auto* impl = PhysicsWorld::impl_of(world());
  if (!impl) return;
  // on_create() gets no slot when the world has no physics yet, so this is the second chance.
  // start_body() needs the slot.
  if (!slot_) impl->add_body(*this);
  impl->start_body(*slot_);
}

void Body::on_disable() {
  if (slot_) slot_->impl->stop_body(*slot_);
}

void Body::on_remove() {
  if (slot_) slot_->impl->remove_body(*slot_);
}

// A slot can exist without a Box2D body, so both are tested before anything touches slot_->b2.
bool Body::simulated() const {
  return slot_ && slot_->b2;
}

void Body::set_body_type(BodyType type) {
  type_ = type;
  type_name_ = std::string(to_string(type));
  if (!simulated()) return;
  b2BodyType t = b2_dynamicBody;
  if (type == BodyType::Kinematic) t = b2_kinematicBody;
  if (type == BodyType::Static) t = b2_staticBody;
  // Setting the type it already has ends here, without waking the body or moving its frozen place.
  if (slot_->b2->GetType() == t) return;
  slot_->b2->SetType(t);
  slot_->impl->take_flags(*slot_);
  slot_->b2->SetAwake(true);
  slot_->impl->body_changed(*slot_);
  // Frozen axes now hold the place where the type changed.
  slot_->frozen = from_b2(slot_->b2->GetPosition());
  // SetType() makes Box2D work the mass out again from the fixtures, so mass_ has to be applied
  // after it.
  slot_->impl->apply_mass(*slot_);
  slot_->impl->update_freeze(*slot_);
}

Vec2 Body::velocity() const {
  return simulated() ? from_b2(slot_->b2->GetLinearVelocity()) : Vec2{};
}

void Body::set_velocity(Vec2 v) {
  if (simulated()) slot_->b2->SetLinearVelocity(to_b2(v));
}

float Body::angular_velocity() const {
  return simulated() ? slot_->b2->GetAngularVelocity() * kRadToDeg : 0.f;
}

void Body::set_angular_velocity(float degrees_per_second) {
  // Box2D would still turn a body of fixed rotation that is given a spin.
  if (simulated() && !freeze_rotation_)
    slot_->b2->SetAngularVelocity(degrees_per_second * kDegToRad);
}

void Body::add_impulse(Vec2 impulse) {
  if (simulated() && type_ == BodyType::Dynamic)
    slot_->b2->ApplyLinearImpulseToCenter(to_b2(impulse), true);
}

void Body::set_mass(float mass) {
  // Refuses NaN as well as 0 and below.
  if (!(mass > 0.f)) return;
  mass_ = mass;
  if (simulated()) slot_->impl->apply_mass(*slot_);
}

void Body::set_gravity_scale(float scale) {
  gravity_scale_ = scale;
  if (!simulated()) return;
  slot_->b2->SetGravityScale(scale);
  // Box2D does not wake a body for a new gravity scale; a sleeping one would stay where it is.
  slot_->b2->SetAwake(true);
}

void Body::set_freeze(bool x, bool y, bool rotation) {
  // Must be compared before the fields are overwritten below.
  const bool axes_changed = x != freeze_x_ || y != freeze_y_;
  if (simulated()) {
    // A newly frozen axis stops at once, where the body is now.
    const Vec2 p = from_b2(slot_->b2->GetPosition());
    b2Vec2 v = slot_->b2->GetLinearVelocity();
    // Only an axis going from free to frozen takes the present place; one already frozen keeps its
    // own. A body at (3, 5) moving at (2, -1) that freezes x gets frozen.x = 3 and velocity (0,
    // -1).
    if (x && !freeze_x_) slot_->frozen.x = p.x, v.x = 0;
    if (y && !freeze_y_) slot_->frozen.y = p.y, v.y = 0;
    slot_->b2->SetLinearVelocity(v);
  }
  freeze_x_ = x;
  freeze_y_ = y;
  if (axes_changed && simulated()) slot_->impl->update_freeze(*slot_);
  const bool turn_changed = rotation != freeze_rotation_;
  freeze_rotation_ = rotation;
  if (!simulated()) return;
  slot_->impl->take_flags(*slot_);
  if (!turn_changed) return;
  slot_->b2->SetFixedRotation(rotation);  // resets the mass data
  slot_->impl->apply_mass(*slot_);
}

bool Body::set_material(std::string_view name) {
  // The settings are reached through the slot, so without one any name is stored unchecked;
  // material() later answers the default surface for a name it cannot find. An empty name passes
  // and means no material.
  if (slot_ && !name.empty() && !slot_->impl->settings.material(name)) {
    log_line("Body on '" + object().name() + "': no material '" + std::string(name) +
             "' in the physics settings");
    return false;
  }
  material_ = std::string(name);
  apply_material();
  return true;
}

void Body::remove_material() {
  material_.clear();
  apply_material();
}

Material Body::material() const {
  if (material_.empty() || !slot_) return {};
  const Material* m = slot_->impl->settings.material(material_);
  return m ? *m : Material{};
}

void Body::apply_material() {
  if (slot_) slot_->impl->apply_material(*slot_);
}

}  // namespace gf
