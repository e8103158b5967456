// A template to clone: a prefab from data/prefabs or a template object of the scene.
#pragma once

#include "engine/core/ref.hpp"

namespace gf {

class Prefab;  // owned by the world's prefab library; stable for the world's life

class Template {
 public:
  Template() = default;
  Template(Object* object) : object_(object) {}  // NOLINT(google-explicit-constructor)
  explicit Template(const Prefab* prefab) : prefab_(prefab) {}

  bool empty() const { return !object_ && !prefab_; }
  explicit operator bool() const { return !empty(); }
  Object* object() const { return object_.get(); }
  const Prefab* prefab() const { return prefab_; }
  ObjectRef& object_ref() { return object_; }
  bool operator==(const Template& o) const { return object_ == o.object_ && prefab_ == o.prefab_; }

 private:
  ObjectRef object_;
  const Prefab* prefab_ = nullptr;
};

}  // namespace gf
