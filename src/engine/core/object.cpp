/*
 * Carries out the changes and queries of a scene object that depend on its parent chain or that
 * its world must follow. Only the transform relative to the parent is stored; world values are
 * worked out from the chain at each query, so moving a parent carries its children along. Renaming
 * and retagging go through the world once in_scene_ is set, and write the field directly before
 * that.
 */
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"

#include <algorithm>

#include "engine/core/world.hpp"

namespace gf {

RefBase::RefBase(Object* object, Component* component)
    : object_(object), component_(component), generation_(object ? object->generation() : 0) {}

bool RefBase::valid() const {
  return object_ && object_->generation() == generation_;
}

// Leaves generation_, serial_ and world_ alone: references compare the generation, and putting it
// back to 1 could make an old one match again.
void Object::reset() {
  alive_ = false;
  active_self_ = true;
  active_ = false;
  in_scene_ = false;
  removal_pending_ = false;
  riding_ = false;
  touched_ = false;
  layer_ = 0;
  task_count_ = 0;
  tag_ = Name();
  name_.clear();
  parent_ = nullptr;
  children_.clear();
  local_position_ = {};
  local_rotation_ = 0;
  local_scale_ = {1, 1};
  components_.clear();
}

void Object::set_name(std::string name) {
  if (in_scene_)
    world_->rename(*this, std::move(name));
  else
    name_ = std::move(name);
}

void Object::set_tag(Name tag) {
  if (in_scene_)
    world_->retag(*this, tag);
  else
    tag_ = tag;
}

void Object::set_active(bool active) {
  if (active_self_ == active) return;
  // Riders are not part of what goes off: they get off first, where they are.
  if (!active && in_scene_) world_->release_riders(*this);
  active_self_ = active;
  if (in_scene_) world_->refresh_activation(*this);
}

bool Object::is_descendant_of(const Object& other) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

Object* Object::root() {
  Object* o = this;
  while (o->parent_)
    o = o->parent_;
  return o;
}

void Object::ride(Object* platform) {
  if (platform == parent_) {
    if (platform && !riding_) world_->set_riding(*this, true);
    return;
  }
  set_parent(platform, true);
  // set_parent() refuses the object itself and its descendants, so the result is checked first. It
  // also ends an earlier ride, so the mark must come after it.
  if (platform && parent_ == platform) world_->set_riding(*this, true);
}

void Object::set_parent(Object* parent, bool keep_world) {
  // A parent from the object's own subtree would close a loop, and the walks up parent_ would not
  // end.
  if (parent == parent_ || parent == this || (parent && parent->is_descendant_of(*this))) return;
  if (riding_) world_->set_riding(*this, false);
  // Must be taken while parent_ is still the old one.
  const Affine world = world_matrix();
  auto& siblings = parent_ ? parent_->children_ : world_->roots_;
  if (in_scene_ || parent_) siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = parent;
  touch();
  if (parent)
    parent->children_.push_back(this);
  else if (in_scene_)
    world_->roots_.push_back(this);
  if (keep_world) {
    // Decompose the kept world matrix into the new parent's space (rotation + signed scale).
    const Affine local = parent ? parent->world_matrix().inverse() * world : world;
    local_position_ = {local.tx, local.ty};
    // The length of the first column gives the x scale, the determinant the sign. A local scale
    // (-2, 3) without a turn reads as sx 2, sy -3 and a half turn; the flip below makes it (-2, 3)
    // and the rotation comes back to 0.
    const float sx = std::sqrt(local.a * local.a + local.b * local.b);
    const float sy = local.determinant() / (sx > 0 ? sx : 1.f);
    float rot = std::atan2(local.b, local.a) * kRadToDeg;
    float scale_x = sx;
    float scale_y = sy;
    // Prefer a mirror over a half turn: keep the y scale positive.
    if (scale_y < 0) {
      scale_x = -scale_x;
      scale_y = -scale_y;
      rot += 180.f;
    }
    while (rot > 180.f)
      rot -= 360.f;
    while (rot <= -180.f)
      rot += 360.f;
    if (std::abs(rot) < 1e-4f) rot = 0.f;
    local_rotation_ = rot;
    local_scale_ = {scale_x, scale_y};
  }
  if (in_scene_) world_->refresh_activation(*this);
}

// Goes down one level per name, taking the first child that matches and never trying a later
// namesake. An empty path gives the object itself.
Object* Object::find_child(std::string_view path) const {
  const Object* o = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (const Object* c : o->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    o = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Object*>(o);
}

Affine Object::world_matrix() const {
  Affine m = local_matrix();
  for (const Object* p = parent_; p; p = p->parent_)
    m = p->local_matrix() * m;
  return m;
}

Vec2 Object::position() const {
  if (!parent_) return local_position_;
  return parent_->world_matrix().apply(local_position_);
}

void Object::set_position(Vec2 p) {
  // A parent scaled to zero has no inverse: inverse() yields zeros and the local position becomes
  // (0, 0).
  local_position_ = parent_ ? parent_->world_matrix().inverse().apply(p) : p;
  touch();
}

Vec2 Object::up() const {
  const float r = rotation() * kDegToRad;
  return {-std::sin(r), std::cos(r)};
}

void Object::translate_own(Vec2 local_delta) {
  const Vec2 u = up();
  const Vec2 right{u.y, -u.x};
  translate(right * local_delta.x + u * local_delta.y);
}

float Object::rotation() const {
  float r = local_rotation_;
  for (const Object* p = parent_; p; p = p->parent_) {
    // Under a mirror a rotation turns the other way.
    const bool mirror = p->local_scale_.x * p->local_scale_.y < 0;
    // A local 30 under a mirrored parent turned by 10 gives 10 - 30 = -20.
    r = p->local_rotation_ + (mirror ? -r : r);
  }
  return r;
}

void Object::set_rotation(float world_degrees) {
  const float parent_rot = parent_ ? parent_->rotation() : 0.f;
  // The sign depends on every mirror above, not just the parent's own. Undoing the -20 of
  // rotation(): 10 - (-20) = 30.
  const bool mirror = parent_ && parent_->mirrored();
  local_rotation_ = mirror ? parent_rot - world_degrees : world_degrees - parent_rot;
  touch();
}

void Object::note_touched() {
  world_->note_touched(*this);
}

Vec2 Object::world_scale() const {
  Vec2 s = local_scale_;
  for (const Object* p = parent_; p; p = p->parent_)
    s = {s.x * p->local_scale_.x, s.y * p->local_scale_.y};
  return s;
}

// Matches the exact registered type, whereas the template get() also finds derived classes.
Component* Object::get(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (&c->type() == &type) return c.get();
  return nullptr;
}

Component& Object::add(const TypeInfo& type) {
  std::unique_ptr<Component> c(type.create());
  // Set before attaching, since an active object gives the component its first moments at once.
  c->type_ = &type;
  Component& ref = *c;
  world_->attach_component(*this, std::move(c));
  return ref;
}

}  // namespace gf
