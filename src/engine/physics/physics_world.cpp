#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/physics_internal.hpp"

namespace gf {

using physics_detail::PhysicsImpl;

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld(World& world, PhysicsSettings settings)
    : impl_(std::make_unique<PhysicsImpl>(world, std::move(settings))) {
  world.add_system(*this);
  world.set_service<PhysicsWorld>(this);
  for (Object* root : world.roots())
    impl_->adopt(*root);
}

PhysicsWorld::~PhysicsWorld() {
  World& w = impl_->world;
  // Clears the slot pointers held by the components before the slots are freed with impl_.
  impl_->reset();
  w.remove_system(*this);
  // Another PhysicsWorld may have taken the service since; only our own entry is cleared.
  if (w.service<PhysicsWorld>() == this) w.set_service<PhysicsWorld>(nullptr);
}

PhysicsImpl* PhysicsWorld::impl_of(World& world) {
  PhysicsWorld* p = world.service<PhysicsWorld>();
  return p ? p->impl_.get() : nullptr;
}

World& PhysicsWorld::world() const {
  return impl_->world;
}
const PhysicsSettings& PhysicsWorld::settings() const {
  return impl_->settings;
}
Vec2 PhysicsWorld::gravity() const {
  return impl_->settings.gravity;
}

void PhysicsWorld::set_gravity(Vec2 gravity) {
  // Kept in the settings too, because make_world() reads it there: the value outlives a reset().
  impl_->settings.gravity = gravity;
  impl_->b2->SetGravity(physics_detail::to_b2(gravity));
  // Box2D does not apply gravity to sleeping bodies, so one at rest would ignore the change until
  // something woke it.
  for (b2Body* body = impl_->b2->GetBodyList(); body; body = body->GetNext())
    body->SetAwake(true);
}

bool PhysicsWorld::layers_collide(int a, int b) const {
  return impl_->settings.layers_collide(a, b);
}

void PhysicsWorld::set_layers_collide(int a, int b, bool collide) {
  impl_->settings.set_layers_collide(a, b, collide);
  // Existing contacts and broad-phase pairs are filtered again on the next step.
  for (b2Body* body = impl_->b2->GetBodyList(); body; body = body->GetNext())
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
      f->Refilter();
  impl_->everything_changed();
}

std::optional<RayHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance,
                                            LayerMask mask) {
  return impl_->raycast(origin, direction, distance, mask);
}

Shape* PhysicsWorld::overlap_circle(Vec2 center, float radius, LayerMask mask) {
  Shape* first = nullptr;
  // Gives the hit that was registered first, or null when nothing is in reach.
  impl_->overlap_circle(center, radius, mask, nullptr, &first);
  return first;
}

std::size_t PhysicsWorld::overlap_circle_all(Vec2 center, float radius, std::vector<Shape*>& out,
                                             LayerMask mask) {
  return impl_->overlap_circle(center, radius, mask, &out, nullptr);
}

std::size_t PhysicsWorld::body_count() const {
  return impl_->body_count();
}
std::size_t PhysicsWorld::shape_count() const {
  return impl_->shape_count();
}
std::size_t PhysicsWorld::trigger_pair_count() const {
  return impl_->trigger_pairs();
}
std::size_t PhysicsWorld::contact_pair_count() const {
  return impl_->contact_pairs();
}

void PhysicsWorld::on_physics_step(World&, double step) {
  impl_->step(static_cast<float>(step));
}

void PhysicsWorld::on_scene_unload(World&) {
  // Leaves an empty but working Box2D world with the current settings, ready for the next scene.
  impl_->reset();
}

namespace physics_detail {

namespace {

// Solver passes per step: more make stacks and joints stiffer and cost more time.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Local moves of a shape smaller than this (a tenth of a millimetre) are not worth rebuilding
// it for; they add up until they are.
constexpr float kShapeSlack = 1e-4f;

// A pose has no scale, so scale stays in the product with an object's matrix. For an unrotated
// object at (5, 0) with scale 2, rigid_inverse(pose) * matrix keeps the scale 2 and has no
// translation.
Affine rigid_inverse(const Pose& p) {
  return Affine::trs(p.position, p.degrees, {1, 1}).inverse();
}

bool operator==(const Affine& a, const Affine& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool close(const Affine& a, const Affine& b) {
  return std::abs(a.a - b.a) <= kShapeSlack && std::abs(a.b - b.b) <= kShapeSlack &&
         std::abs(a.c - b.c) <= kShapeSlack && std::abs(a.d - b.d) <= kShapeSlack &&
         std::abs(a.tx - b.tx) <= kShapeSlack && std::abs(a.ty - b.ty) <= kShapeSlack;
}

b2BodyType b2_type(BodyType t) {
  switch (t) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

void wake_partners(b2Body* body) {
  // Trigger areas never wake what they overlap: a sleeping body stays as it would without them.
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
    if (!e->contact->GetFixtureA()->IsSensor() && !e->contact->GetFixtureB()->IsSensor())
      e->other->SetAwake(true);
}

std::string object_label(const Component& c) {
  return c.type().name + " on '" + c.object().name() + "'";
}

}  // namespace

PhysicsImpl::PhysicsImpl(World& w, PhysicsSettings s) : world(w), settings(std::move(s)) {
  contacts_.contacts = true;
  make_world();
  world.watch_touches(true);
}

PhysicsImpl::~PhysicsImpl() {
  world.watch_touches(false);
}

void PhysicsImpl::make_world() {
  b2 = std::make_unique<b2World>(to_b2(settings.gravity));
  b2->SetContactFilter(this);
  b2->SetContactListener(this);
  b2->SetAllowSleeping(true);
  b2BodyDef def;
  ground = b2->CreateBody(&def);
}

void PhysicsImpl::reset() {
  for (auto& s : bodies_)
    s->body->slot_ = nullptr;
  for (auto& s : shapes_)
    s->shape->slot_ = nullptr;
  for (auto& s : joints_)
    s->joint->slot_ = nullptr;
  bodies_.clear();
  body_of_.clear();
  shapes_.clear();
  shapes_of_.clear();
  body_pool_.clear();
  shape_pool_.clear();
  pending_.clear();
  joints_.clear();
  deferred_.clear();
  draining_ = false;
  for (PairSet* set : {&triggers_, &contacts_}) {
    set->live.clear();
    set->found.clear();
    set->candidates.clear();
    set->index_stale = true;
    set->ended.clear();
    set->unentered = false;
  }
  events_.clear();
  outside_triggers_ = std::make_unique<b2DynamicTree>();
  outside_filled_ = false;
  ++resets_;
  ++edits_;
  muted_ = true;
  b2.reset();
  make_world();
  muted_ = false;
  everything_changed();
}

void PhysicsImpl::adopt(Object& o) {
  // Ends the walk for the whole subtree, not just for this object.
  if (!o.active()) return;
  for (std::size_t i = 0; i < o.components().size(); ++i) {
    Component* c = o.components()[i].get();
    if (auto* body = dynamic_cast<Body*>(c)) {
      // A body is registered even when it is not live, so that it already owns the shapes below
      // it; only a live one gets a b2Body.
      if (!body->slot_) add_body(*body);
      if (body->slot_ && body->live()) start_body(*body->slot_);
    } else if (auto* shape = dynamic_cast<Shape*>(c)) {
      if (!shape->slot_ && shape->live()) add_shape(*shape);
    } else if (auto* joint = dynamic_cast<Joint*>(c)) {
      if (!joint->slot_ && joint->live()) add_joint(*joint);
    }
  }
  for (std::size_t i = 0; i < o.children().size(); ++i)
    adopt(*o.children()[i]);
}

// ---------------------------------------------------------------- bodies

void PhysicsImpl::add_body(Body& body) {
  BodySlot* slot = body_pool_.make();
  slot->impl = this;
  slot->body = &body;
  slot->object = &body.object();
  body.slot_ = slot;
  ++bodies_generation_;
  if (!body_of_.emplace(&body.object(), slot).second)
    log_line("Object '" + body.object().name() +
             "' has more than one Body; only the first one takes part in the simulation");
  bodies_.push_back(slot);
  // Shapes on this object or below come over to it at the next step.
}

void PhysicsImpl::start_body(BodySlot& s) {
  if (s.b2) return;
  Body& body = *s.body;
  Object& o = body.object();
  auto it = body_of_.find(&o);
  if (it == body_of_.end() || it->second != &s) return;  // a second body on the object
  const Affine m = o.world_matrix();
  const Pose p = pose_of(o, m);
  b2BodyDef def;
  def.type = b2_type(body.type_);
  def.position = to_b2(p.position);
  def.angle = p.degrees * kDegToRad;
  def.gravityScale = body.gravity_scale_;
  def.fixedRotation = body.freeze_rotation_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&s);
  s.b2 = b2->CreateBody(&def);
  s.due = true;
  s.known_position = def.position;
  s.known_angle = def.angle;
  take_flags(s);
  s.synced = p;
  s.world = m;
  s.world_due = false;
  s.world_step = steps_;
  ++s.world_version;
  s.root_seen.valid = false;
  s.frozen = p.position;
  if (!body.material_.empty() && !settings.material(body.material_) && !s.warned) {
    s.warned = true;
    log_line(object_label(body) + ": no material '" + body.material_ + "' in the physics settings");
  }
  apply_mass(s);
  update_freeze(s);
  for (auto& sh : shapes_)
    if (sh->owner == &s) queue(*sh);
  joints_dirty_ = true;
}

void PhysicsImpl::stop_body(BodySlot& s) {
  if (!s.b2) return;
  // Joints and fixtures go before the body. DestroyBody() would free them along with it and leave
  // the pointers in their slots dangling. The shapes keep their owner, so start_body() can queue
  // them again.
  for (auto& j : joints_)
    if (j->b2 && (j->own == s.b2 || j->partner == s.b2)) drop_joint(*j);
  for (auto& sh : shapes_)
    if (sh->owner == &s) drop_fixtures(*sh);
  if (s.freeze) b2->DestroyJoint(s.freeze);
  s.freeze = nullptr;
  b2->DestroyBody(s.b2);
  s.b2 = nullptr;
  joints_dirty_ = true;
}

void PhysicsImpl::remove_body(BodySlot& s) {
  stop_body(s);
  Object& o = s.body->object();
  if (auto it = body_of_.find(&o); it != body_of_.end() && it->second == &s) body_of_.erase(it);
  ++bodies_generation_;
  for (auto& sh : shapes_)
    if (sh->owner == &s) {
      sh->owner = nullptr;
      queue(*sh);
    }
  s.body->slot_ = nullptr;
  std::erase(bodies_, &s);
  body_pool_.give_back(&s);
}

BodySlot* PhysicsImpl::owner_for(ShapeSlot& s, const Object& o) const {
  if (s.owner_generation == bodies_generation_) {
    if (s.owner) {
      const Object& carrier = s.owner->body->object();
      if (&carrier == &o || o.parent() == &carrier) return s.owner;
    } else if (!o.parent()) {
      return nullptr;
    }
  }
  s.owner_generation = bodies_generation_;
  return owner_of(o);
}

// The nearest object upwards with a registered Body owns the shape, the object itself included. A
// body that is switched off still counts, so its shapes wait for it instead of going to one higher
// up.
BodySlot* PhysicsImpl::owner_of(const Object& o) const {
  for (const Object* x = &o; x; x = x->parent())
    if (auto it = body_of_.find(x); it != body_of_.end()) return it->second;
  return nullptr;
}

void PhysicsImpl::apply_mass(BodySlot& s) {
  // Cleared even when there is nothing to set, since start_body() applies the mass again when it
  // makes a dynamic body.
  s.mass_dirty = false;
  if (!s.b2 || s.b2->GetType() != b2_dynamicBody) return;
  // Fixtures weigh by area; the body's own mass replaces the total and scales the inertia.
  s.b2->ResetMassData();
  b2MassData md;
  s.b2->GetMassData(&md);
  // Solid shapes of area 2 weigh 2 at density 1; with a body mass of 6 the scale is 3, so the
  // inertia triples too. The test avoids a division by zero when no fixture has weight.
  const float scale = md.mass > 0.f ? s.body->mass_ / md.mass : 0.f;
  md.mass = s.body->mass_;
  md.I *= scale;
  s.b2->SetMassData(&md);
}

void PhysicsImpl::apply_material(BodySlot& s) {
  if (!s.b2) return;
  const Material m = s.body->material();
  for (b2Fixture* f = s.b2->GetFixtureList(); f; f = f->GetNext()) {
    f->SetFriction(m.friction);
    f->SetRestitution(m.bounciness);
  }
  // A contact stores the mixed values from when it began; without this, bodies already touching
  // would keep the old grip and bounce.
  for (b2ContactEdge* e = s.b2->GetContactList(); e; e = e->next) {
    e->contact->ResetFriction();
    e->contact->ResetRestitution();
  }
}

void PhysicsImpl::take_flags(BodySlot& s) {
  const Body& body = *s.body;
  s.type = s.b2 ? s.b2->GetType() : b2_staticBody;
  s.freeze_x = body.freeze_x_;
  s.freeze_y = body.freeze_y_;
  s.freeze_rotation = body.freeze_rotation_;
}

// Makes the constraint anew from the freeze flags and `frozen`, so it has to run again whenever
// either changes.
void PhysicsImpl::update_freeze(BodySlot& s) {
  if (s.freeze) b2->DestroyJoint(s.freeze);
  s.freeze = nullptr;
  if (!s.b2 || s.b2->GetType() != b2_dynamicBody) return;
  const bool fx = s.body->freeze_x_, fy = s.body->freeze_y_;
  if (!fx && !fy) return;
  const b2Vec2 p = s.b2->GetPosition();
  // A frozen axis takes the held coordinate, a free one the present position. With only x frozen
  // at 3 and the body at (3.01, 7), the anchor is (3, 7).
  const b2Vec2 at{fx ? s.frozen.x : p.x, fy ? s.frozen.y : p.y};
  if (fx && fy) {  // a pin: the body may still turn
    b2RevoluteJointDef def;
    def.bodyA = ground;
    def.bodyB = s.b2;
    def.localAnchorA = at;
    // The body's origin is held, which is the object's position, not the centre of mass.
    def.localAnchorB.SetZero();
    s.freeze = b2->CreateJoint(&def);
  } else {  // a rail along the free axis, without a spring
    b2WheelJointDef def;
    def.bodyA = ground;
    def.bodyB = s.b2;
    def.localAnchorA = at;
    def.localAnchorB.SetZero();
    // The axis is the direction left free: (0, 1) when x is frozen. A wheel joint keeps the body's
    // origin on the line through `at` along this axis and lets the body turn.
    def.localAxisA = fx ? b2Vec2{0, 1} : b2Vec2{1, 0};
    def.stiffness = 0.f;
    def.damping = 0.f;
    s.freeze = b2->CreateJoint(&def);
  }
}

// A teleport: the velocity stays as it was. Both real bodies and the static ones of lone shapes
// are moved this way.
void PhysicsImpl::move_body(b2Body* body, const Pose& p) {
  body->SetTransform(to_b2(p.position), p.degrees * kDegToRad);
  body->SetAwake(true);
  wake_partners(body);
}

void PhysicsImpl::keep_upright(BodySlot& s) {
  // A rider that may not turn keeps its angle when what it rides turns under it (the hero on a
  // swinging platform stays upright, and gets off upright).
  if (!s.freeze_rotation || !s.child) return;
  Object& o = *s.object;
  if (o.riding() && o.rotation() != s.synced.degrees) o.set_rotation(s.synced.degrees);
}

void PhysicsImpl::take_world(BodySlot& s, const Object& o) {
  s.world = o.world_matrix();
  s.world_due = false;
  s.world_step = steps_;
  ++s.world_version;
  if (o.parent())
    s.root_seen.valid = false;
  else
    s.root_seen.take(o);
}

const Affine& PhysicsImpl::world_of(BodySlot& s) {
  if (s.world_due) {  // a root object's matrix is its own transform
    s.world = Affine::trs(s.root_seen.position, s.root_seen.rotation, s.root_seen.scale);
    s.world_due = false;
  }
  return s.world;
}

void PhysicsImpl::sync_body(BodySlot& s) {
  Object& o = *s.object;
  s.child = o.parent() != nullptr;
  keep_upright(s);
  if (s.root_seen.same(o)) {  // a root object as we left it: `world` and the body still fit
    s.world_step = steps_;
    return;
  }
  take_world(s, o);
  const Pose p = pose_of(o, s.world);
  if (p == s.synced) return;
  // Written by the game, or carried by a moving parent: the body follows its object.
  move_body(s.b2, p);
  s.known_position = s.b2->GetPosition();
  s.known_angle = s.b2->GetAngle();
  s.moved_step = stamp();
  s.synced = p;
  s.frozen = p.position;
  if (s.freeze) update_freeze(s);
}

// ---------------------------------------------------------------- shapes

void PhysicsImpl::add_shape(Shape& shape) {
  ShapeSlot* slot = shape_pool_.make();
  slot->impl = this;
  slot->shape = &shape;
  slot->object = &shape.object();
  slot->serial = next_serial_++;
  shape.slot_ = slot;
  queue(*slot);
  shapes_.push_back(slot);
  ShapeSlot*& first = shapes_of_[slot->object];
  slot->next_on_object = first;
  first = slot;
}

void PhysicsImpl::queue(ShapeSlot& s) {
  // Keeps a slot from being listed twice, however often it changes before the next flush.
  if (s.queued) return;
  s.queued = true;
  pending_.push_back(&s);
}

void PhysicsImpl::shape_changed(ShapeSlot& s) {
  s.dirty = true;
  queue(s);
}

void PhysicsImpl::drop_fixtures(ShapeSlot& s) {
  drop_outside_proxies(s);
  for (int i = 0; i < s.fixture_count; ++i) {
    b2Fixture* f = s.fixtures[i];
    f->GetBody()->DestroyFixture(f);
    s.fixtures[i] = nullptr;
  }
  if (s.fixture_count > 0) {
    s.built_step = stamp();
    if (s.owner) s.owner->mass_dirty = mass_dirty_ = true;
  }
  s.fixture_count = 0;
}

void PhysicsImpl::rebuild(ShapeSlot& s, b2Body* target, const Affine& m) {
  drop_fixtures(s);
  Shape& shape = *s.shape;
  s.built_step = stamp();
  s.built = m;
  s.layer = shape.object().layer();
  s.built_trigger = shape.is_trigger_;
  Outline outline;
  if (!make_outline(shape, m, outline)) {
    if (!s.warned) {
      s.warned = true;
      log_line(object_label(shape) +
               " has no outline to collide with: it is too small or flat, or a polygon with "
               "more than 8 corners");
    }
    return;
  }
  s.warned = false;
  const Material material = s.owner ? s.owner->body->material() : Material{};
  for (int i = 0; i < outline.count; ++i) {
    b2FixtureDef def;
    def.shape = outline.parts[i];
    // Trigger areas weigh nothing, so the mass centre is the solid shapes'.
    def.density = s.built_trigger ? 0.f : 1.f;
    def.friction = material.friction;
    def.restitution = material.bounciness;
    def.isSensor = s.built_trigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&s);
    s.fixtures[i] = target->CreateFixture(&def);
  }
  s.fixture_count = outline.count;
  if (s.owner) s.owner->mass_dirty = mass_dirty_ = true;
}

void PhysicsImpl::sync_shape(ShapeSlot& s) {
  Object& o = s.shape->object();
  BodySlot* owner = owner_for(s, o);
  bool force = s.dirty;
  s.dirty = false;
  s.queued = false;
  if (owner != s.owner) {
    drop_fixtures(s);
    s.owner = owner;
    force = true;
  }
  if (owner && s.own_body) {
    b2->DestroyBody(s.own_body);
    s.own_body = nullptr;
  }
  if (owner) {
    if (!owner->b2) {  // its body is switched off: the shape waits with it
      drop_fixtures(s);
      return;
    }
    // Within a step, `world` is the carrier's matrix now: shapes on it or on a child of a root
    // carrier start from it.
    const Object& carrier = owner->body->object();
    const bool current = owner->world_step == steps_;
    const bool in_step = current && !detected_;
    const bool own = &carrier == &o && current;
    const bool child = !own && in_step && o.parent() == &carrier && !carrier.parent();
    bool kept = false;  // neither changed since the last look within a step
    if (own) {
      kept = in_step && s.seen_version == owner->world_version;
    } else if (child) {
      if (!s.local_seen.same(o)) {
        s.local_seen.take(o);
        s.local = o.local_matrix();
      } else {
        kept = s.seen_version == owner->world_version;
      }
    }
    const bool look = force || s.fixture_count == 0 || !kept;
    const Affine m = !look   ? Affine{}
                     : own   ? world_of(*owner)
                     : child ? world_of(*owner) * s.local
                             : o.world_matrix();
    if (!force && s.fixture_count > 0 && (kept || (owner->synced == s.seen_pose && m == s.seen))) {
      // Neither moved since the last look: the outline is where it was.
      if (in_step) s.seen_version = owner->world_version;
    } else {
      if (in_step) s.seen_version = owner->world_version;
      s.seen = m;
      s.seen_pose = owner->synced;
      const Affine rel = rigid_inverse(owner->synced) * m;
      if (force || (s.fixture_count == 0 && !s.warned) || !close(rel, s.built))
        rebuild(s, owner->b2, rel);
    }
  } else if (!force && s.own_body && s.fixture_count > 0 && s.root_seen.same(o)) {
    // A root object as we left it: its own body and outline are where they were.
  } else {
    const Affine m = o.world_matrix();
    const Pose p = pose_of(o, m);
    s.root_seen.valid = false;
    if (!s.own_body) {
      b2BodyDef def;
      def.position = to_b2(p.position);
      def.angle = p.degrees * kDegToRad;
      s.own_body = b2->CreateBody(&def);
      s.own_synced = p;
      force = true;
    } else if (!(p == s.own_synced)) {
      move_body(s.own_body, p);
      s.own_synced = p;
      s.own_moved_step = stamp();
    }
    if (force || s.fixture_count == 0 || !(p == s.seen_pose) || !(m == s.seen)) {
      s.seen = m;
      s.seen_pose = p;
      const Affine rel = rigid_inverse(p) * m;
      if (force || (s.fixture_count == 0 && !s.warned) || !close(rel, s.built))
        rebuild(s, s.own_body, rel);
    }
    if (!o.parent()) s.root_seen.take(o);
  }
  if (o.layer() != s.layer) {
    s.layer = o.layer();
    for (int i = 0; i < s.fixture_count; ++i)
      s.fixtures[i]->Refilter();
    s.built_step = stamp();
  }
}

void PhysicsImpl::remove_shape(ShapeSlot& s) {
  Shape& shape = *s.shape;
  // Its contacts end with it below, not through the contact events.
  muted_ = true;
  drop_fixtures(s);
  if (s.own_body) b2->DestroyBody(s.own_body);
  muted_ = false;
  std::erase_if(events_, [&](const ContactEvent& e) { return e.a == &s || e.b == &s; });
  drop_outside_proxies(s);
  std::erase(pending_, &s);
  // The overlaps it had end now; take them out before anyone hears of it.
  auto involved = [&](const Pair& p) { return p.slot_a == &s || p.slot_b == &s; };
  const std::size_t before = deferred_.size();
  for (PairSet* set : {&triggers_, &contacts_})
    for (const Pair& p : set->live)
      if (involved(p)) deferred_.emplace_back(p, set->contacts);
  if (deferred_.size() != before) {
    std::erase_if(triggers_.live, involved);
    std::erase_if(contacts_.live, involved);
    triggers_.index_stale = true;
  }
  ++edits_;
  shape.slot_ = nullptr;
  std::erase(shapes_, &s);
  if (auto it = shapes_of_.find(s.object); it != shapes_of_.end()) {
    ShapeSlot** link = &it->second;
    while (*link && *link != &s)
      link = &(*link)->next_on_object;
    if (*link) *link = s.next_on_object;
    if (!it->second) shapes_of_.erase(it);
  }
  shape_pool_.give_back(&s);
  if (!dispatching_) drain_leaves();
}

void PhysicsImpl::leave(const Pair& p, bool contacts) {
  if (p.entered_a && p.a->object().active())
    deliver(*p.a, p.a->slot_, *p.b, contacts, Report::Leave, p.point, -p.normal);
  if (p.entered_b && p.b->object().active())
    deliver(*p.b, p.b->slot_, *p.a, contacts, Report::Leave, p.point, p.normal);
}

void PhysicsImpl::drain_leaves() {
  // One loop at a time: leaves caused by a leave wait their turn instead of cutting in.
  if (draining_) return;
  draining_ = true;
  const std::uint64_t resets = resets_;
  while (!deferred_.empty() && resets == resets_) {
    // Copied and taken out first, because the callbacks may append to the list or clear it.
    const auto [p, contacts] = deferred_.front();
    deferred_.erase(deferred_.begin());
    leave(p, contacts);
  }
  // After a reset the flag is no longer ours: reset() has cleared it, and a later drain may have
  // set it.
  if (resets == resets_) draining_ = false;
}

// ---------------------------------------------------------------- joints

void PhysicsImpl::add_joint(Joint& joint) {
  auto slot = std::make_unique<JointSlot>();
  slot->impl = this;
  slot->joint = &joint;
  joint.slot_ = slot.get();
  joints_.push_back(std::move(slot));
  joints_dirty_ = true;
}

void PhysicsImpl::remove_joint(JointSlot& s) {
  drop_joint(s);
  s.joint->slot_ = nullptr;
  std::erase_if(joints_, [&](const auto& p) { return p.get() == &s; });
}

void PhysicsImpl::drop_joint(JointSlot& s) {
  if (s.b2) {
    b2Body* bodies[] = {s.b2->GetBodyA(), s.b2->GetBodyB()};
    const bool blocked = !s.b2->GetCollideConnected();
    b2->DestroyJoint(s.b2);
    // Pairs the joint kept from Box2D come back to it, but Box2D pairs only proxies that move:
    // touch the trigger areas' ones (solid shapes meet as they always did).
    if (blocked)
      for (b2Body* body : bodies)
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
          if (f->IsSensor()) f->Refilter();
    everything_changed();
  }
  s.b2 = nullptr;
  s.own = s.partner = nullptr;
  s.dirty = true;
}

void PhysicsImpl::sync_joint(JointSlot& s) {
  Joint& j = *s.joint;
  auto it = body_of_.find(&j.object());
  b2Body* own = it != body_of_.end() ? it->second->b2 : nullptr;
  b2Body* partner = ground;
  // Tells a partner that is gone from one that was never set: the first leaves `partner` null and
  // the joint open, the second holds to the ground.
  if (RefAccess::raw_object(j.connected_)) {  // a partner was set: hold only to it
    const Body* pb = j.connected_.get();
    partner = pb && pb->slot_ ? pb->slot_->b2 : nullptr;
  }
  // Both ends on one body cannot be held either; a null `own` stands for no joint.
  if (!partner || partner == own) own = nullptr;
  if (!s.dirty && s.own == own && s.partner == partner) return;
  drop_joint(s);
  s.dirty = false;
  // Noted even when no joint is made, so an unchanged joint that cannot hold is not tried anew
  // each step.
  s.own = own;
  s.partner = partner;
  if (own && partner) make_joint(s);
}

// ---------------------------------------------------------------- stepping

void PhysicsImpl::flush() {
  if (pending_.empty() && !joints_dirty_) return;
  for (std::size_t i = 0; i < pending_.size(); ++i)
    sync_shape(*pending_[i]);
  pending_.clear();
  if (mass_dirty_)
    for (auto& b : bodies_)
      if (b->mass_dirty) apply_mass(*b);
  mass_dirty_ = false;
  if (joints_dirty_) {
    joints_dirty_ = false;
    for (auto& j : joints_)
      sync_joint(*j);
  }
}

void PhysicsImpl::step(float dt) {
  ++steps_;
  detected_ = false;
  any_kinematic_ = false;
  any_child_ = false;
  any_frozen_ = false;
  take_touched();
  for (auto& b : bodies_)
    if (b->b2) {
      // A root object that nobody wrote since the last look is where the body left it.
      if (b->due || b->child) {
        b->due = false;
        if (!body_kept(*b)) sync_body(*b);
      } else {
        b->world_step = steps_;
      }
      any_kinematic_ = any_kinematic_ || b->type == b2_kinematicBody;
      any_child_ = any_child_ || b->child;
      any_frozen_ = any_frozen_ || b->freeze_x || b->freeze_y;
    }
  for (auto& s : shapes_) {
    if (!s->due && shape_unchanged(*s)) {
      s->queued = false;
      continue;
    }
    s->due = false;
    if (shape_kept(*s))
      s->queued = false;
    else
      sync_shape(*s);
  }
  pending_.clear();
  if (mass_dirty_)
    for (auto& b : bodies_)
      if (b->mass_dirty) apply_mass(*b);
  mass_dirty_ = false;
  joints_dirty_ = false;
  any_blocking_joint_ = false;
  for (auto& j : joints_) {
    sync_joint(*j);
    any_blocking_joint_ = any_blocking_joint_ || (j->b2 && !j->b2->GetCollideConnected());
  }

  before_step();
  carry_riders();
  b2->Step(dt, kVelocityIterations, kPositionIterations);
  after_step();
  // What the step wrote of objects (bodies moved, riders kept upright) is in the slots already.
  world.forget_touched();

  detect();
  merge_triggers();
  merge_contacts();
  detected_ = true;
  dispatch(triggers_);
  dispatch(contacts_);
}

void PhysicsImpl::take_touched() {
  world.take_touched(touched_);
  for (const Object* o : touched_)
    if (o->alive()) make_due(*o);
}

// Objects below a written one need nothing: bodies under a parent, and shapes under a parent
// without a body, are looked at every step; a shape on or under a root body sees the body's own
// changes.
void PhysicsImpl::make_due(const Object& o) {
  if (auto it = body_of_.find(&o); it != body_of_.end()) it->second->due = true;
  if (auto it = shapes_of_.find(&o); it != shapes_of_.end())
    for (ShapeSlot* s = it->second; s; s = s->next_on_object)
      s->due = true;
}

void PhysicsImpl::before_step() {
  if (!any_frozen_) return;
  for (auto& s : bodies_) {
    b2Body* b = s->b2;
    if (!b || s->type == b2_staticBody) continue;
    if (s->freeze_x || s->freeze_y) {
      b2Vec2 v = b->GetLinearVelocity();
      if (s->freeze_x) v.x = 0;
      if (s->freeze_y) v.y = 0;
      b->SetLinearVelocity(v);
    }
  }
}

void PhysicsImpl::carry_riders() {
  // A body below a moving body rides it (the hero on a platform). For the step it moves with
  // the carrier's velocity added to its own, so that the simulation takes it along and its
  // contacts with the carrier see no closing speed; the loan is paid back after the step, so
  // the game reads and sets velocities relative to the carrier. Contacts alone would lag it
  // (the hero's surface has no friction) or bounce it.
  any_carried_ = false;
  if (!any_child_) return;
  for (auto& s : bodies_) {
    s->carried = false;
    b2Body* b = s->b2;
    if (!b || !s->child || s->type != b2_dynamicBody) continue;
    if (s->freeze_x || s->freeze_y) continue;  // held where it is on purpose
    const BodySlot* carrier = owner_of(*s->object->parent());
    if (!carrier || !carrier->b2 || carrier->type == b2_staticBody) continue;
    const b2Vec2 v = carrier->b2->GetLinearVelocityFromWorldPoint(b->GetWorldCenter());
    if (v.x == 0.f && v.y == 0.f) continue;
    s->carry = v;
    s->carried = any_carried_ = true;
    b->SetLinearVelocity(b->GetLinearVelocity() + v);
  }
}

void PhysicsImpl::after_step() {
  // Carriers first: a rider's place is written into its carrier's new frame.
  for (const bool carried : {false, true}) {
    if (carried && !any_carried_) break;
    for (auto& s : bodies_) {
      b2Body* b = s->b2;
      if (!b || s->type == b2_staticBody || (any_carried_ && s->carried != carried)) continue;
      if (carried) b->SetLinearVelocity(b->GetLinearVelocity() - s->carry);
      b2Vec2 p = b->GetPosition();
      const float angle = b->GetAngle();
      if (s->freeze_x || s->freeze_y) {
        // Contacts may have pushed along a frozen axis during the step: put it back.
        const b2Vec2 held{s->freeze_x ? s->frozen.x : p.x, s->freeze_y ? s->frozen.y : p.y};
        b2Vec2 v = b->GetLinearVelocity();
        if (s->freeze_x) v.x = 0;
        if (s->freeze_y) v.y = 0;
        b->SetLinearVelocity(v);
        if (held.x != p.x || held.y != p.y) {
          b->SetTransform(held, angle);
          p = held;
        }
      }
      const bool moved = p.x != s->known_position.x || p.y != s->known_position.y;
      const bool turned = angle != s->known_angle;
      if (!moved && !turned) continue;
      s->known_position = p;
      s->known_angle = angle;
      s->moved_step = steps_;
      Object& o = *s->object;
      if (moved) o.set_position(from_b2(p));
      // An upright rider is put back at its own angle: its carrier may have turned meanwhile.
      if (turned || (s->freeze_rotation && s->child && o.riding()))
        o.set_rotation(angle * kRadToDeg);
      if (o.parent()) {
        take_world(*s, o);
        s->synced = pose_of(o, s->world);
      } else {
        // A root object moved as a whole with its body: its shapes keep their place on it.
        s->root_seen.take(o);
        s->world_due = true;
        s->world_step = steps_;
        s->synced = {o.local_position(), o.local_rotation()};
      }
    }
  }
  if (any_child_)
    for (auto& s : bodies_)
      if (s->b2) keep_upright(*s);
}

bool PhysicsImpl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const ShapeSlot* sa = slot_of(a);
  const ShapeSlot* sb = slot_of(b);
  // Trigger areas get Box2D contacts too, as candidates for detect(); the solver skips them.
  return sa && sb && settings.layers_collide(sa->layer, sb->layer);
}

void PhysicsImpl::note_contact(b2Contact* c, int delta) {
  if (muted_) return;
  b2Fixture* fa = c->GetFixtureA();
  b2Fixture* fb = c->GetFixtureB();
  if (fa->IsSensor() || fb->IsSensor()) return;  // trigger areas are measured by detect()
  ShapeSlot* a = slot_of(fa);
  ShapeSlot* b = slot_of(fb);
  if (!a || !b || a == b) return;
  if (a->serial > b->serial) std::swap(a, b);
  events_.push_back({a, b, delta});
}

namespace {

Pair make_pair(ShapeSlot& x, ShapeSlot& y) {
  Pair p;
  ShapeSlot* a = &x;
  ShapeSlot* b = &y;
  if (b->serial < a->serial) std::swap(a, b);
  p.sa = a->serial, p.sb = b->serial, p.a = a->shape, p.b = b->shape;
  p.slot_a = a, p.slot_b = b;
  return p;
}

Candidate make_candidate(ShapeSlot& x, ShapeSlot& y) {
  if (y.serial < x.serial) return {y.serial, x.serial, &y, &x};
  return {x.serial, y.serial, &x, &y};
}

bool pair_less(const Pair& x, const Pair& y) {
  return x.before(y);
}

// Whether two fixtures touch, by the same measure as solid contacts (skins included). The
// contact routines are cheaper than a general distance query for the common circle cases.
bool touching(const b2Fixture* fa, const b2Transform& xa, const b2Fixture* fb,
              const b2Transform& xb) {
  const b2Shape* a = fa->GetShape();
  const b2Shape* b = fb->GetShape();
  // Most candidates are only near each other. The boxes Box2D keeps around its fixtures hold
  // them where they are now (skins included); two that stay apart even grown by both skins
  // again cannot hold shapes that touch.
  const float margin = a->m_radius + b->m_radius;
  b2AABB grown = fa->GetAABB(0);
  grown.lowerBound -= b2Vec2(margin, margin);
  grown.upperBound += b2Vec2(margin, margin);
  if (!b2TestOverlap(grown, fb->GetAABB(0))) return false;
  b2Manifold m;
  const auto circle = [](const b2Shape* s) { return static_cast<const b2CircleShape*>(s); };
  const auto polygon = [](const b2Shape* s) { return static_cast<const b2PolygonShape*>(s); };
  const bool ca = a->GetType() == b2Shape::e_circle, cb = b->GetType() == b2Shape::e_circle;
  const bool pa = a->GetType() == b2Shape::e_polygon, pb = b->GetType() == b2Shape::e_polygon;
  if (ca && cb)
    b2CollideCircles(&m, circle(a), xa, circle(b), xb);
  else if (pa && cb)
    b2CollidePolygonAndCircle(&m, polygon(a), xa, circle(b), xb);
  else if (ca && pb)
    b2CollidePolygonAndCircle(&m, polygon(b), xb, circle(a), xa);
  else if (pa && pb)
    b2CollidePolygons(&m, polygon(a), xa, polygon(b), xb);
  else
    return b2TestOverlap(a, 0, b, 0, xa, xb);
  return m.pointCount > 0;
}

// A joint between the two bodies that keeps Box2D from pairing their fixtures.
bool joint_blocks(const b2Body* a, const b2Body* b) {
  for (const b2JointEdge* e = a->GetJointList(); e; e = e->next)
    if (e->other == b && !e->joint->GetCollideConnected()) return true;
  return false;
}

bool has_blocking_joint(const b2Body* a, const b2Body* ground) {
  for (const b2JointEdge* e = a->GetJointList(); e; e = e->next)
    if (e->other != ground && !e->joint->GetCollideConnected()) return true;
  return false;
}

// Box2D makes contacts (our candidates) only where a dynamic body takes part and no joint
// forbids it; the pairs it leaves out are found by asking the broad phase.
bool box2d_pairs(const b2Body* a, const b2Body* b) {
  return (a->GetType() == b2_dynamicBody || b->GetType() == b2_dynamicBody) && !joint_blocks(a, b);
}

struct OutsideQuery {
  const PhysicsSettings* settings = nullptr;
  const b2BroadPhase* broad_phase = nullptr;  // null: asking the outside-trigger tree
  const b2DynamicTree* outside = nullptr;
  ShapeSlot* shape = nullptr;
  b2Fixture* fixture = nullptr;
  std::vector<Candidate>* out = nullptr;

  bool QueryCallback(int32 proxy_id) {
    b2Fixture* f =
        broad_phase
            ? static_cast<const b2FixtureProxy*>(broad_phase->GetUserData(proxy_id))->fixture
            : static_cast<b2Fixture*>(outside->GetUserData(proxy_id));
    ShapeSlot* other = slot_of(f);
    if (!other || other == shape) return true;
    if (!fixture->IsSensor() && !f->IsSensor()) return true;
    const b2Body* ba = fixture->GetBody();
    const b2Body* bb = f->GetBody();
    if (ba == bb) return true;
    if (ba->GetType() == b2_staticBody && bb->GetType() == b2_staticBody) return true;
    if (box2d_pairs(ba, bb)) return true;
    if (!settings->layers_collide(shape->layer, other->layer)) return true;
    if (!touching(fixture, ba->GetTransform(), f, bb->GetTransform())) return true;
    out->push_back(make_candidate(*shape, *other));
    return true;
  }
};

}  // namespace

// Trigger pairs are looked at again only where a side changed this step (moved, made, dropped
// or refiltered); the others keep what the last look found. Box2D's contact list holds every
// pair whose broad-phase boxes overlap, so it names the candidates; its own touching flag is
// not used, as it dates from before the step moved the bodies.
void PhysicsImpl::look_at(b2Contact* c) {
  b2Fixture* fa = c->GetFixtureA();
  b2Fixture* fb = c->GetFixtureB();
  if (!fa->IsSensor() && !fb->IsSensor()) return;
  ShapeSlot* a = slot_of(fa);
  ShapeSlot* b = slot_of(fb);
  if (!a || !b || a == b || (!changed(*a) && !changed(*b))) return;
  if (!settings.layers_collide(a->layer, b->layer)) return;
  if (!touching(fa, fa->GetBody()->GetTransform(), fb, fb->GetBody()->GetTransform())) return;
  triggers_.candidates.push_back(make_candidate(*a, *b));
}

void PhysicsImpl::detect() {
  triggers_.candidates.clear();
  if (all_changed_ == steps_) {
    for (b2Contact* c = b2->GetContactList(); c; c = c->GetNext())
      look_at(c);
    changed_.clear();
    for (auto& s : shapes_)
      changed_.push_back(s);
  } else {
    // Only the contacts of bodies whose fixtures changed: a contact between two bodies that
    // both moved is looked at from one of them.
    const auto moved = [this](b2Body* b) {
      const auto* slot = reinterpret_cast<const BodySlot*>(b->GetUserData().pointer);
      return slot && slot->moved_step == steps_ ? slot : nullptr;
    };
    for (auto& s : bodies_) {
      if (!s->b2 || s->moved_step != steps_) continue;
      for (b2ContactEdge* e = s->b2->GetContactList(); e; e = e->next) {
        const BodySlot* other = moved(e->other);
        if (!other || other > s) look_at(e->contact);
      }
    }
    changed_.clear();
    for (auto& s : shapes_)
      if (changed(*s)) changed_.push_back(s);
    for (ShapeSlot* s : changed_) {  // the rest: shapes made, refiltered or moved without a body
      if (s->fixture_count == 0 || (s->owner && s->owner->moved_step == steps_)) continue;
      for (b2ContactEdge* e = s->fixtures[0]->GetBody()->GetContactList(); e; e = e->next)
        if (!moved(e->other)) look_at(e->contact);
    }
  }
  detect_outside_contacts();
}

void PhysicsImpl::drop_outside_proxies(ShapeSlot& s) {
  for (int& id : s.outside_proxies) {
    if (id >= 0) outside_triggers_->DestroyProxy(id);
    id = -1;
  }
}

// Pairs Box2D leaves out: a side on a kinematic or static body with the other not dynamic, or
// the two bodies joined. Looked for from the side that changed: a trigger area, or a shape on a
// jointed body, asks the broad phase; a solid shape on a body that is not dynamic asks only the
// tree of trigger areas that are not on a dynamic body.
void PhysicsImpl::detect_outside_contacts() {
  if (!any_kinematic_ && !any_blocking_joint_) {
    if (outside_filled_)
      for (auto& s : shapes_)
        drop_outside_proxies(*s);
    outside_filled_ = false;
    return;
  }
  // First the tree, so that every question below sees all of it. Once filled, only changed
  // shapes can come in, go or move.
  const auto list = [this](ShapeSlot& s) {
    drop_outside_proxies(s);
    if (s.fixture_count == 0 || !s.built_trigger) return;
    if (s.fixtures[0]->GetBody()->GetType() == b2_dynamicBody) return;
    for (int i = 0; i < s.fixture_count; ++i)
      s.outside_proxies[i] =
          outside_triggers_->CreateProxy(s.fixtures[i]->GetAABB(0), s.fixtures[i]);
  };
  if (outside_filled_) {
    for (ShapeSlot* s : changed_)
      list(*s);
  } else {
    for (auto& s : shapes_)
      list(*s);
  }
  outside_filled_ = true;
  OutsideQuery main, outside;
  main.settings = outside.settings = &settings;
  main.broad_phase = &b2->GetContactManager().m_broadPhase;
  outside.outside = outside_triggers_.get();
  main.out = outside.out = &triggers_.candidates;
  for (ShapeSlot* s : changed_) {
    if (s->fixture_count == 0) continue;
    const b2Body* body = s->fixtures[0]->GetBody();
    const bool jointed = any_blocking_joint_ && has_blocking_joint(body, ground);
    if (!jointed && !(any_kinematic_ && body->GetType() != b2_dynamicBody)) continue;
    OutsideQuery& q = jointed || s->built_trigger ? main : outside;
    q.shape = s;
    for (int i = 0; i < s->fixture_count; ++i) {
      q.fixture = s->fixtures[i];
      if (q.broad_phase)
        q.broad_phase->Query(&q, q.fixture->GetAABB(0));
      else
        q.outside->Query(&q, q.fixture->GetAABB(0));
    }
  }
}

// Live trigger pairs are sorted by their first side's serial: each shape keeps where its own
// begin, so that the look confirms a pair without sorting what it found.
void PhysicsImpl::index_triggers() {
  PairSet& set = triggers_;
  ++set.indexed;
  set.index_stale = false;
  for (std::size_t i = 0; i < set.live.size(); ++i) {
    ShapeSlot& a = *set.live[i].slot_a;
    if (a.trigger_indexed == set.indexed) continue;
    a.trigger_indexed = set.indexed;
    a.first_trigger = i;
  }
}

Pair* PhysicsImpl::live_trigger(const Candidate& c) {
  std::vector<Pair>& live = triggers_.live;
  if (c.a->trigger_indexed != triggers_.indexed) return nullptr;
  for (std::size_t i = c.a->first_trigger; i < live.size() && live[i].sa == c.sa; ++i)
    if (live[i].sb == c.sb) return &live[i];
  return nullptr;
}

void PhysicsImpl::merge_triggers() {
  PairSet& set = triggers_;
  set.ended.clear();
  if (set.index_stale) index_triggers();
  // Most of what the look found confirms a live pair; the rest are new, kept in order.
  std::vector<Candidate>& fresh = set.fresh;
  fresh.clear();
  for (const Candidate& c : set.candidates) {
    if (Pair* p = live_trigger(c))
      p->confirmed = steps_;
    else
      fresh.push_back(c);
  }
  std::sort(fresh.begin(), fresh.end(),
            [](const Candidate& x, const Candidate& y) { return x.before(y); });
  fresh.erase(std::unique(fresh.begin(), fresh.end(),
                          [](const Candidate& x, const Candidate& y) {
                            return x.sa == y.sa && x.sb == y.sb;
                          }),
              fresh.end());
  // A live pair ends when a side changed and the look did not find it again.
  const auto ends = [this](const Pair& p) {
    return p.confirmed != steps_ && (changed(*p.slot_a) || changed(*p.slot_b));
  };
  if (fresh.empty() && std::none_of(set.live.begin(), set.live.end(), ends)) return;
  set.next.clear();
  std::size_t i = 0, j = 0;
  while (i < set.live.size() || j < fresh.size()) {
    if (j == fresh.size() || (i < set.live.size() && fresh[j].after(set.live[i]))) {
      const Pair& p = set.live[i++];
      if (ends(p))
        set.ended.push_back(p);
      else
        set.next.push_back(p);
    } else {
      set.next.push_back(make_pair(*fresh[j].a, *fresh[j].b));
      ++j;
      set.unentered = true;
    }
  }
  set.live.swap(set.next);
  index_triggers();
}

void PhysicsImpl::merge_contacts() {
  PairSet& set = contacts_;
  set.ended.clear();
  if (events_.empty()) return;
  // The step's begins and ends by pair, then summed into the live pairs in one walk.
  std::sort(events_.begin(), events_.end(), [](const ContactEvent& x, const ContactEvent& y) {
    return x.a->serial != y.a->serial ? x.a->serial < y.a->serial : x.b->serial < y.b->serial;
  });
  std::vector<Pair>& added = set.found;
  added.clear();
  bool any_ended = false;
  std::size_t i = 0;
  for (std::size_t e = 0; e < events_.size();) {
    ShapeSlot* a = events_[e].a;
    ShapeSlot* b = events_[e].b;
    int delta = 0;
    for (; e < events_.size() && events_[e].a == a && events_[e].b == b; ++e)
      delta += events_[e].delta;
    while (i < set.live.size() && (set.live[i].sa < a->serial ||
                                   (set.live[i].sa == a->serial && set.live[i].sb < b->serial)))
      ++i;
    if (i < set.live.size() && set.live[i].sa == a->serial && set.live[i].sb == b->serial) {
      set.live[i].touching += delta;
      any_ended = any_ended || set.live[i].touching <= 0;
    } else if (delta > 0) {
      added.push_back(make_pair(*a, *b));
      added.back().touching = delta;
    }
  }
  events_.clear();
  if (added.empty() && !any_ended) return;
  for (Pair& p : added) {  // where a new contact touches
    if (p.slot_a->fixture_count == 0) continue;
    const b2Body* body = p.slot_a->fixtures[0]->GetBody();
    for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
      b2Contact* c = e->contact;
      const ShapeSlot* ca = slot_of(c->GetFixtureA());
      const ShapeSlot* cb = slot_of(c->GetFixtureB());
      const bool flipped = ca == p.slot_b && cb == p.slot_a;
      if (!c->IsTouching() || !((ca == p.slot_a && cb == p.slot_b) || flipped)) continue;
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      const int n = c->GetManifold()->pointCount;
      p.point = from_b2(n > 1 ? 0.5f * (wm.points[0] + wm.points[1]) : wm.points[0]);
      p.normal = from_b2(flipped ? -wm.normal : wm.normal);
      break;
    }
  }
  set.next.clear();
  std::size_t j = 0;
  i = 0;
  while (i < set.live.size() || j < added.size()) {
    if (j == added.size() || (i < set.live.size() && set.live[i].before(added[j]))) {
      const Pair& p = set.live[i++];
      if (p.touching <= 0)
        set.ended.push_back(p);
      else
        set.next.push_back(p);
    } else {
      set.next.push_back(added[j++]);
      set.unentered = true;
    }
  }
  set.live.swap(set.next);
}

Pair* PhysicsImpl::find(PairSet& set, std::uint64_t sa, std::uint64_t sb) {
  Pair key;
  key.sa = sa;
  key.sb = sb;
  auto it = std::lower_bound(set.live.begin(), set.live.end(), key, pair_less);
  return it != set.live.end() && it->same(key) ? &*it : nullptr;
}

void PhysicsImpl::dispatch(PairSet& set) {
  const std::uint64_t resets = resets_;
  ++dispatching_;
  struct Done {
    int& n;
    ~Done() { --n; }
  } done{dispatching_};
  // The pairs may change under the callbacks: leaves are copies, the rest is found again by key
  // before every report.
  for (std::size_t i = 0; i < set.ended.size(); ++i) {
    leave(set.ended[i], set.contacts);
    drain_leaves();
    if (resets != resets_) return;
  }
  // Solid contacts hear only enters: with every side told, there is nothing to do.
  if (set.contacts && !set.unentered) return;
  // Callbacks may take pairs out (never put any in): after one did, the walk finds the pair in
  // hand again by its key, or goes on from where it stood.
  std::uint64_t edits = edits_;
  bool unentered = false;
  std::size_t i = 0;
  const auto still_there = [&](std::uint64_t sa, std::uint64_t sb) {
    if (edits == edits_) return true;
    edits = edits_;
    Pair key;
    key.sa = sa;
    key.sb = sb;
    i = static_cast<std::size_t>(
        std::lower_bound(set.live.begin(), set.live.end(), key, pair_less) - set.live.begin());
    return i < set.live.size() && set.live[i].same(key);
  };
  while (i < set.live.size()) {
    const std::uint64_t sa = set.live[i].sa, sb = set.live[i].sb;
    // Told before: only the stay is news (solid contacts have none).
    const bool told = set.live[i].entered_a && set.live[i].entered_b;
    bool there = true;
    if (told && !set.contacts) {
      for (int side = 0; side < 2 && there; ++side) {
        Pair& p = set.live[i];
        ShapeSlot& slot = side == 0 ? *p.slot_a : *p.slot_b;
        if (!(listener_moments(slot) & moment::kTriggerStay) || !slot.object->active()) continue;
        tell_stay(slot, side == 0 ? *p.b : *p.a);
        if (!deferred_.empty()) drain_leaves();
        if (resets != resets_) return;
        there = still_there(sa, sb);
      }
    } else if (!told) {
      for (const Report report : {Report::Enter, Report::Stay}) {
        if (report == Report::Stay && set.contacts) break;
        const std::uint8_t wanted = set.contacts              ? moment::kCollision
                                    : report == Report::Enter ? moment::kTriggerEnter
                                                              : moment::kTriggerStay;
        for (int side = 0; side < 2 && there; ++side) {
          Pair& p = set.live[i];
          bool& entered = side == 0 ? p.entered_a : p.entered_b;
          ShapeSlot& slot = side == 0 ? *p.slot_a : *p.slot_b;
          if (report == Report::Stay && (!entered || !(listener_moments(slot) & wanted))) continue;
          // A live pair's slots are live (removal takes the pairs out first): only the object
          // may be switched off.
          if (!slot.object->active()) {
            unentered = unentered || !entered;
            continue;
          }
          if (report == Report::Enter) {
            if (entered) continue;
            entered = true;
            if (!(listener_moments(slot) & wanted)) continue;  // nobody on it listens
          }
          deliver(side == 0 ? *p.a : *p.b, &slot, side == 0 ? *p.b : *p.a, set.contacts, report,
                  p.point, side == 0 ? -p.normal : p.normal);
          if (!deferred_.empty()) drain_leaves();
          if (resets != resets_) return;
          there = still_there(sa, sb);
        }
        if (!there) break;
      }
    }
    if (there) ++i;
  }
  set.unentered = unentered;
}

// Components are only ever added: the count of additions tells when to look again.
void PhysicsImpl::take_listeners(ShapeSlot& s) {
  constexpr std::uint8_t kReports =
      moment::kTriggerEnter | moment::kTriggerStay | moment::kTriggerLeave | moment::kCollision;
  const auto& components = s.object->components();
  s.listener_moments = 0;
  s.listener_count = 0;
  for (const auto& c : components) {
    const std::uint8_t m = c->type().moments & kReports;
    if (!m) continue;
    s.listener_moments |= m;
    if (s.listener_count < 0) continue;
    if (s.listener_count == static_cast<int>(s.listeners.size()))
      s.listener_count = -1;
    else
      s.listeners[s.listener_count++] = c.get();
  }
  s.listened_size = components.size();
  s.listeners_seen = world.components_added();
}

void PhysicsImpl::deliver(Shape& to, ShapeSlot* slot, Shape& other, bool contacts, Report report,
                          Vec2 point, Vec2 normal) {
  const std::uint8_t wanted = contacts                  ? moment::kCollision
                              : report == Report::Enter ? moment::kTriggerEnter
                              : report == Report::Stay  ? moment::kTriggerStay
                                                        : moment::kTriggerLeave;
  const Collision c{&other, point, normal};
  const auto tell = [&](Component* k) {
    if (!k->live() || !(k->type().moments & wanted)) return;
    RunningScope running(k);
    if (contacts) {
      if (report == Report::Enter)
        k->on_collision_enter(c);
      else
        k->on_collision_leave(c);
      return;
    }
    switch (report) {
      case Report::Enter:
        k->on_trigger_enter(other);
        break;
      case Report::Stay:
        k->on_trigger_stay(other);
        break;
      case Report::Leave:
        k->on_trigger_leave(other);
        break;
    }
  };
  // The listeners the slot keeps, copied: a report may remove the shape and its slot. Components
  // added meanwhile come after them, as they would in the object's own order.
  if (slot && !(listener_moments(*slot) & wanted)) return;  // nobody on it listens
  if (slot && slot->listener_count >= 0) {
    const std::array<Component*, 4> listeners = slot->listeners;
    const int count = slot->listener_count;
    const std::size_t known = slot->listened_size;
    const std::uint64_t added = world.components_added();
    for (int i = 0; i < count; ++i)
      tell(listeners[i]);
    if (world.components_added() == added) return;
    const auto& components = to.object().components();
    for (std::size_t i = known; i < components.size(); ++i)
      tell(components[i].get());
    return;
  }
  const auto& components = to.object().components();
  for (std::size_t i = 0; i < components.size(); ++i)
    tell(components[i].get());
}

void PhysicsImpl::tell_stay(ShapeSlot& slot, Shape& other) {
  if (slot.listener_count < 0) {
    deliver(*slot.shape, &slot, other, false, Report::Stay, {}, {});
    return;
  }
  // As deliver() does it, without what a stay does not need.
  const std::array<Component*, 4> listeners = slot.listeners;
  const int count = slot.listener_count;
  const std::size_t known = slot.listened_size;
  Shape& to = *slot.shape;
  const auto tell = [&other](Component* c) {
    if (!c->live() || !(c->type().moments & moment::kTriggerStay)) return;
    RunningScope running(c);
    c->on_trigger_stay(other);
  };
  const std::uint64_t added = world.components_added();
  for (int k = 0; k < count; ++k)
    tell(listeners[k]);
  if (world.components_added() == added) return;
  const auto& components = to.object().components();
  for (std::size_t k = known; k < components.size(); ++k)
    tell(components[k].get());
}

// ---------------------------------------------------------------- queries

namespace {

bool contains(const ShapeSlot& s, const b2Vec2& p) {
  for (int i = 0; i < s.fixture_count; ++i)
    if (s.fixtures[i]->TestPoint(p)) return true;
  return false;
}

struct RayQuery final : b2RayCastCallback {
  LayerMask mask;
  b2Vec2 origin{0, 0};
  ShapeSlot* best = nullptr;
  b2Vec2 point{0, 0}, normal{0, 0};
  float fraction = 1.f;

  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
    ShapeSlot* s = slot_of(f);
    if (!s || !mask.contains(s->object->layer()) || contains(*s, origin)) return -1.f;
    if (best && t == fraction && s->serial > best->serial) return t;  // ties go to the older
    best = s;
    point = p;
    normal = n;
    fraction = t;
    return t;
  }
};

struct CircleQuery final : b2QueryCallback {
  LayerMask mask;
  b2CircleShape circle;
  b2Transform identity;
  std::vector<ShapeSlot*>* out = nullptr;

  bool ReportFixture(b2Fixture* f) override {
    ShapeSlot* s = slot_of(f);
    if (!s || !mask.contains(s->object->layer())) return true;
    if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
      out->push_back(s);
    return true;
  }
};

}  // namespace

std::optional<RayHit> PhysicsImpl::raycast(Vec2 origin, Vec2 direction, float distance,
                                           LayerMask mask) {
  // Shapes switched on or changed since the last step must be built before the search.
  flush();
  const Vec2 d = direction.normalized();
  // Written as a negation so that a NaN distance is refused too.
  if (!(distance > 0.f) || !std::isfinite(distance) || d.length_squared() == 0.f) return {};
  RayQuery q;
  q.mask = mask;
  q.origin = to_b2(origin);
  b2->RayCast(&q, q.origin, to_b2(origin + d * distance));
  if (!q.best) return {};
  // The fraction is of the whole ray: 0.25 on a distance of 8 gives 2.
  return RayHit{q.best->shape, from_b2(q.point), from_b2(q.normal), q.fraction * distance};
}

std::size_t PhysicsImpl::overlap_circle(Vec2 center, float radius, LayerMask mask,
                                        std::vector<Shape*>* all, Shape** first) {
  flush();
  CircleQuery q;
  q.mask = mask;
  q.circle.m_p = to_b2(center);
  // A negative or NaN radius becomes 0, which tests the centre point.
  q.circle.m_radius = radius > 0.f ? radius : 0.f;
  q.identity.SetIdentity();
  q.out = &query_hits_;
  query_hits_.clear();
  b2AABB box;
  const b2Vec2 r{q.circle.m_radius, q.circle.m_radius};
  box.lowerBound = q.circle.m_p - r;
  box.upperBound = q.circle.m_p + r;
  b2->QueryAABB(&q, box);
  // Oldest first, which makes the result independent of the tree's order and puts repeats of one
  // shape side by side for unique().
  std::sort(query_hits_.begin(), query_hits_.end(),
            [](const ShapeSlot* a, const ShapeSlot* b) { return a->serial < b->serial; });
  query_hits_.erase(std::unique(query_hits_.begin(), query_hits_.end()), query_hits_.end());
  if (first) *first = query_hits_.empty() ? nullptr : query_hits_.front()->shape;
  // Appends without clearing the caller's list; the count returned covers this query alone.
  if (all)
    for (ShapeSlot* s : query_hits_)
      all->push_back(s->shape);
  return query_hits_.size();
}

}  // namespace physics_detail
}  // namespace gf
