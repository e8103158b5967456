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

// An object's own transform values and parent, to tell without any matrix work that nothing
// changed since the last look. Compared exactly.
struct Locals {
  const Object* parent = nullptr;
  Vec2 position, scale;
  float rotation = 0.f;
  bool valid = false;
  bool same(const Object& o) const {
    const Vec2 p = o.local_position(), sc = o.local_scale();
    return valid && o.parent() == parent && p.x == position.x && p.y == position.y &&
           o.local_rotation() == rotation && sc.x == scale.x && sc.y == scale.y;
  }
  void take(const Object& o) {
    position = o.local_position();
    scale = o.local_scale();
    rotation = o.local_rotation();
    parent = o.parent();
    valid = true;
  }
};

// Slots put what every step reads first, so that a look at one touches few cache lines.
struct alignas(64) BodySlot {
  // ---- read by every pass over the bodies
  // The last step whose detection must look again at the shapes on it: the body moved (in the
  // step, or by its object), or its type changed.
  std::uint64_t moved_step = 0;
  // Counts the changes that may move its shapes on it: `world` and `synced` written from outside
  // the step, or for an object under a parent.
  std::uint64_t world_version = 1;
  std::uint64_t world_step = 0;
  b2Body* b2 = nullptr;      // null while the component is not live
  Object* object = nullptr;  // the body's object
  // The component's kind and freeze flags, kept here so that the step's passes over every body
  // need not read the component.
  b2BodyType type = b2_staticBody;
  bool freeze_x = false, freeze_y = false, freeze_rotation = false;
  bool child = false;  // its object has a parent, as of this step's start
  bool due = true;     // its object was written (or it started): the next step looks again
  // Box2D's pose of the body as we last set or read it: only a step moves a body otherwise.
  b2Vec2 known_position{0, 0};
  float known_angle = 0.f;
  // The step moved a root object with its body: `world` is made from `root_seen` when asked for.
  bool world_due = false;
  bool carried = false;  // moved along by the body it rides in this step
  // ---- read and written around the step by the bodies that move
  Pose synced;       // the object's pose when we last wrote it or moved the body to it
  Locals root_seen;  // a root object's values when `world` was made from them
  // ---- the rest
  Body* body = nullptr;
  Affine world;        // the object's world matrix at step `world_step`, unless `world_due`
  Vec2 frozen;         // the coordinates the freeze flags hold
  b2Vec2 carry{0, 0};  // the carrier's velocity at the rider, lent for the step
  // Holds a dynamic body's frozen coordinates within the step, so that contacts meet an
  // immovable axis; whatever drift is left is put back after the step.
  b2Joint* freeze = nullptr;
  PhysicsImpl* impl = nullptr;
  bool mass_dirty = false;
  bool warned = false;
};

struct alignas(64) ShapeSlot {
  // ---- read by every step's look at every shape
  BodySlot* owner = nullptr;
  Object* object = nullptr;            // the shape's object, for the reports
  std::uint64_t owner_generation = 0;  // the bodies' generation `owner` was found in
  std::uint64_t seen_version = 0;      // the owner's world_version when `seen` was last checked
  std::uint64_t built_step = 0;      // the last step its fixtures were made, dropped or refiltered
  std::uint64_t own_moved_step = 0;  // the last step its own static body was moved
  int layer = 0;
  int fixture_count = 0;
  bool dirty = true;    // its outline changed: build it anew
  bool queued = false;  // in the list the next flush builds
  bool due = true;      // its object was written (or it is new): the next step looks again
  bool built_trigger = false;
  std::uint8_t listener_moments = 0;  // the moments its object's components use
  bool warned = false;
  // ---- read by the reports
  std::uint64_t serial = 0;          // unique per registration; orders pairs and query results
  std::uint64_t listeners_seen = 0;  // the world's component additions `listener_moments` saw
  // The components of its object that use a report moment, in order, as of `listened_size`
  // components; -1 when there are too many to keep here.
  std::array<Component*, 4> listeners{};
  std::size_t listened_size = 0;
  int listener_count = -1;
  // Where the live trigger pairs of which it is the first side begin, as of the indexing
  // `trigger_indexed` of the pairs.
  std::uint64_t trigger_indexed = 0;
  std::size_t first_trigger = 0;
  // ---- a shape that belongs to no body
  b2Body* own_body = nullptr;  // the static body of a shape that belongs to no body
  Locals root_seen;            // a root object without a body: its values when `seen` was made
  std::array<b2Fixture*, 3> fixtures{};
  // ---- the rest
  ShapeSlot* next_on_object = nullptr;  // the object's next shape, in the list `shapes_of_` begins
  PhysicsImpl* impl = nullptr;
  Shape* shape = nullptr;
  Locals local_seen;  // a child of its body's root object: its values when `local` was made
  Affine local;
  Pose own_synced;
  // A trigger area on a body that is not dynamic: its fixtures in the outside-trigger tree.
  std::array<int, 3> outside_proxies{-1, -1, -1};
  Affine built;  // shape space to body space, as the fixtures were made
  Affine seen;   // the object's world matrix and the body's pose when `built` was last checked
  Pose seen_pose;
};

struct JointSlot {
  PhysicsImpl* impl = nullptr;
  Joint* joint = nullptr;
  b2Joint* b2 = nullptr;
  b2Body* partner = nullptr;  // as made: bodyA (the partner or the ground)
  b2Body* own = nullptr;      // as made: bodyB
  bool dirty = true;
};

// Slots of one kind, made in chunks: the step's passes over them walk memory in order. A slot
// given back is cleared and made again before a new chunk is opened.
template <class T>
class SlotPool {
 public:
  T* make() {
    if (free_.empty()) {
      chunks_.push_back(std::make_unique<T[]>(kChunk));
      for (std::size_t i = kChunk; i-- > 0;)
        free_.push_back(&chunks_.back()[i]);
    }
    T* t = free_.back();
    free_.pop_back();
    return t;
  }
  void give_back(T* t) {
    *t = T{};
    free_.push_back(t);
  }
  void clear() {
    chunks_.clear();
    free_.clear();
  }

 private:
  static constexpr std::size_t kChunk = 64;
  std::vector<std::unique_ptr<T[]>> chunks_;
  std::vector<T*> free_;
};

inline ShapeSlot* slot_of(b2Fixture* f) {
  return reinterpret_cast<ShapeSlot*>(f->GetUserData().pointer);
}

// One overlap or contact between two shapes, a before b by serial.
struct Pair {
  std::uint64_t sa = 0, sb = 0;
  Shape* a = nullptr;
  Shape* b = nullptr;
  ShapeSlot* slot_a = nullptr;
  ShapeSlot* slot_b = nullptr;
  Vec2 point, normal;  // contacts, as they touched first: normal from a towards b
  int touching = 0;    // contacts: how many Box2D contacts of the two touch
  bool entered_a = false, entered_b = false;
  std::uint64_t confirmed = 0;  // trigger areas: the last step whose look found it touching
  bool before(const Pair& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
  bool same(const Pair& o) const { return sa == o.sa && sb == o.sb; }
};

// A trigger pair found touching by this step's look, a before b by serial.
struct Candidate {
  std::uint64_t sa = 0, sb = 0;
  ShapeSlot* a = nullptr;
  ShapeSlot* b = nullptr;
  bool before(const Candidate& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
  bool after(const Pair& p) const { return sa != p.sa ? sa > p.sa : sb > p.sb; }
};

enum class Report : std::uint8_t { Enter, Stay, Leave };

struct PairSet {
  bool contacts = false;
  bool unentered = false;             // some live pair has a side that has not heard its enter yet
  std::vector<Pair> live;             // as of the last detection, sorted
  std::vector<Candidate> candidates;  // trigger pairs this step's look found touching
  std::vector<Candidate> fresh;       // those of them that are not live yet
  // Trigger areas: counts the indexings of `live` (see ShapeSlot::first_trigger); stale once
  // pairs were taken out since.
  std::uint64_t indexed = 1;
  bool index_stale = false;
  std::vector<Pair> found;  // contacts: pairs that began touching
  std::vector<Pair> next;
  std::vector<Pair> ended;
};

// A solid contact that began or ended touching, as Box2D told it; applied after the step.
struct ContactEvent {
  ShapeSlot* a = nullptr;  // a before b by serial
  ShapeSlot* b = nullptr;
  int delta = 0;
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

class PhysicsImpl final : public b2ContactFilter, public b2ContactListener {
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
  // Every pair is looked at again by the next detection (layer table, joints).
  void everything_changed() { all_changed_ = stamp(); }
  // The body's shapes are looked at again by the next detection (its type changed).
  void body_changed(BodySlot& s) { s.moved_step = stamp(); }
  void apply_mass(BodySlot& s);
  void apply_material(BodySlot& s);
  void update_freeze(BodySlot& s);
  // Copies the component's kind and freeze flags into its slot.
  void take_flags(BodySlot& s);
  void update_spring(JointSlot& s);
  BodySlot* owner_of(const Object& o) const;
  // owner_of, answered from the slot while no body came or went and the object kept its place
  // under it.
  BodySlot* owner_for(ShapeSlot& s, const Object& o) const;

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
  void BeginContact(b2Contact* c) override { note_contact(c, 1); }
  void EndContact(b2Contact* c) override { note_contact(c, -1); }

 private:
  void make_world();
  void queue(ShapeSlot& s);
  void move_body(b2Body* body, const Pose& p);
  void sync_body(BodySlot& s);
  void take_world(BodySlot& s, const Object& o);
  const Affine& world_of(BodySlot& s);
  void sync_shape(ShapeSlot& s);
  // The common cases within a step, told from the slots alone: nothing changed since the last
  // look, so sync_body() or sync_shape() would have nothing to do.
  bool body_kept(BodySlot& s) {
    if (!s.root_seen.same(*s.object)) return false;  // a root object as we left it
    s.child = false;
    s.world_step = steps_;
    return true;
  }
  // Whether nothing that sync_shape() reads changed, when neither the shape's object nor one
  // above it was written since its last look: told without reading the object.
  bool shape_unchanged(const ShapeSlot& s) const {
    if (s.dirty || s.owner_generation != bodies_generation_ || s.fixture_count == 0) return false;
    if (!s.owner) return s.own_body && s.root_seen.valid;
    const BodySlot& b = *s.owner;
    if (!b.b2 || b.world_step != steps_ || s.seen_version != b.world_version) return false;
    return b.object == s.object ||
           (!b.child && s.local_seen.valid && s.local_seen.parent == b.object);
  }
  bool shape_kept(const ShapeSlot& s) const {
    if (s.dirty || s.owner_generation != bodies_generation_ || s.fixture_count == 0 ||
        s.object->layer() != s.layer)
      return false;
    if (s.owner)
      return s.owner->object == s.object && s.owner->b2 && s.owner->world_step == steps_ &&
             s.seen_version == s.owner->world_version;
    return s.own_body && s.root_seen.same(*s.object);
  }
  void rebuild(ShapeSlot& s, b2Body* target, const Affine& m);
  void drop_fixtures(ShapeSlot& s);
  void sync_joint(JointSlot& s);
  void make_joint(JointSlot& s);  // joint.cpp
  void drop_joint(JointSlot& s);
  void before_step();
  void carry_riders();
  void keep_upright(BodySlot& s);
  void after_step();
  // The step whose detection sees a change made now.
  std::uint64_t stamp() const { return detected_ ? steps_ + 1 : steps_; }
  bool changed(const ShapeSlot& s) const {
    return s.built_step == steps_ || all_changed_ == steps_ ||
           (s.owner ? s.owner->moved_step == steps_ : s.own_moved_step == steps_);
  }
  void note_contact(b2Contact* c, int delta);
  void look_at(b2Contact* c);
  void detect();
  void detect_outside_contacts();
  void drop_outside_proxies(ShapeSlot& s);
  void merge_triggers();
  void index_triggers();
  Pair* live_trigger(const Candidate& c);
  void merge_contacts();
  void dispatch(PairSet& set);
  std::uint8_t listener_moments(ShapeSlot& s) {
    if (s.listeners_seen != world.components_added()) take_listeners(s);
    return s.listener_moments;
  }
  void take_listeners(ShapeSlot& s);
  // `normal` points from `other` towards `to` (contacts only).
  // `slot` is `to`'s, or null once it is gone.
  void deliver(Shape& to, ShapeSlot* slot, Shape& other, bool contacts, Report report, Vec2 point,
               Vec2 normal);
  // A stay to the listeners of a live slot on an active object.
  void tell_stay(ShapeSlot& slot, Shape& other);
  void leave(const Pair& p, bool contacts);
  void drain_leaves();
  Pair* find(PairSet& set, std::uint64_t sa, std::uint64_t sb);

  SlotPool<BodySlot> body_pool_;
  SlotPool<ShapeSlot> shape_pool_;
  std::vector<BodySlot*> bodies_;
  std::unordered_map<const Object*, BodySlot*> body_of_;
  std::unordered_map<const Object*, ShapeSlot*> shapes_of_;
  std::vector<Object*> touched_;  // this step's share of the world's touched objects
  void take_touched();
  void make_due(const Object& o);
  std::uint64_t bodies_generation_ = 1;  // counts bodies registered and removed
  bool mass_dirty_ = false;              // some body's mass_dirty is set
  std::vector<ShapeSlot*> shapes_;
  std::vector<ShapeSlot*> pending_;
  std::vector<std::unique_ptr<JointSlot>> joints_;
  bool joints_dirty_ = false;
  std::uint64_t next_serial_ = 1;
  std::uint64_t steps_ = 0;
  std::uint64_t resets_ = 0;
  std::uint64_t edits_ = 0;  // changes of the live pairs outside merge()
  PairSet triggers_, contacts_;
  std::vector<ContactEvent> events_;
  bool muted_ = false;             // contact events of a shape being removed are not wanted
  bool detected_ = true;           // the current step's detection is done
  std::uint64_t all_changed_ = 0;  // a step at which every shape counts as changed
  bool any_kinematic_ = false;     // as of the current step
  bool any_child_ = false;         // some body's object has a parent, as of the current step
  bool any_carried_ = false;
  bool any_frozen_ = false;  // some moving body holds an axis, as of the current step
  bool any_blocking_joint_ = false;
  // Trigger areas on bodies that are not dynamic, for the solid shapes of kinematic bodies to
  // look for: Box2D pairs neither.
  std::unique_ptr<b2DynamicTree> outside_triggers_ = std::make_unique<b2DynamicTree>();
  bool outside_filled_ = false;
  std::vector<ShapeSlot*> changed_;  // this step's changed shapes, for the detection
  // Leaves of shapes switched off while reports are being delivered wait for the report in
  // hand to reach every component first.
  int dispatching_ = 0;
  bool draining_ = false;
  std::vector<std::pair<Pair, bool>> deferred_;
  std::vector<ShapeSlot*> query_hits_;
};

}  // namespace gf::physics_detail
