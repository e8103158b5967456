// Scene objects: a name, a tag, a layer, an active flag, a transform inside a parent, and an
// ordered list of components. Objects are created and removed through their World.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/name.hpp"
#include "engine/core/ref.hpp"

namespace gf {

struct TypeInfo;

class alignas(64) Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  World& world() const { return *world_; }
  // Increases with creation order; stable while the object lives.
  std::uint64_t serial() const { return serial_; }
  std::uint32_t generation() const { return generation_; }
  // False once removed (an object's memory is kept for the next one made).
  bool alive() const { return alive_; }

  const std::string& name() const { return name_; }
  void set_name(std::string name);
  Name tag() const { return tag_; }
  void set_tag(Name tag);
  bool has_tag(Name tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer) {
    layer_ = layer >= 0 && layer < 32 ? layer : 0;
    touch();
  }

  // Own flag; the object is active only when it and every ancestor are.
  bool active_self() const { return active_self_; }
  bool active() const { return active_; }
  void set_active(bool active);
  // Removal requested (at the end of the frame or after a delay); the object still exists.
  bool removal_pending() const { return removal_pending_; }

  Object* parent() const { return parent_; }
  const std::vector<Object*>& children() const { return children_; }
  // keep_world: the object stays where it is in the world. Ends any ride.
  void set_parent(Object* parent, bool keep_world = true);
  // Rides a moving platform: a child of it, kept where it is in the world, that moves with it
  // but is not part of it. A platform (or any ancestor of it) that is switched off or removed
  // first hands its riders back to the scene root where they are, and a clone of it takes no
  // rider along. Null gets off.
  void ride(Object* platform);
  bool riding() const { return riding_; }
  bool is_descendant_of(const Object& other) const;
  // A direct child by name, or a path of names separated by '/'.
  Object* find_child(std::string_view path) const;
  Object* root();

  // Transform. Rotation in degrees about the screen axis; a negative x scale mirrors the object
  // and all its children.
  Vec2 local_position() const { return local_position_; }
  void set_local_position(Vec2 p) {
    local_position_ = p;
    touch();
  }
  float local_rotation() const { return local_rotation_; }
  void set_local_rotation(float degrees) {
    local_rotation_ = degrees;
    touch();
  }
  Vec2 local_scale() const { return local_scale_; }
  void set_local_scale(Vec2 s) {
    local_scale_ = s;
    touch();
  }
  Vec2 position() const;
  void set_position(Vec2 world_position);
  float rotation() const;
  void set_rotation(float world_degrees);
  Vec2 world_scale() const;
  void translate(Vec2 delta) { set_position(position() + delta); }
  // The object's own up axis in the world, of unit length: its world rotation applied to (0, 1),
  // whatever its scale. Spikes on slanted ground sink along it.
  Vec2 up() const;
  // Moves along its own rotated axes by `local_delta` world units (x along its right, y along
  // up()).
  void translate_own(Vec2 local_delta);
  Affine local_matrix() const {
    return Affine::trs(local_position_, local_rotation_, local_scale_);
  }
  Affine world_matrix() const;
  Vec2 transform_point(Vec2 local) const { return world_matrix().apply(local); }
  Vec2 inverse_transform_point(Vec2 world) const { return world_matrix().inverse().apply(world); }
  // True when an odd number of mirrors (negative x scales) lie on the way up.
  bool mirrored() const { return world_matrix().determinant() < 0.f; }

  // Components, in the order they were added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* get() const;
  template <class T>
  void get_all(std::vector<T*>& out) const;
  // Searches this object, then its descendants depth first.
  template <class T>
  T* get_in_children(bool include_inactive = false) const;
  template <class T>
  T* get_in_parents() const;
  Component* get(const TypeInfo& type) const;
  // Adds a component; it gets its first moments at once when the object is active.
  template <class T>
  T& add();
  Component& add(const TypeInfo& type);

 private:
  friend class World;
  // Its transform, parent or layer was written: the world lists it once until it is taken.
  void touch() {
    if (!touched_) note_touched();
  }
  void note_touched();
  friend class SceneBuilderAccess;
  Object() = default;
  void reset();

  // What the physics step looks at in every object comes first, in one cache line.
  World* world_ = nullptr;
  Object* parent_ = nullptr;
  Vec2 local_position_;
  float local_rotation_ = 0;
  Vec2 local_scale_{1, 1};
  int layer_ = 0;
  std::uint32_t generation_ = 1;
  bool alive_ = false;
  bool active_self_ = true;
  bool active_ = false;
  bool in_scene_ = false;  // false while a scene or clone is being built
  bool removal_pending_ = false;
  bool riding_ = false;
  bool touched_ = false;  // in the world's list of touched objects
  std::uint64_t serial_ = 0;
  std::uint32_t task_count_ = 0;  // routines and calls not yet ended
  Name tag_;
  std::string name_;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Object::get() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
void Object::get_all(std::vector<T*>& out) const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
T* Object::get_in_children(bool include_inactive) const {
  if (!include_inactive && !active_) return nullptr;
  if (T* t = get<T>()) return t;
  for (Object* child : children_)
    if (T* t = child->get_in_children<T>(include_inactive)) return t;
  return nullptr;
}

template <class T>
T* Object::get_in_parents() const {
  for (const Object* o = this; o; o = o->parent_)
    if (T* t = o->get<T>()) return t;
  return nullptr;
}

template <class U>
Component* find_component(Object& o) {
  return o.get<U>();
}

template <class T>
Ref<T>::Ref(T* c) : RefBase(c ? &c->object() : nullptr, c) {}

// Switches a scene target on or off; a target the scene left unset, or one already removed, is
// skipped as the game skips every empty reference.
inline void set_active(Object* target, bool on) {
  if (target) target->set_active(on);
}
inline void set_active(const RefBase& target, bool on) {
  set_active(target.object(), on);
}

}  // namespace gf
