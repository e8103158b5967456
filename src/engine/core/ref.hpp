// Safe references to scene objects and components. A reference goes empty when its object is
// removed, so the game can skip targets that are gone instead of touching freed memory.
#pragma once

#include <cstdint>

namespace gf {

class Object;
class Component;

// Objects live in a pool and are never freed while their world exists; a removed object's
// generation changes, which is what a reference checks.
class RefBase {
 public:
  RefBase() = default;
  explicit operator bool() const { return valid(); }
  bool valid() const;
  Object* object() const { return valid() ? object_ : nullptr; }
  Component* component_base() const { return valid() ? component_ : nullptr; }
  void reset() { *this = RefBase(); }
  bool operator==(const RefBase& o) const {
    return object() == o.object() && component_base() == o.component_base();
  }

 protected:
  RefBase(Object* object, Component* component);
  Object* object_ = nullptr;
  Component* component_ = nullptr;
  std::uint32_t generation_ = 0;
  friend struct RefAccess;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(T* c);  // NOLINT(google-explicit-constructor): defined in component.hpp
  T* get() const { return static_cast<T*>(component_base()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
};

template <>
class Ref<Object> : public RefBase {
 public:
  Ref() = default;
  Ref(Object* o) : RefBase(o, nullptr) {}  // NOLINT(google-explicit-constructor)
  Object* get() const { return object(); }
  Object* operator->() const { return object(); }
  Object& operator*() const { return *object(); }
};

using ObjectRef = Ref<Object>;

// For the loader and the cloner, which fill references of any component type.
struct RefAccess {
  static void assign(RefBase& r, Object* object, Component* component) {
    r = RefBase(object, component);
  }
  static Object* raw_object(const RefBase& r) { return r.object_; }
};

}  // namespace gf
