// Registration: one table per component type, next to the class, giving its type name, factory,
// scene fields and the operations and routines callable by name. The scene loader, the cloner,
// named messages, UI buttons and `gemfall components` all read the same table.
//
//   void Lever::describe(gf::TypeBuilder<Lever>& t) {
//     t.field<&Lever::delay>("delay", Range::at_least(0))   // numbers: finite unless narrowed
//         .field<&Lever::then>("then", NameOf::Operation)   // a string naming an operation
//         .op<&Lever::Pull>("Pull").routine<&Lever::Back>("Back");
//   }
//   registry.add<Lever>("Lever");
//
// Loaders check every value against its field when data loads, then call check_names() on each
// built component: a name that resolves to nothing refuses the file, with the nearest name.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/arg.hpp"
#include "engine/core/component.hpp"
#include "engine/core/curve.hpp"
#include "engine/core/math.hpp"
#include "engine/core/name.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"

namespace gf {

// describe_element picks the kind from the C++ type and to_string names it, so a new kind needs a
// branch in both.
enum class FieldKind : std::uint8_t {
  Float,
  Int,
  Bool,
  String,
  Vec2,
  Color,
  LayerMask,
  Curve,
  Object,
  Component,
  Template
};
std::string_view to_string(FieldKind kind);

// Half the width of the world in units: positions in data lie within +-kWorldExtent on both axes.
// Far beyond the levels, well inside what the physics handles without losing precision.
inline constexpr double kWorldExtent = 100000;

// The values a number field (or each of x and y of a vector) accepts when data loads. Every
// number must be finite and fit its field (a float, an int) whatever the range says.
//   .field<&Body::mass_>("mass", Range::positive())
struct Range {
  double lo = -std::numeric_limits<float>::max();
  double hi = std::numeric_limits<float>::max();
  bool above = false;  // lo itself is refused: "above 0"

  // Only what the field's type can hold.
  static constexpr Range finite() { return {}; }
  // Sizes, radii, masses, rates: above 0, at most `hi`.
  static constexpr Range positive(double hi = 1e6) { return {0, hi, true}; }
  static constexpr Range at_least(double lo, double hi = 1e6) { return {lo, hi, false}; }
  static constexpr Range between(double lo, double hi) { return {lo, hi, false}; }
  // Positions and offsets: inside the world.
  static constexpr Range world() { return between(-kWorldExtent, kWorldExtent); }

  bool contains(double v) const { return (above ? v > lo : v >= lo) && v <= hi; }
  bool is_finite_only() const;
  // What is wrong with `v`, as "must be above 0; it is 0.", or "" when it is inside.
  std::string fault(double v) const;
};

// What a string field names, checked against the registry when data loads: an operation or a
// routine of the field's own component type (the name of a timed call), or a component type.
enum class NameOf : std::uint8_t { Nothing, Operation, Routine, ComponentType };

struct FieldInfo {
  std::string name;
  Range range;                        // numbers: float, int, vector, and arrays of them
  NameOf names = NameOf::Nothing;     // strings
  FieldKind kind = FieldKind::Float;  // of the element, for arrays
  bool is_array = false;
  // Address of the member inside a component of the owning type.
  void* (*address)(Component*) = nullptr;
  // Copies the whole member, a vector included; both pointers must point to the member's own type.
  // A copied reference still points at the source's target.
  void (*copy)(void* dst, const void* src) = nullptr;
  // Arrays (std::vector): size, resize and element address.
  std::size_t (*array_size)(const void* member) = nullptr;
  void (*array_resize)(void* member, std::size_t n) = nullptr;
  void* (*array_at)(void* member, std::size_t i) = nullptr;
  // Object and component references: view an element as a reference; find the component a
  // reference of this field's type would point to on an object.
  RefBase* (*as_ref)(void* element) = nullptr;
  // Null for plain object references, which need no component lookup; ref_type then stays void
  // too.
  Component* (*find_on)(Object&) = nullptr;
  std::type_index ref_type = typeid(void);
};

// invoke does not check the argument's kind, so callers test it with accepts() first, as send and
// call do.
struct Operation {
  Name name;
  Param param = Param::None;
  void (*invoke)(Component&, const Arg&) = nullptr;
};

struct RoutineInfo {
  Name name;
  Routine (*start)(Component&) = nullptr;
};

// A fault that a load check found: the field and what is wrong with it, as
// {"operation", "no operation 'RevivirGm' on GameManager (did you mean 'RevivirGM'?)"}.
struct LoadProblem {
  std::string field;
  std::string what;
};

namespace moment {
constexpr std::uint8_t kPhysicsStep = 1, kFrame = 2, kAfterFrame = 4, kFirstFrame = 8;
constexpr std::uint8_t kTriggerEnter = 16, kTriggerStay = 32, kTriggerLeave = 64;
constexpr std::uint8_t kCollision = 128;  // enter or leave
}  // namespace moment

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  Component* (*create)() = nullptr;
  std::uint8_t moments = 0;
  // Components of a lower order run their physics steps, frames and after-frames before those
  // of a higher one, whatever the scene's order; equal orders keep creation order. Part of the
  // type, so no scene can get it wrong.
  int update_order = 0;
  std::vector<FieldInfo> fields;
  std::unordered_map<std::uint64_t, Operation, NameHash> operations;
  std::vector<Name> operation_order;
  std::unordered_map<std::uint64_t, RoutineInfo, NameHash> routines;
  std::vector<Name> routine_order;
  // The type's own check of names its fields give together (a button's component and
  // operation), run by loaders once the fields are written and references resolved.
  std::optional<LoadProblem> (*check)(const Component&) = nullptr;

  const FieldInfo* field(std::string_view field_name) const;
  const Operation* operation(Name n) const {
    auto it = operations.find(n.hash());
    return it == operations.end() ? nullptr : &it->second;
  }
  const RoutineInfo* routine(Name n) const {
    auto it = routines.find(n.hash());
    return it == routines.end() ? nullptr : &it->second;
  }
  // By text, for loaders: nothing is interned for a name that may be misspelt.
  const Operation* operation(std::string_view text) const {
    auto it = operations.find(hash_name(text));
    return it == operations.end() ? nullptr : &it->second;
  }
  const RoutineInfo* routine(std::string_view text) const {
    auto it = routines.find(hash_name(text));
    return it == routines.end() ? nullptr : &it->second;
  }
  // "no operation 'X' on T (did you mean 'Y'?)", and the same for routines.
  std::string unknown_operation(std::string_view text) const;
  std::string unknown_routine(std::string_view text) const;
};

// " (did you mean 'Y'?)" for the candidate nearest to `name` by edit distance when it is close,
// else "".
std::string did_you_mean(std::string_view name, const std::vector<std::string_view>& candidates);

// Checks names (no duplicates, no reserved words) and appends.
void type_builder_add_field(TypeInfo& info, FieldInfo f);
void type_builder_add_operation(TypeInfo& info, const Operation& o);
void type_builder_add_routine(TypeInfo& info, const RoutineInfo& r);

// Declared ahead so that describe_element can use it without the body of Object.
template <class U>
Component* find_component(Object& o);  // defined in object.hpp

namespace detail {
template <class M>
struct MemberTraits;
template <class C, class V>
struct MemberTraits<V C::*> {
  using Class = C;
  using Type = V;
};
template <class F>
struct MethodTraits;
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...)> {
  using Class = C;
  using Result = R;
  static constexpr std::size_t arity = sizeof...(A);
  using First = std::tuple_element_t<0, std::tuple<A..., void>>;
};
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) const> : MethodTraits<R (C::*)(A...)> {};
template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {
  using Target = U;
};

template <class E>
void describe_element(FieldInfo& f) {
  // Ref<Object> has to be tested before IsRef, which matches it as well and would then fail the
  // check that the target is a component.
  if constexpr (std::is_same_v<E, float>)
    f.kind = FieldKind::Float;
  else if constexpr (std::is_same_v<E, int>)
    f.kind = FieldKind::Int;
  else if constexpr (std::is_same_v<E, bool>)
    f.kind = FieldKind::Bool;
  else if constexpr (std::is_same_v<E, std::string>)
    f.kind = FieldKind::String;
  else if constexpr (std::is_same_v<E, Vec2>)
    f.kind = FieldKind::Vec2;
  else if constexpr (std::is_same_v<E, Color>)
    f.kind = FieldKind::Color;
  else if constexpr (std::is_same_v<E, LayerMask>)
    f.kind = FieldKind::LayerMask;
  else if constexpr (std::is_same_v<E, Curve>)
    f.kind = FieldKind::Curve;
  else if constexpr (std::is_same_v<E, Template>)
    f.kind = FieldKind::Template;
  else if constexpr (std::is_same_v<E, Ref<Object>>) {
    f.kind = FieldKind::Object;
    // A void pointer must be cast back to the exact reference type before it can be converted to
    // its RefBase.
    f.as_ref = [](void* e) -> RefBase* { return static_cast<Ref<Object>*>(e); };
  } else if constexpr (IsRef<E>::value) {
    using U = typename IsRef<E>::Target;
    static_assert(std::is_base_of_v<Component, U>, "references point to objects or components");
    f.kind = FieldKind::Component;
    f.ref_type = typeid(U);
    f.as_ref = [](void* e) -> RefBase* { return static_cast<E*>(e); };
    f.find_on = [](Object& o) -> Component* { return find_component<U>(o); };
  } else {
    // The condition depends on E, so it fires only when a field of an unlisted type is really
    // described.
    static_assert(sizeof(E) == 0, "unsupported scene field type");
  }
}
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A scene field; numbers take a range (default: anything finite that fits).
  template <auto M>
  TypeBuilder& field(std::string_view name, Range range = Range::finite()) {
    add_field<M>(name, range, NameOf::Nothing);
    return *this;
  }
  // A string field that names an operation, a routine or a component type.
  template <auto M>
  TypeBuilder& field(std::string_view name, NameOf names) {
    using V = typename detail::MemberTraits<decltype(M)>::Type;
    static_assert(std::is_same_v<V, std::string>, "only string fields name things");
    add_field<M>(name, Range::finite(), names);
    return *this;
  }

  // The type's check of its loaded fields: `M` is `std::optional<LoadProblem> M() const`.
  template <auto M>
  TypeBuilder& check() {
    using C = typename detail::MethodTraits<decltype(M)>::Class;
    info_.check = [](const Component& c) { return (static_cast<const C&>(c).*M)(); };
    return *this;
  }

  // Names are literals or message-name constants (flow/Messages.hpp).
  template <auto M>
  TypeBuilder& op(Name name) {
    using Tr = detail::MethodTraits<decltype(M)>;
    using C = typename Tr::Class;
    static_assert(Tr::arity <= 1, "operations take at most one argument");
    Operation o;
    o.name = Name::intern(name.text());
    if constexpr (Tr::arity == 0) {
      o.param = Param::None;
      o.invoke = [](Component& c, const Arg&) { (static_cast<C&>(c).*M)(); };
    } else {
      using A = std::remove_cvref_t<typename Tr::First>;
      if constexpr (std::is_same_v<A, int>) {
        o.param = Param::Int;
        o.invoke = [](Component& c, const Arg& a) { (static_cast<C&>(c).*M)(a.as_int()); };
      } else if constexpr (std::is_same_v<A, bool>) {
        o.param = Param::Bool;
        o.invoke = [](Component& c, const Arg& a) { (static_cast<C&>(c).*M)(a.as_bool()); };
      } else if constexpr (std::is_same_v<A, std::string_view>) {
        o.param = Param::String;
        o.invoke = [](Component& c, const Arg& a) { (static_cast<C&>(c).*M)(a.as_string()); };
      } else {
        static_assert(sizeof(A) == 0, "operation parameters are int, bool or std::string_view");
      }
    }
    type_builder_add_operation(info_, o);
    return *this;
  }

  // Element I of a std::array member, as a scene field of its own (families whose members
  // differ only in how many named slots they use).
  template <auto M, std::size_t I>
  TypeBuilder& element_field(std::string_view name) {
    using C = typename detail::MemberTraits<decltype(M)>::Class;
    using A = typename detail::MemberTraits<decltype(M)>::Type;
    using E = typename A::value_type;
    static_assert(I < std::tuple_size_v<A>, "element index past the array");
    FieldInfo f;
    f.name = std::string(name);
    f.address = [](Component* c) -> void* { return &(static_cast<C*>(c)->*M)[I]; };
    f.copy = [](void* d, const void* s) { *static_cast<E*>(d) = *static_cast<const E*>(s); };
    detail::describe_element<E>(f);
    type_builder_add_field(info_, std::move(f));
    return *this;
  }

  // See TypeInfo::update_order.
  TypeBuilder& update_order(int order) {
    info_.update_order = order;
    return *this;
  }

  template <auto M>
  TypeBuilder& routine(Name name) {
    using C = typename detail::MethodTraits<decltype(M)>::Class;
    RoutineInfo r;
    r.name = Name::intern(name.text());
    r.start = [](Component& c) -> Routine { return (static_cast<C&>(c).*M)(); };
    type_builder_add_routine(info_, r);
    return *this;
  }

 private:
  template <auto M>
  void add_field(std::string_view name, Range range, NameOf names) {
    using C = typename detail::MemberTraits<decltype(M)>::Class;
    using V = typename detail::MemberTraits<decltype(M)>::Type;
    FieldInfo f;
    f.name = std::string(name);
    f.range = range;
    f.names = names;
    f.address = [](Component* c) -> void* { return &(static_cast<C*>(c)->*M); };
    f.copy = [](void* d, const void* s) { *static_cast<V*>(d) = *static_cast<const V*>(s); };
    if constexpr (detail::IsVector<V>::value) {
      using E = typename V::value_type;
      static_assert(!std::is_same_v<E, bool>, "use std::vector<int> for arrays of flags");
      f.is_array = true;
      f.array_size = [](const void* v) { return static_cast<const V*>(v)->size(); };
      f.array_resize = [](void* v, std::size_t n) { static_cast<V*>(v)->resize(n); };
      f.array_at = [](void* v, std::size_t i) -> void* { return &(*static_cast<V*>(v))[i]; };
      detail::describe_element<E>(f);
    } else {
      detail::describe_element<V>(f);
    }
    type_builder_add_field(info_, std::move(f));
  }

  TypeInfo& info_;
};

// True when T::describe accepts a builder for T itself. A describe inherited from a base that
// takes the base's builder does not match, so the derived type gets no fields from it.
template <class T>
concept Describable = requires(TypeBuilder<T>& b) {
  T::describe(b);
};

template <class T>
constexpr std::uint8_t moments_of() {
  std::uint8_t m = 0;
  if (!std::is_same_v<decltype(&T::on_physics_step), void (Component::*)()>)
    m |= moment::kPhysicsStep;
  if (!std::is_same_v<decltype(&T::on_frame), void (Component::*)()>) m |= moment::kFrame;
  if (!std::is_same_v<decltype(&T::on_after_frame), void (Component::*)()>)
    m |= moment::kAfterFrame;
  if (!std::is_same_v<decltype(&T::on_first_frame), void (Component::*)()>)
    m |= moment::kFirstFrame;
  using Report = void (Component::*)(Shape&);
  if (!std::is_same_v<decltype(&T::on_trigger_enter), Report>) m |= moment::kTriggerEnter;
  if (!std::is_same_v<decltype(&T::on_trigger_stay), Report>) m |= moment::kTriggerStay;
  if (!std::is_same_v<decltype(&T::on_trigger_leave), Report>) m |= moment::kTriggerLeave;
  using Hit = void (Component::*)(const Collision&);
  if (!std::is_same_v<decltype(&T::on_collision_enter), Hit> ||
      !std::is_same_v<decltype(&T::on_collision_leave), Hit>)
    m |= moment::kCollision;
  return m;
}

class Registry {
 public:
  Registry();
  // Registers T under the name scenes use. Registering a name twice is a programming error.
  template <class T>
  TypeInfo& add(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo& info = begin_type(name, typeid(T));
    // T needs a default constructor; scene values are filled in afterwards through the field
    // table.
    info.create = []() -> Component* { return new T(); };
    info.moments = moments_of<T>();
    // A type without a matching describe is still registered, with empty field, operation and
    // routine tables.
    if constexpr (Describable<T>) {
      TypeBuilder<T> b(info);
      T::describe(b);
    }
    return info;
  }
  // The registered type of T; a type never registered is registered under its C++ name (tests).
  template <class T>
  const TypeInfo& ensure() {
    // A type with a scene name must be added before this runs for it: the fallback entry takes the
    // type's place, and a later add would abort as a second registration.
    if (const TypeInfo* t = find(typeid(T))) return *t;
    return add<T>(typeid(T).name());
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  // "no component type 'X' is registered (did you mean 'Y'?)".
  std::string unknown_type(std::string_view name) const;

  // The load check of one built component, fields written and references resolved: every
  // string field that names something (NameOf) names something registered, then the type's own
  // check. Loaders refuse the file on the first problem.
  std::optional<LoadProblem> check_names(const Component& c) const;
  const std::vector<const TypeInfo*>& types() const { return order_; }

 private:
  TypeInfo& begin_type(std::string_view name, std::type_index type);
  // Owns the entries; the containers below hold pointers into it, so entries must not be moved or
  // erased.
  std::deque<TypeInfo> storage_;
  std::vector<const TypeInfo*> order_;
  std::unordered_map<std::string, TypeInfo*> by_name_;
  std::unordered_map<std::type_index, TypeInfo*> by_type_;
};

// The process-wide registry; the engine's own types are in it from the start, the game adds its
// own once at program start.
Registry& registry();

// The registered name of a C++ type, or "" when not registered.
std::string_view type_name_of(std::type_index type);

}  // namespace gf

// Object::add<T>() needs the registry: it is defined here, so code that adds components by type
// includes this header.
#include "engine/core/object.hpp"

namespace gf {
template <class T>
T& Object::add() {
  return static_cast<T&>(add(registry().ensure<T>()));
}
}  // namespace gf
