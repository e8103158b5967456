// Shapes: the solid outlines bodies collide with, and the trigger areas that tell the game when
// the player, a key or a platform comes in, stays and goes.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/name.hpp"
#include "engine/core/registry.hpp"  // describe_common is a template

namespace gf {

class Body;

namespace physics_detail {
struct ShapeSlot;
class PhysicsImpl;
}  // namespace physics_detail

enum class ShapeKind : std::uint8_t { Box, Circle, Capsule, Polygon };

// The common part of every shape. Scene fields: "offset" (object-local centre), "is_trigger",
// "untagged" (the shape answers no tag, whatever its object's: the hero's body capsule, on the
// object tagged "Player", is not what hazards and pickups take for the hero; its hurt box is).
//
// A shape belongs to the body on its object, else to the nearest body up its parents; with none
// it stands as static level geometry. It follows its object's transform (position, rotation,
// scale, a negative x scale mirroring it) at every physics step. Switching the component or its
// object off takes it out of the simulation at once.
//
// A solid shape collides with other solid shapes on layers that collide (data/physics.json); its
// object's components get on_collision_enter / on_collision_leave. A trigger area collides with
// nothing; it reports enter, stay (every physics step the overlap lasts, the first one included)
// and leave, also against other trigger areas and on layers that collide only. Reports go to both
// sides: each live (enabled, active) component of each shape's own object hears of the other
// shape. A pair reports only when at least one side belongs to a dynamic or kinematic body, so
// level geometry never reports to level geometry. A leave comes when the overlap ends, or at once
// when either shape or its object is switched off or removed; the components of an object that
// is switched off hear nothing more.
class Shape : public Component {
 public:
  ShapeKind kind() const { return kind_; }
  bool is_trigger() const { return is_trigger_; }
  void set_trigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void set_offset(Vec2 offset);

  // Its object's tag, or none when the shape is untagged. Trigger reports should test this one.
  Name tag() const;
  void set_untagged(bool untagged) { untagged_ = untagged; }
  int layer() const;
  // The body it belongs to; null for a shape standing on its own.
  Body* body() const;
  // True while it takes part in the simulation (it may wait for its body to be switched on).
  bool simulated() const;

  void on_enable() override;
  void on_disable() override;
  void on_remove() override;

 protected:
  explicit Shape(ShapeKind kind) : kind_(kind) {}
  template <class T>
  static void describe_common(TypeBuilder<T>& t) {
    t.template field<&Shape::offset_>("offset", Range::world())
        .template field<&Shape::is_trigger_>("is_trigger")
        .template field<&Shape::untagged_>("untagged");
  }
  // Subclasses call this when their outline changes.
  void outline_changed();

  Vec2 offset_;
  bool is_trigger_ = false;
  bool untagged_ = false;

 private:
  friend class physics_detail::PhysicsImpl;
  ShapeKind kind_;
  physics_detail::ShapeSlot* slot_ = nullptr;
};

// Scene field "size" (width, height).
class BoxShape : public Shape {
 public:
  BoxShape() : Shape(ShapeKind::Box) {}
  static void describe(TypeBuilder<BoxShape>& t);
  Vec2 size() const { return size_; }
  void set_size(Vec2 size);

 private:
  Vec2 size_{1.f, 1.f};
};

// Scene field "radius". Under a non-uniform scale the larger axis scale applies.
class CircleShape : public Shape {
 public:
  CircleShape() : Shape(ShapeKind::Circle) {}
  static void describe(TypeBuilder<CircleShape>& t);
  float radius() const { return radius_; }
  void set_radius(float radius);

 private:
  float radius_ = 0.5f;
};

// A box with round ends. Scene fields "size" (width, height) and "horizontal" (round ends left
// and right instead of top and bottom). A capsule no longer than it is wide is a circle.
class CapsuleShape : public Shape {
 public:
  CapsuleShape() : Shape(ShapeKind::Capsule) {}
  static void describe(TypeBuilder<CapsuleShape>& t);
  Vec2 size() const { return size_; }
  void set_size(Vec2 size);
  bool horizontal() const { return horizontal_; }
  void set_horizontal(bool horizontal);

 private:
  Vec2 size_{0.5f, 1.f};
  bool horizontal_ = false;
};

// Scene field "points": 3 to 8 object-local points; the shape is their convex outline.
class PolygonShape : public Shape {
 public:
  PolygonShape() : Shape(ShapeKind::Polygon) {}
  static void describe(TypeBuilder<PolygonShape>& t);
  const std::vector<Vec2>& points() const { return points_; }
  void set_points(std::vector<Vec2> points);

 private:
  std::vector<Vec2> points_;
};

// A solid contact, as told to one side: the other shape, where they touch and the contact normal
// pointing from the other shape towards this side.
struct Collision {
  Shape* other = nullptr;
  Vec2 point;
  Vec2 normal;
  Shape& other_shape() const { return *other; }
  Object& other_object() const;
};

}  // namespace gf
