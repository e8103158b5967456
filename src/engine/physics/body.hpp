// A physics body: makes its object and the shapes on it (and on children without a body of
// their own) fall, be pushed and carried, or hold still as level geometry.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/physics_settings.hpp"

namespace gf {

namespace physics_detail {
struct BodySlot;
class PhysicsImpl;
}  // namespace physics_detail

enum class BodyType : std::uint8_t { Dynamic, Kinematic, Static };

// Scene fields: "body_type" ("dynamic", "kinematic" or "static"), "mass", "gravity_scale",
// "freeze_x", "freeze_y", "freeze_rotation", "material" (a name from data/physics.json; empty
// for none).
//
// Dynamic bodies move under gravity, impulses and contacts and write their place to their object
// after each physics step. Kinematic bodies move only by their velocity; static ones not at all.
// Any body follows its object when something writes the object's position or rotation, or when
// the object rides a moving parent. A dynamic body below a moving body (the hero riding a
// platform) moves with that body's velocity besides its own within each step; its velocity is
// read and set relative to that body. A rider with frozen rotation stays upright when what it
// rides turns.
//
// The body exists in the simulation while the component is live and a PhysicsWorld serves the
// world; switched off, its shapes leave the simulation with it, and it comes back at rest. Every
// call below is harmless while it is not simulated (getters then answer 0).
class Body : public Component {
 public:
  static void describe(TypeBuilder<Body>& t);

  BodyType body_type() const { return type_; }
  void set_body_type(BodyType type);

  // World units per second.
  Vec2 velocity() const;
  void set_velocity(Vec2 v);
  // Degrees per second, counter-clockwise positive.
  float angular_velocity() const;
  void set_angular_velocity(float degrees_per_second);
  // An instantaneous change of momentum at the centre of mass (mass times velocity).
  void add_impulse(Vec2 impulse);

  float mass() const { return mass_; }
  // Values of 0 or less are refused (the mass stays).
  void set_mass(float mass);
  float gravity_scale() const { return gravity_scale_; }
  void set_gravity_scale(float scale);

  // A frozen coordinate stops at once and keeps the value it had when frozen (or where the
  // object was last put, when the game moves it); a frozen rotation keeps the body from turning.
  void set_freeze(bool x, bool y, bool rotation);
  bool freeze_x() const { return freeze_x_; }
  bool freeze_y() const { return freeze_y_; }
  bool freeze_rotation() const { return freeze_rotation_; }

  // A named material from the physics settings. False (and a log line) for an unknown name,
  // which leaves the current material.
  bool set_material(std::string_view name);
  // Back to the default surface (friction 0.4, no bounce).
  void remove_material();
  const std::string& material_name() const { return material_; }
  // The surface in use now.
  Material material() const;

  // True while it takes part in the simulation.
  bool simulated() const;

  void on_create() override;
  void on_enable() override;
  void on_disable() override;
  void on_remove() override;

 private:
  friend class physics_detail::PhysicsImpl;
  void apply_material();

  std::string type_name_ = "dynamic";
  float mass_ = 1.f;
  float gravity_scale_ = 1.f;
  bool freeze_x_ = false, freeze_y_ = false, freeze_rotation_ = false;
  std::string material_;

  BodyType type_ = BodyType::Dynamic;
  physics_detail::BodySlot* slot_ = nullptr;
};

std::string_view to_string(BodyType type);

}  // namespace gf
