// Engine-internal: the Box2D side of the physics layer. Only the physics .cpp files include this
// header; nothing that game code includes may.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/physics_settings.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/shape.hpp"

namespace gf::physics_detail {

// Where an object stands in the world, as a body sees it: its world position and rotation.
// Compared exactly: the same object state always gives the same numbers.
struct Pose {
  Vec2 position;
  float degrees = 0.f;
  bool operator==(const Pose& o) const {
    return position.x == o.position.x && position.y == o.position.y && degrees == o.degrees;
  }
};

inline Pose pose_of(const Object& o, const Affine& world) {
  return {{world.tx, world.ty}, o.rotation()};
}

inline b2Vec2 to_b2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 from_b2(const b2Vec2& v) {
  return {v.x, v.y};
}

struct BodySlot {
  PhysicsImpl* impl = nullptr;
  Body* body = nullptr;
  b2Body* b2 = nullptr;  // null while the component is not live
  Pose synced;           // the object's pose when we last wrote it or moved the body to it
  Affine world;          // the object's world matrix at step `world_step`
  std::uint64_t world_step = 0;
  b2Vec2 before_position{0, 0};
  float before_angle = 0.f;
  Vec2 frozen;  // the coordinates the freeze flags hold
  // Holds a dynamic body's frozen coordinates within the step, so that contacts meet an
  // immovable axis; whatever drift is left is put back after the step.
  b2Joint* freeze = nullptr;
  bool mass_dirty = false;
  bool warned = false;
  bool carried = false;  // moved along by the body it rides in this step
  b2Vec2 carry{0, 0};    // the carrier's velocity at the rider, lent for the step
};

struct ShapeSlot {
  PhysicsImpl* impl = nullptr;
  Shape* shape = nullptr;
  std::uint64_t serial = 0;  // unique per registration; orders pairs and query results
  bool queued = false;       // in the list the next flush builds
  bool dirty = true;         // its outline changed: build it anew
  BodySlot* owner = nullptr;
  b2Body* own_body = nullptr;  // the static body of a shape that belongs to no body
  Pose own_synced;
  std::array<b2Fixture*, 3> fixtures{};
  int fixture_count = 0;
  Affine built;  // shape space to body space, as the fixtures were made
  Affine seen;   // the object's world matrix and the body's pose when `built` was last checked
  Pose seen_pose;
  int layer = 0;
  bool built_trigger = false;
  bool warned = false;
};

struct JointSlot {
  PhysicsImpl* impl = nullptr;
  Joint* joint = nullptr;
  b2Joint* b2 = nullptr;
  b2Body* partner = nullptr;  // as made: bodyA (the partner or the ground)
  b2Body* own = nullptr;      // as made: bodyB
  bool dirty = true;
};

inline ShapeSlot* slot_of(b2Fixture* f) {
  return reinterpret_cast<ShapeSlot*>(f->GetUserData().pointer);
}

// One overlap or contact between two shapes, a before b by serial.
struct Pair {
  std::uint64_t sa = 0, sb = 0;
  Shape* a = nullptr;
  Shape* b = nullptr;
  Vec2 point, normal;            // contacts, as they touched first: normal from a towards b
  b2Contact* contact = nullptr;  // contacts, during the step's detection only
  bool flipped = false;          // the contact's fixture A is shape b
  bool entered_a = false, entered_b = false;
  bool before(const Pair& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
  bool same(const Pair& o) const { return sa == o.sa && sb == o.sb; }
};

enum class Report : std::uint8_t { Enter, Stay, Leave };

struct PairSet {
  bool contacts = false;
  std::vector<Pair> live;   // as of the last detection, sorted
  std::vector<Pair> found;  // this step's detection
  std::vector<Pair> next;
  std::vector<Pair> ended;
};

// Parts of a shape's outline in body space: a polygon and up to two circles (a capsule uses all).
struct Outline {
  int count = 0;
  b2PolygonShape polygon;
  b2CircleShape circles[2];
  const b2Shape* parts[3] = {nullptr, nullptr, nullptr};
};
// Builds the outline of `shape` under `m` (shape space to body space). False when it is too
// small or flat to collide, or a polygon has more than 8 corners.
bool make_outline(const Shape& shape, const Affine& m, Outline& out);

class PhysicsImpl final : public b2ContactFilter {
 public:
  PhysicsImpl(World& world, PhysicsSettings settings);
  ~PhysicsImpl() override;

  World& world;
  PhysicsSettings settings;
  std::unique_ptr<b2World> b2;
  b2Body* ground = nullptr;  // the partner of joints held to a world point

  // ---- registration, from the components' moments
  void add_body(Body& body);
  void start_body(BodySlot& s);
  void stop_body(BodySlot& s);
  void remove_body(BodySlot& s);
  void add_shape(Shape& shape);
  void remove_shape(ShapeSlot& s);
  void add_joint(Joint& joint);
  void remove_joint(JointSlot& s);
  // Takes in the live components of a tree (a physics world made after the scene).
  void adopt(Object& root);
  // Forgets everything (scene unload, destruction); the components' slots go null.
  void reset();

  // ---- changes from the components
  void shape_changed(ShapeSlot& s);
  void joint_changed(JointSlot& s) {
    s.dirty = true;
    joints_dirty_ = true;
  }
  void apply_mass(BodySlot& s);
  void apply_material(BodySlot& s);
  void update_freeze(BodySlot& s);
  void update_spring(JointSlot& s);
  BodySlot* owner_of(const Object& o) const;

  // ---- stepping and queries
  void flush();  // builds what was switched on or changed since the last step
  void step(float dt);
  std::optional<RayHit> raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
  std::size_t overlap_circle(Vec2 center, float radius, LayerMask mask, std::vector<Shape*>* all,
                             Shape** first);

  std::size_t body_count() const { return bodies_.size(); }
  std::size_t shape_count() const { return shapes_.size(); }
  std::size_t trigger_pairs() const { return triggers_.live.size(); }
  std::size_t contact_pairs() const { return contacts_.live.size(); }

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  void make_world();
  void queue(ShapeSlot& s);
  static bool present(const Shape* s, std::uint64_t serial);
  void move_body(b2Body* body, const Pose& p);
  void sync_body(BodySlot& s);
  void sync_shape(ShapeSlot& s);
  void rebuild(ShapeSlot& s, b2Body* target, const Affine& m);
  void drop_fixtures(ShapeSlot& s);
  void sync_joint(JointSlot& s);
  void make_joint(JointSlot& s);  // joint.cpp
  void drop_joint(JointSlot& s);
  void before_step();
  void carry_riders();
  void keep_upright(BodySlot& s);
  void after_step();
  void detect();
  void merge(PairSet& set);
  void dispatch(PairSet& set);
  void deliver(Shape& to, Shape& other, bool contacts, Report report, const Pair& p, bool to_a);
  void leave(const Pair& p, bool contacts);
  void drain_leaves();
  Pair* find(PairSet& set, std::uint64_t sa, std::uint64_t sb);

  std::vector<std::unique_ptr<BodySlot>> bodies_;
  std::unordered_map<const Object*, BodySlot*> body_of_;
  std::vector<std::unique_ptr<ShapeSlot>> shapes_;
  std::vector<ShapeSlot*> pending_;
  std::vector<std::unique_ptr<JointSlot>> joints_;
  bool joints_dirty_ = false;
  std::uint64_t next_serial_ = 1;
  std::uint64_t steps_ = 0;
  std::uint64_t resets_ = 0;
  std::uint64_t edits_ = 0;  // changes of the live pairs outside merge()
  PairSet triggers_, contacts_;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> keys_;
  // Leaves of shapes switched off while reports are being delivered wait for the report in
  // hand to reach every component first.
  int dispatching_ = 0;
  bool draining_ = false;
  std::vector<std::pair<Pair, bool>> deferred_;
  std::vector<ShapeSlot*> query_hits_;
};

}  // namespace gf::physics_detail
