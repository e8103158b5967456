/*
 * Keeps the catalogue of component types, each with its fields, operations and routines, and words
 * the errors for names that are not in it. A type is entered by begin_type() and then filled
 * through the type_builder functions; a clash there ends the process, while a failed lookup later
 * only returns null. check_names() tests the names held in a component's string fields against the
 * catalogue and returns the first problem as text, with a close match suggested by did_you_mean()
 * when there is one.
 */
#include "engine/core/registry.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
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
  // The views need not end in a null character, so their lengths are passed along.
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
  // emplace() leaves an existing entry in place and reports false, so a repeated name is caught
  // here. operation_order keeps the registration order, which also settles ties between
  // suggestions.
  if (!info.operations.emplace(o.name.hash(), o).second)
    registration_error(info, "duplicate operation", o.name.text());
  info.operation_order.push_back(o.name);
}

void type_builder_add_routine(TypeInfo& info, const RoutineInfo& r) {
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

// True when the range sets no limit of its own; fault() then speaks of what a float can hold
// instead of quoting a bound.
bool Range::is_finite_only() const {
  const Range f = finite();
  return lo == f.lo && hi == f.hi && above == f.above;
}

namespace {
std::string number_text(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Edit distance with swaps of neighbours (optimal string alignment), doubled so that a letter
// differing only in case costs 1 and any other edit 2.
std::size_t distance2(std::string_view a, std::string_view b) {
  const std::size_t w = b.size() + 1;
  std::vector<std::size_t> d((a.size() + 1) * w);
  auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * w + j]; };
  // Against an empty prefix each letter is an insertion or a removal, at 2 apiece.
  for (std::size_t i = 0; i <= a.size(); ++i)
    at(i, 0) = 2 * i;
  for (std::size_t j = 0; j <= b.size(); ++j)
    at(0, j) = 2 * j;
  // tolower() is undefined for negative values other than EOF, which a plain char may hold; hence
  // the cast.
  auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const char x = a[i - 1], y = b[j - 1];
      const std::size_t change = x == y ? 0 : (lower(x) == lower(y) ? 1 : 2);
      std::size_t best = std::min({at(i - 1, j) + 2, at(i, j - 1) + 2, at(i - 1, j - 1) + change});
      // Two swapped neighbours count as one edit: "Jmup" against "Jump" costs 2 here, where two
      // substitutions would cost 4.
      if (i > 1 && j > 1 && x == b[j - 2] && a[i - 2] == y)
        best = std::min(best, at(i - 2, j - 2) + 2);
      at(i, j) = best;
    }
  }
  return at(a.size(), b.size());
}
}  // namespace

// An empty result means the value is accepted. Non-finite values go first, so NaN gets the message
// about floats and not one about a bound. With above set and lo 0, a value of 0 gives "must be
// above 0; it is 0."
std::string Range::fault(double v) const {
  const std::string it = "; it is " + number_text(v) + ".";
  if (!std::isfinite(v) || (is_finite_only() && !contains(v)))
    return "must be a number a float can hold" + it;
  if (above && !(v > lo)) return "must be above " + number_text(lo) + it;
  if (!(v >= lo)) return "must be at least " + number_text(lo) + it;
  if (!(v <= hi)) return "must be at most " + number_text(hi) + it;
  return {};
}

std::string did_you_mean(std::string_view name, const std::vector<std::string_view>& candidates) {
  // Close: at most a third of the name's letters changed (at least one).
  const std::size_t limit = 2 * std::max<std::size_t>(1, name.size() / 3);
  std::string_view best;
  // Starting one past the limit lets only close candidates in, and the strict comparison below
  // keeps the earliest of equals.
  std::size_t best_d = limit + 1;
  for (std::string_view c : candidates) {
    const std::size_t d = distance2(name, c);
    if (d < best_d) {
      best = c;
      best_d = d;
    }
  }
  return best_d <= limit ? " (did you mean '" + std::string(best) + "'?)" : std::string();
}

std::string TypeInfo::unknown_operation(std::string_view text) const {
  std::vector<std::string_view> names;
  for (Name n : operation_order)
    names.push_back(n.text());
  return "no operation '" + std::string(text) + "' on " + name + did_you_mean(text, names);
}

std::string TypeInfo::unknown_routine(std::string_view text) const {
  std::vector<std::string_view> names;
  for (Name n : routine_order)
    names.push_back(n.text());
  return "no routine '" + std::string(text) + "' on " + name + did_you_mean(text, names);
}

Registry::Registry() = default;

std::string Registry::unknown_type(std::string_view name) const {
  std::vector<std::string_view> names;
  for (const TypeInfo* t : order_)
    names.push_back(t->name);
  return "no component type '" + std::string(name) + "' is registered" + did_you_mean(name, names);
}

// Stops at the first bad name in field order; the type's own check runs only once all names have
// passed, so it can rely on them.
std::optional<LoadProblem> Registry::check_names(const Component& c) const {
  const TypeInfo& type = c.type();
  for (const FieldInfo& f : type.fields) {
    if (f.names == NameOf::Nothing) continue;
    // A field that names something must be stored as a std::string, or this cast reads the wrong
    // type. The const_cast only serves address(); the component is not written.
    const std::string& text =
        *static_cast<const std::string*>(f.address(const_cast<Component*>(&c)));
    if (text.empty()) continue;  // names nothing: the call is not made
    switch (f.names) {
      case NameOf::Operation:
        if (!type.operation(std::string_view(text)))
          return LoadProblem{f.name, type.unknown_operation(text)};
        break;
      case NameOf::Routine:
        if (!type.routine(std::string_view(text)))
          return LoadProblem{f.name, type.unknown_routine(text)};
        break;
      case NameOf::ComponentType:
        if (!find(text)) return LoadProblem{f.name, unknown_type(text)};
        break;
      case NameOf::Nothing:
        break;
    }
  }
  if (type.check) return type.check(c);
  return std::nullopt;
}

TypeInfo& Registry::begin_type(std::string_view name, std::type_index type) {
  // Both keys must be new: one name for two classes, or one class under two names, would make a
  // lookup ambiguous.
  if (by_name_.count(std::string(name)) || by_type_.count(type)) {
    std::fprintf(stderr, "component type registered twice: %.*s\n", int(name.size()), name.data());
    std::abort();
  }
  // Both maps and order_ hold this entry's address, so storage_ must not move its elements when it
  // grows.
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
  // Built on the first call and never deleted, so it can still be used while other statics are
  // destroyed at exit. register_engine_types() must work on the registry it is given: calling
  // registry() from inside it would re-enter this initialisation, which is undefined.
  static Registry* r = [] {
    auto* reg = new Registry();
    register_engine_types(*reg);
    return reg;
  }();
  return *r;
}

// The view points into the registered entry and is empty for a type that was never registered.
std::string_view type_name_of(std::type_index type) {
  const TypeInfo* t = registry().find(type);
  return t ? std::string_view(t->name) : std::string_view();
}

}  // namespace gf
