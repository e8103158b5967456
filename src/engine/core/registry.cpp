/*
 * Stores the component type tables and refuses clashing registrations by printing a message and
 * aborting. begin_type creates an entry and indexes it by name and by C++ type; the type_builder
 * functions then append fields, operations and routines to it. The first call of registry() builds
 * the registry and adds the engine's types before returning it.
 */
#include "engine/core/registry.hpp"

#include <cstdio>
#include <cstdlib>

namespace gf {

void register_engine_types(Registry& r);  // engine/core/engine_types.cpp

std::string_view to_string(FieldKind kind) {
  switch (kind) {
    case FieldKind::Float:
      return "float";
    case FieldKind::Int:
      return "int";
    case FieldKind::Bool:
      return "bool";
    case FieldKind::String:
      return "string";
    case FieldKind::Vec2:
      return "vector";
    case FieldKind::Color:
      return "colour";
    case FieldKind::LayerMask:
      return "layer mask";
    case FieldKind::Curve:
      return "curve";
    case FieldKind::Object:
      return "object";
    case FieldKind::Component:
      return "component";
    case FieldKind::Template:
      return "template";
  }
  return "?";
}

std::string_view to_string(Param p) {
  switch (p) {
    case Param::None:
      return "none";
    case Param::Int:
      return "int";
    case Param::Bool:
      return "bool";
    case Param::String:
      return "string";
  }
  return "?";
}

namespace {
[[noreturn]] void registration_error(const TypeInfo& info, std::string_view what,
                                     std::string_view name) {
  // The views need not end in a null character, so their lengths are passed as the print
  // precision.
  std::fprintf(stderr, "registration of %s: %.*s '%.*s'\n", info.name.c_str(), int(what.size()),
               what.data(), int(name.size()), name.data());
  std::abort();
}
}  // namespace

void type_builder_add_field(TypeInfo& info, FieldInfo f) {
  // Scene files use these keys for the component itself.
  if (f.name == "type" || f.name == "enabled") registration_error(info, "reserved field", f.name);
  if (info.field(f.name)) registration_error(info, "duplicate field", f.name);
  info.fields.push_back(std::move(f));
}

void type_builder_add_operation(TypeInfo& info, const Operation& o) {
  // One emplace both checks and inserts: on a clash it leaves the first entry in place and reports
  // false. The separate order list is needed because the map does not keep registration order.
  if (!info.operations.emplace(o.name.hash(), o).second)
    registration_error(info, "duplicate operation", o.name.text());
  info.operation_order.push_back(o.name);
}

void type_builder_add_routine(TypeInfo& info, const RoutineInfo& r) {
  // Routines have their own map, so a routine may share its name with an operation.
  if (!info.routines.emplace(r.name.hash(), r).second)
    registration_error(info, "duplicate routine", r.name.text());
  info.routine_order.push_back(r.name);
}

const FieldInfo* TypeInfo::field(std::string_view field_name) const {
  // Per type, at load time only: a handful of fields.
  for (const FieldInfo& f : fields)
    if (f.name == field_name) return &f;
  return nullptr;
}

Registry::Registry() = default;

TypeInfo& Registry::begin_type(std::string_view name, std::type_index type) {
  // Either key alone is a clash: one C++ type cannot be registered under two names.
  if (by_name_.count(std::string(name)) || by_type_.count(type)) {
    std::fprintf(stderr, "component type registered twice: %.*s\n", int(name.size()), name.data());
    std::abort();
  }
  // Growing a deque at its end does not move its elements, so the pointers held by the indexes and
  // by components stay valid.
  TypeInfo& info = storage_.emplace_back();
  info.name = std::string(name);
  info.type = type;
  by_name_.emplace(info.name, &info);
  by_type_.emplace(type, &info);
  order_.push_back(&info);
  return info;
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
  auto it = by_type_.find(type);
  return it == by_type_.end() ? nullptr : it->second;
}

Registry& registry() {
  // Never deleted, so the tables remain usable while other static objects are destroyed.
  // register_engine_types must use the reference it is given, because calling registry() from
  // there would re-enter this initialisation.
  static Registry* r = [] {
    auto* reg = new Registry();
    register_engine_types(*reg);
    return reg;
  }();
  return *r;
}

// The view points into the registry's entry and so outlives the call.
std::string_view type_name_of(std::type_index type) {
  const TypeInfo* t = registry().find(type);
  return t ? std::string_view(t->name) : std::string_view();
}

}  // namespace gf
