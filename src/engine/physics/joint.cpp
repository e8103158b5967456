/*
 * Connects an object's body to another body, or to a point in the world, by a rod, rope, hinge or
 * spring made of Box2D joints. The components hold the settings and ask the physics world for a
 * slot when enabled; make_joint() then builds the Box2D joint from those settings. Changes to
 * anchors, partner or distance go through settings_changed(), while hinge limits, hinge motor and
 * spring tuning are written straight into the live joint. Values set while no Box2D joint exists
 * stay in the fields until make_joint() reads them.
 */
#include "engine/physics/joint.hpp"

#include <cfloat>

#include "engine/core/registry.hpp"
#include "engine/physics/physics_internal.hpp"

namespace gf {

using physics_detail::to_b2;

void Joint::on_enable() {
  if (slot_) return;
  if (auto* impl = PhysicsWorld::impl_of(world())) impl->add_joint(*this);
}

void Joint::on_disable() {
  // A joint that never got a slot, for want of a physics world, has nothing to give back.
  if (slot_) slot_->impl->remove_joint(*slot_);
}

void Joint::on_remove() {
  if (slot_) slot_->impl->remove_joint(*slot_);
}

Body* Joint::body() const {
  return object().get<Body>();
}

void Joint::set_connected_body(Body* body) {
  connected_ = Ref<Body>(body);
  settings_changed();
}

void Joint::set_anchor(Vec2 local) {
  anchor_ = local;
  settings_changed();
}

void Joint::set_connected_anchor(Vec2 point) {
  connected_anchor_ = point;
  settings_changed();
}

bool Joint::holding() const {
  // Having a slot does not mean the Box2D joint exists yet; code that casts slot_->b2 checks this
  // first.
  return slot_ && slot_->b2;
}

void Joint::settings_changed() {
  if (slot_) slot_->impl->joint_changed(*slot_);
}

void DistanceJoint::describe(TypeBuilder<DistanceJoint>& t) {
  describe_common(t);
  t.field<&DistanceJoint::distance_>("distance", Range::at_least(0))
      .field<&DistanceJoint::auto_distance_>("auto_distance")
      .field<&DistanceJoint::max_distance_only_>("max_distance_only");
}

void DistanceJoint::set_distance(float distance) {
  distance_ = distance;
  // Without this, make_joint() would go on using the measured gap and ignore the distance just
  // given.
  auto_distance_ = false;
  settings_changed();
}

void HingeJoint::describe(TypeBuilder<HingeJoint>& t) {
  describe_common(t);
  t.field<&HingeJoint::use_limits_>("use_limits")
      .field<&HingeJoint::lower_angle_>("lower_angle")
      .field<&HingeJoint::upper_angle_>("upper_angle")
      .field<&HingeJoint::use_motor_>("use_motor")
      .field<&HingeJoint::motor_speed_>("motor_speed")
      .field<&HingeJoint::max_motor_torque_>("max_motor_torque", Range::at_least(0));
}

float HingeJoint::angle() const {
  if (!holding()) return 0.f;
  // The cast holds because make_joint() creates a revolute joint for the Hinge kind. The angle is
  // relative to the pose in which the joint was made.
  return static_cast<const b2RevoluteJoint*>(slot_->b2)->GetJointAngle() * kRadToDeg;
}

void HingeJoint::set_limits(bool use, float lower_degrees, float upper_degrees) {
  use_limits_ = use;
  lower_angle_ = lower_degrees;
  // Box2D requires lower <= upper, so a reversed pair closes on the lower angle: 30 and 10 become
  // 30 and 30, which holds the hinge at 30 degrees.
  upper_angle_ = upper_degrees < lower_degrees ? lower_degrees : upper_degrees;
  if (!holding()) return;
  auto* j = static_cast<b2RevoluteJoint*>(slot_->b2);
  j->SetLimits(lower_angle_ * kDegToRad, upper_angle_ * kDegToRad);
  j->EnableLimit(use);
}

void HingeJoint::set_motor(bool use, float speed_degrees_per_second, float max_torque) {
  use_motor_ = use;
  motor_speed_ = speed_degrees_per_second;
  max_motor_torque_ = max_torque;
  if (!holding()) return;
  auto* j = static_cast<b2RevoluteJoint*>(slot_->b2);
  j->SetMotorSpeed(motor_speed_ * kDegToRad);
  j->SetMaxMotorTorque(max_torque);
  j->EnableMotor(use);
}

void SpringJoint::describe(TypeBuilder<SpringJoint>& t) {
  describe_common(t);
  t.field<&SpringJoint::distance_>("distance", Range::at_least(0))
      .field<&SpringJoint::auto_distance_>("auto_distance")
      .field<&SpringJoint::frequency_>("frequency", Range::at_least(0))
      .field<&SpringJoint::damping_>("damping", Range::at_least(0));
}

void SpringJoint::set_distance(float distance) {
  distance_ = distance;
  auto_distance_ = false;
  settings_changed();
}

void SpringJoint::set_frequency(float hertz) {
  frequency_ = hertz < 0.f ? 0.f : hertz;
  // Tunes the live joint in place, so the rest length and anchors stay as they are.
  if (slot_) slot_->impl->update_spring(*slot_);
}

void SpringJoint::set_damping(float ratio) {
  damping_ = ratio < 0.f ? 0.f : ratio;
  if (slot_) slot_->impl->update_spring(*slot_);
}

namespace physics_detail {

namespace {

// Where a joint holds its partner, in world space: on the partner's object, or the world point.
b2Vec2 partner_anchor(const Joint& j) {
  const Body* partner = j.connected_body();
  return to_b2(partner ? partner->object().transform_point(j.connected_anchor())
                       : j.connected_anchor());
}

}  // namespace

// Both s.partner and s.own must be Box2D bodies here, even when the joint holds a world point,
// since both are dereferenced. s.b2 is overwritten unseen, so an earlier joint must already be
// gone.
void PhysicsImpl::make_joint(JointSlot& s) {
  Joint& j = *s.joint;
  // Box2D's body A is the partner, B the joint's own body, so hinge angles are the body's.
  b2Body* a = s.partner;
  b2Body* b = s.own;
  const b2Vec2 world_a = partner_anchor(j);
  const b2Vec2 world_b = to_b2(j.object().transform_point(j.anchor()));
  switch (j.kind()) {
    case JointKind::Distance:
    case JointKind::Spring: {
      b2DistanceJointDef def;
      // Initialize() also sets def.length to the present gap between the anchors, which is what
      // the auto distance keeps.
      def.Initialize(a, b, world_a, world_b);
      def.collideConnected = j.collide_connected_;
      // Box2D keeps the slot's address, so the slot must not move while the joint exists.
      def.userData.pointer = reinterpret_cast<std::uintptr_t>(&s);
      if (j.kind() == JointKind::Distance) {
        const auto& d = static_cast<const DistanceJoint&>(j);
        if (!d.auto_distance_) def.length = d.distance_;
        // Equal limits make a rod, a minimum of 0 makes a rope. With anchors 3 apart, distance 2
        // and auto off, the length is 2: the rod holds exactly 2, the rope allows anything up to
        // 2.
        def.minLength = d.max_distance_only_ ? 0.f : def.length;
        def.maxLength = def.length;
      } else {
        const auto& sp = static_cast<const SpringJoint&>(j);
        if (!sp.auto_distance_) def.length = sp.distance_;
        def.minLength = def.maxLength = def.length;
      }
      s.b2 = b2->CreateJoint(&def);
      // The definition above describes a rigid rod; this loosens it if the frequency is above 0.
      // It needs s.b2, so it follows CreateJoint().
      if (j.kind() == JointKind::Spring) update_spring(s);
      break;
    }
    case JointKind::Hinge: {
      const auto& h = static_cast<const HingeJoint&>(j);
      b2RevoluteJointDef def;
      def.bodyA = a;
      def.bodyB = b;
      def.localAnchorA = a->GetLocalPoint(world_a);
      def.localAnchorB = b->GetLocalPoint(world_b);
      // Makes the present pose angle 0, from which the limits count. With the body at 30 degrees
      // and the partner at 10 the reference is 20; turning the body to 50 then gives an angle of
      // 20. A joint made anew starts from 0 again.
      def.referenceAngle = b->GetAngle() - a->GetAngle();
      def.enableLimit = h.use_limits_;
      def.lowerAngle = h.lower_angle_ * kDegToRad;
      def.upperAngle = h.upper_angle_ * kDegToRad;
      def.enableMotor = h.use_motor_;
      def.motorSpeed = h.motor_speed_ * kDegToRad;
      def.maxMotorTorque = h.max_motor_torque_;
      def.collideConnected = j.collide_connected_;
      def.userData.pointer = reinterpret_cast<std::uintptr_t>(&s);
      s.b2 = b2->CreateJoint(&def);
      break;
    }
  }
  // Creating a joint wakes nobody in Box2D, so a sleeping body would not feel it.
  s.own->SetAwake(true);
  everything_changed();  // pairs of the two bodies may now be Box2D's no longer
}

void PhysicsImpl::update_spring(JointSlot& s) {
  // Does nothing before the Box2D joint exists; make_joint() calls here again once it does.
  if (!s.b2 || s.joint->kind() != JointKind::Spring) return;
  const auto& sp = static_cast<const SpringJoint&>(*s.joint);
  auto* d = static_cast<b2DistanceJoint*>(s.b2);
  if (sp.frequency_ > 0.f) {
    float stiffness = 0, damping = 0;
    // Turns hertz and damping ratio into Box2D's units using the two bodies' masses, so the result
    // is only right for the masses of this moment. For a body of mass 1 on a static partner, 2 Hz
    // at ratio 0.5 gives a stiffness of about 158 and a damping of about 12.6.
    b2LinearStiffness(stiffness, damping, sp.frequency_, sp.damping_, s.partner, s.own);
    // Box2D applies the stiffness only while the minimum is below the maximum, so the limits are
    // opened wide.
    d->SetMinLength(0.f);
    d->SetMaxLength(FLT_MAX);
    d->SetStiffness(stiffness);
    d->SetDamping(damping);
  } else {  // a rigid rod at the rest length
    d->SetStiffness(0.f);
    d->SetDamping(0.f);
    // GetLength() is the rest length, not the present gap, so a stretched spring is pulled back to
    // it. Equal limits make Box2D treat the joint as rigid.
    d->SetMinLength(d->GetLength());
    d->SetMaxLength(d->GetLength());
  }
  s.own->SetAwake(true);
}

}  // namespace physics_detail
}  // namespace gf
