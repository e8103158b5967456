// The physics world: steps the bodies, shapes and joints of one World at the fixed physics step,
// keeps them and their objects in place, reports trigger areas and contacts, and answers ray
// casts and overlap tests.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_settings.hpp"

namespace gf {

class Shape;
class Registry;

namespace physics_detail {
class PhysicsImpl;
}

// Every layer but 2, which scenes use for shapes that rays and probes must not see.
inline constexpr LayerMask kDefaultRayLayers{~(1u << 2)};

struct RayHit {
  Shape* shape = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0.f;
};

// Made for a World, it hooks itself in as a system and as the world's PhysicsWorld service, and
// takes in the bodies, shapes and joints already live there:
//
//   gf::World world;
//   gf::PhysicsWorld physics(world, settings);
//
// It must be destroyed before its World. A scene load clears it; the new scene's bodies come in
// as they are switched on.
//
// Each physics step (after the components' own physics steps): objects that were moved by
// writing their position or rotation, or that ride a moving parent, carry their bodies and
// shapes along; the simulation advances 0.02 s; dynamic and kinematic bodies that moved write
// their place back to their objects; then trigger and contact reports are delivered. Reports are
// delivered outside the simulation, so a report may remove, clone and switch objects freely; a
// leave it causes is delivered once the report in hand has reached every component.
//
// Queries see shapes where the last physics step left them, plus those switched on since.
class PhysicsWorld final : public System {
 public:
  explicit PhysicsWorld(World& world, PhysicsSettings settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  World& world() const;
  const PhysicsSettings& settings() const;
  Vec2 gravity() const;
  void set_gravity(Vec2 gravity);
  bool layers_collide(int a, int b) const;
  void set_layers_collide(int a, int b, bool collide);

  // The first shape on a layer of `mask` the ray meets within `distance`; shapes that contain
  // the origin are not seen. Solid shapes and trigger areas alike.
  std::optional<RayHit> raycast(Vec2 origin, Vec2 direction, float distance,
                                LayerMask mask = kDefaultRayLayers);
  // A shape on a layer of `mask` that overlaps the circle (the one switched on first), or null.
  Shape* overlap_circle(Vec2 center, float radius, LayerMask mask = kDefaultRayLayers);
  // Appends every such shape, in the order they were switched on; returns how many.
  std::size_t overlap_circle_all(Vec2 center, float radius, std::vector<Shape*>& out,
                                 LayerMask mask = kDefaultRayLayers);

  // Counts, for tests and benchmarks.
  std::size_t body_count() const;
  std::size_t shape_count() const;
  std::size_t trigger_pair_count() const;
  std::size_t contact_pair_count() const;

  void on_physics_step(World& world, double step) override;
  void on_scene_unload(World& world) override;

 private:
  friend class Body;
  friend class Shape;
  friend class Joint;
  // The world's physics, or null when it has none.
  static physics_detail::PhysicsImpl* impl_of(World& world);
  std::unique_ptr<physics_detail::PhysicsImpl> impl_;
};

// Registers Body, BoxShape, CircleShape, CapsuleShape, PolygonShape, DistanceJoint, HingeJoint
// and SpringJoint (called once from the engine's type registration).
void register_physics_types(Registry& registry);

}  // namespace gf
