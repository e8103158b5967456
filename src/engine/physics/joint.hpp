// Joints: hold a body to another body or to a point in the level, for hanging blocks, chain
// links, pendulums and the key that swings from the player's backpack.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"  // describe_common is a template
#include "engine/physics/body.hpp"

namespace gf {

namespace physics_detail {
struct JointSlot;
class PhysicsImpl;
}  // namespace physics_detail

enum class JointKind : std::uint8_t { Distance, Hinge, Spring };

// The common part. A joint sits on an object with a Body and ties it to "connected_body", or to
// the world point "connected_anchor" when no body is connected. Scene fields:
//   "connected_body"   the partner body (an object id); none: the world point
//   "anchor"           where the joint holds this body, in its object's local space
//   "connected_anchor" where it holds the partner, in the partner's object space; or the world
//                      point when there is no partner
//   "collide_connected" whether the two bodies still collide with each other
// The joint holds while the component is live; switched off it lets go, switched on it holds
// again from where the bodies are then. A partner that was set but is gone (removed, or its body
// not simulated) holds nothing until a partner is connected again.
class Joint : public Component {
 public:
  JointKind kind() const { return kind_; }

  Body* body() const;
  Body* connected_body() const { return connected_.get(); }
  // Null connects the joint to the world point.
  void set_connected_body(Body* body);
  Vec2 anchor() const { return anchor_; }
  void set_anchor(Vec2 local);
  Vec2 connected_anchor() const { return connected_anchor_; }
  void set_connected_anchor(Vec2 point);

  // True while the joint holds in the simulation.
  bool holding() const;

  void on_enable() override;
  void on_disable() override;
  void on_remove() override;

 protected:
  explicit Joint(JointKind kind) : kind_(kind) {}
  template <class T>
  static void describe_common(TypeBuilder<T>& t) {
    t.template field<&Joint::connected_>("connected_body")
        .template field<&Joint::anchor_>("anchor", Range::world())
        .template field<&Joint::connected_anchor_>("connected_anchor", Range::world())
        .template field<&Joint::collide_connected_>("collide_connected");
  }
  // Subclasses call this when a setting that needs the joint made anew changes.
  void settings_changed();

  Ref<Body> connected_;
  Vec2 anchor_;
  Vec2 connected_anchor_;
  bool collide_connected_ = false;
  physics_detail::JointSlot* slot_ = nullptr;

 private:
  friend class physics_detail::PhysicsImpl;
  JointKind kind_;
};

// A rigid rod between the anchors. Scene fields: "distance", "auto_distance" (take the anchors'
// distance when the joint is made), "max_distance_only" (a rope: only the longest distance holds).
class DistanceJoint : public Joint {
 public:
  DistanceJoint() : Joint(JointKind::Distance) {}
  static void describe(TypeBuilder<DistanceJoint>& t);
  float distance() const { return distance_; }
  void set_distance(float distance);

 private:
  friend class physics_detail::PhysicsImpl;
  float distance_ = 1.f;
  bool auto_distance_ = true;
  bool max_distance_only_ = false;
};

// A pin the body turns about. The anchors meet; angles are of the body relative to its partner
// from when the joint was made, in degrees. Scene fields: "use_limits", "lower_angle",
// "upper_angle", "use_motor", "motor_speed" (degrees per second), "max_motor_torque".
class HingeJoint : public Joint {
 public:
  HingeJoint() : Joint(JointKind::Hinge) {}
  static void describe(TypeBuilder<HingeJoint>& t);
  // The current angle; 0 while not holding.
  float angle() const;
  void set_limits(bool use, float lower_degrees, float upper_degrees);
  void set_motor(bool use, float speed_degrees_per_second, float max_torque);

 private:
  friend class physics_detail::PhysicsImpl;
  bool use_limits_ = false;
  float lower_angle_ = 0.f, upper_angle_ = 0.f;
  bool use_motor_ = false;
  float motor_speed_ = 0.f, max_motor_torque_ = 10.f;
};

// A spring towards a rest distance. Scene fields: "distance", "auto_distance", "frequency"
// (oscillations per second; 0 makes it a rigid rod), "damping" (0 none, 1 critical).
class SpringJoint : public Joint {
 public:
  SpringJoint() : Joint(JointKind::Spring) {}
  static void describe(TypeBuilder<SpringJoint>& t);
  float distance() const { return distance_; }
  void set_distance(float distance);
  float frequency() const { return frequency_; }
  // Takes effect at once, without letting go.
  void set_frequency(float hertz);
  float damping() const { return damping_; }
  void set_damping(float ratio);

 private:
  friend class physics_detail::PhysicsImpl;
  float distance_ = 1.f;
  bool auto_distance_ = true;
  float frequency_ = 1.f;
  float damping_ = 0.f;
};

}  // namespace gf
