#include "engine/core/schema.hpp"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/registry.hpp"

namespace gf {

namespace {
using json = nlohmann::json;

json element_default(const FieldInfo& f, void* e) {
  switch (f.kind) {
    case FieldKind::Float:
      return *static_cast<float*>(e);
    case FieldKind::Int:
      return *static_cast<int*>(e);
    case FieldKind::Bool:
      return *static_cast<bool*>(e);
    case FieldKind::String:
      return *static_cast<std::string*>(e);
    case FieldKind::Vec2: {
      const Vec2 v = *static_cast<Vec2*>(e);
      return json::array({v.x, v.y});
    }
    case FieldKind::Color: {
      const Color c = *static_cast<Color*>(e);
      return json::array({c.r, c.g, c.b, c.a});
    }
    case FieldKind::LayerMask:
      return static_cast<LayerMask*>(e)->bits;
    case FieldKind::Curve: {
      json keys = json::array();
      for (const CurveKey& k : static_cast<Curve*>(e)->keys())
        keys.push_back(json::array({k.time, k.value, k.in_tangent, k.out_tangent}));
      return keys;
    }
    case FieldKind::Object:
    case FieldKind::Component:
    case FieldKind::Template:
      return nullptr;
  }
  return nullptr;
}
}  // namespace

std::string registry_schema_json(const Registry& registry) {
  json types = json::array();
  for (const TypeInfo* t : registry.types()) {
    // Defaults are read off a fresh instance, so they are written once: in the class.
    std::unique_ptr<Component> sample(t->create());
    json fields = json::array();
    for (const FieldInfo& f : t->fields) {
      json jf = {{"name", f.name}, {"kind", std::string(to_string(f.kind))}, {"array", f.is_array}};
      void* member = f.address(sample.get());
      if (f.is_array) {
        json arr = json::array();
        for (std::size_t i = 0; i < f.array_size(member); ++i)
          arr.push_back(element_default(f, f.array_at(member, i)));
        jf["default"] = arr;
      } else {
        jf["default"] = element_default(f, member);
      }
      if (f.kind == FieldKind::Component) jf["component"] = std::string(type_name_of(f.ref_type));
      const bool number =
          f.kind == FieldKind::Float || f.kind == FieldKind::Int || f.kind == FieldKind::Vec2;
      if (number && !f.range.is_finite_only())
        jf["range"] = {{"min", f.range.lo}, {"max", f.range.hi}, {"above_min", f.range.above}};
      if (f.names != NameOf::Nothing)
        jf["names"] = f.names == NameOf::Operation ? "operation"
                      : f.names == NameOf::Routine ? "routine"
                                                   : "component type";
      fields.push_back(jf);
    }
    json ops = json::array();
    for (Name n : t->operation_order)
      ops.push_back({{"name", std::string(n.text())},
                     {"parameter", std::string(to_string(t->operation(n)->param))}});
    json routines = json::array();
    for (Name n : t->routine_order)
      routines.push_back(std::string(n.text()));
    types.push_back(
        {{"type", t->name}, {"fields", fields}, {"operations", ops}, {"routines", routines}});
  }
  return types.dump(2);
}

}  // namespace gf
