/*
 * Describes the registered component types as JSON text, once as a plain schema for tools and once
 * in the two forms Tiled reads. Both paths create a sample instance of a type and read its
 * defaults through FieldInfo, so element_default is the common source of values. For Tiled,
 * tiled_member then turns such a default, or the value a prefab file gives, into a typed class
 * member. tiled_types reads the prefabs before it names any component class, because a prefab's
 * name takes precedence over a component's.
 */
#include "engine/core/schema.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.hpp"
#include "engine/core/registry.hpp"

namespace gf {

namespace {
using json = nlohmann::json;

// The pointer addresses the value itself, either a plain member or one element of an array, and
// its real type must match f.kind because the casts are unchecked. References and templates have
// no value that could be written, so they give null.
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
    // The mask leaves here as its raw bits; tiled_member spells such an integer out as layer
    // numbers.
    case FieldKind::LayerMask:
      return static_cast<LayerMask*>(e)->bits;
    // Each key becomes [time, value, in, out], and a curve without keys becomes [], which
    // tiled_member writes as empty text.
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
      // The elements come from the fresh instance, so an array the constructor leaves empty has
      // the default [].
      if (f.is_array) {
        json arr = json::array();
        for (std::size_t i = 0; i < f.array_size(member); ++i)
          arr.push_back(element_default(f, f.array_at(member, i)));
        jf["default"] = arr;
      } else {
        jf["default"] = element_default(f, member);
      }
      if (f.kind == FieldKind::Component) jf["component"] = std::string(type_name_of(f.ref_type));
      // A range is written for number kinds, and then only when it limits more than finiteness; a
      // missing "range" therefore means any finite number.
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
    // The order list gives the sequence, and the parameter kind comes from looking each name up
    // again in the type.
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

namespace {

// "#aarrggbb", as Tiled writes colours.
std::string tiled_colour(const Color& c) {
  // Clamping comes before scaling so that each channel fits two hex digits: 1.2 would otherwise
  // give 306, which prints as 132. A channel of 0.5 gives 127.5, rounds to 128 and prints as 80.
  auto byte = [](float v) {
    return static_cast<unsigned>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
  };
  // Room for '#', eight hex digits and the terminating zero.
  char out[10];
  std::snprintf(out, sizeof out, "#%02x%02x%02x%02x", byte(c.a), byte(c.r), byte(c.g), byte(c.b));
  return out;
}

// A member of a component's class: the field's Tiled type and a value, `scene` (a value as a
// scene writes it) over the class default `fallback`.
json tiled_member(const FieldInfo& f, const json& fallback, const json* scene) {
  const json& v = scene ? *scene : fallback;
  json m = {{"name", f.name}};
  // These kinds have no Tiled type of their own and travel as JSON text, [1,2] for example. Null
  // and empty arrays become empty text instead of "null" or "[]".
  if (f.is_array || f.kind == FieldKind::Curve) {
    m["type"] = "string";
    m["value"] = v.is_null() || (v.is_array() && v.empty()) ? "" : v.dump();
    return m;
  }
  switch (f.kind) {
    case FieldKind::Float:
    case FieldKind::Int:
    case FieldKind::Bool:
    case FieldKind::String:
      m["type"] = f.kind == FieldKind::Float  ? "float"
                  : f.kind == FieldKind::Int  ? "int"
                  : f.kind == FieldKind::Bool ? "bool"
                                              : "string";
      m["value"] = v;
      break;
    case FieldKind::Vec2:
      m["type"] = "class";
      m["propertyType"] = "Vec2";
      // Anything but a pair becomes an empty object, which tiled_types recognises by its missing
      // "x" and writes as "0, 0".
      m["value"] = v.is_array() && v.size() == 2 ? json{{"x", v[0]}, {"y", v[1]}} : json::object();
      break;
    case FieldKind::Color: {
      m["type"] = "color";
      Color c;
      // Three channels mean an opaque colour, so alpha is filled in as 1; a fourth is taken as
      // given.
      if (v.is_array() && v.size() >= 3)
        c = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
             v.size() > 3 ? v[3].get<float>() : 1.f};
      // A "#rrggbb" text only needs an opaque alpha in front, since Tiled puts alpha first:
      // #102030 becomes #ff102030.
      m["value"] = v.is_string() && v.get<std::string>().size() == 7
                       ? "#ff" + v.get<std::string>().substr(1)
                       : tiled_colour(c);
      break;
    }
    case FieldKind::LayerMask: {
      m["type"] = "string";
      std::string text;
      // A list keeps its names and numbers as the scene wrote them. A bit mask is unpacked from
      // bit 0 upwards, so 513 becomes "0, 9".
      if (v.is_array()) {
        for (const json& l : v)
          text += (text.empty() ? "" : ", ") + (l.is_string() ? l.get<std::string>() : l.dump());
      } else if (v.is_number_integer()) {
        for (int i = 0; i < 32; ++i)
          if ((v.get<std::uint32_t>() >> i) & 1u)
            text += (text.empty() ? "" : ", ") + std::to_string(i);
      }
      m["value"] = text;
      break;
    }
    case FieldKind::Object:
    case FieldKind::Component:
      m["type"] = "object";
      m["value"] = 0;  // the prefab's own wiring stays in the prefab
      break;
    case FieldKind::Template:
      m["type"] = "string";
      m["value"] = v.is_string() ? v : json("");
      break;
    case FieldKind::Curve:
      break;
  }
  return m;
}

// The caller hands out the ids and must not repeat one within a project.
json class_type(int id, const std::string& name, const std::vector<std::string>& use_as,
                json members) {
  return {{"id", id},
          {"name", name},
          {"type", "class"},
          {"useAs", use_as},
          {"color", "#ffa0a0a4"},
          {"drawFill", true},
          {"members", std::move(members)}};
}

}  // namespace

TiledTypes tiled_types(const Registry& registry, const std::string& prefabs_dir,
                       std::vector<std::string>* skipped) {
  namespace fs = std::filesystem;
  // The prefabs first: their names are what designers pick, and a component of the same name
  // steps aside.
  std::map<std::string, json> prefab_roots;  // name -> the root's components as in the file
  std::error_code ec;
  // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
  // an exception, and the result holds the component types alone.
  for (const auto& e : fs::directory_iterator(prefabs_dir, ec)) {
    if (e.path().extension() != ".json") continue;
    const auto text = json_text::read_text_file(e.path().string());
    auto parsed = text ? json_text::parse(*text, nullptr) : std::nullopt;
    if (!parsed) {
      if (skipped) skipped->push_back(e.path().string());
      continue;
    }
    const json doc = std::move(*parsed);
    json root;
    // The root is the object that names no parent. If there is none, root stays null and the file
    // is reported as skipped.
    for (const json& o : doc.value("objects", json::array()))
      if (o.is_object() && !o.contains("parent")) root = o;
    if (!root.is_object()) {
      if (skipped) skipped->push_back(e.path().string());
      continue;
    }
    // The map sorts by file stem, so the class ids and the order of the output do not depend on
    // how the directory lists its files.
    prefab_roots[e.path().stem().string()] = root.value("components", json::array());
  }
  // This table must be complete before any class is written: the class list and the prefab members
  // both take their names from it, and the two have to agree.
  std::map<const TypeInfo*, std::string> class_of;
  for (const TypeInfo* t : registry.types())
    class_of[t] = prefab_roots.count(t->name) ? t->name + " (component)" : t->name;

  // Builds the members of one type from a new sample. With scene_fields the values a prefab gives
  // replace the defaults field by field; with null the defaults stand alone.
  auto members_of = [&](const TypeInfo& t, const json* scene_fields) {
    std::unique_ptr<Component> sample(t.create());
    json members = json::array();
    for (const FieldInfo& f : t.fields) {
      void* member = f.address(sample.get());
      json fallback;
      if (f.is_array) {
        fallback = json::array();
        for (std::size_t i = 0; i < f.array_size(member); ++i)
          fallback.push_back(element_default(f, f.array_at(member, i)));
      } else {
        fallback = element_default(f, member);
      }
      const json* scene =
          scene_fields && scene_fields->contains(f.name) ? &(*scene_fields)[f.name] : nullptr;
      members.push_back(tiled_member(f, fallback, scene));
    }
    return members;
  };

  json types = json::array();
  // One counter runs through Vec2, the component classes and the prefab classes, which keeps the
  // ids distinct.
  int id = 1;
  types.push_back(class_type(id++, "Vec2", {"property"},
                             json::array({{{"name", "x"}, {"type", "float"}, {"value", 0}},
                                          {{"name", "y"}, {"type", "float"}, {"value", 0}}})));
  for (const TypeInfo* t : registry.types())
    types.push_back(class_type(id++, class_of[t], {"property", "object"}, members_of(*t, nullptr)));
  json object_types = json::array();
  for (const auto& [name, components] : prefab_roots) {
    json members = json::array();
    json flat = json::array();
    std::map<std::string, int> seen;
    for (const json& c : components) {
      const TypeInfo* t = c.is_object() ? registry.find(c.value("type", "")) : nullptr;
      // The count is zero the first time a type appears and the test raises it, so later
      // components of that type are passed over, as are types the registry does not know.
      if (!t || seen[t->name]++) continue;  // "set" reaches the first of a type by name
      json m = {{"name", t->name}, {"type", "class"}, {"propertyType", class_of[t]}};
      json values = json::object();
      // The member is copied because it serves two forms. Its value first goes unchanged into the
      // class value; then the copy is rewritten for the flat list, where a vector with x 3 and y
      // 0.5 becomes the text "3, 0.5" and the name gains its component, as in "Door.speed".
      for (json mv : members_of(*t, &c)) {
        values[mv["name"].get<std::string>()] = mv["value"];
        if (mv.value("propertyType", "") == "Vec2") {
          const json& v = mv["value"];
          mv = {{"name", mv["name"]},
                {"type", "string"},
                {"value", v.contains("x") ? v["x"].dump() + ", " + v["y"].dump() : "0, 0"}};
        }
        mv["name"] = t->name + "." + mv["name"].get<std::string>();
        flat.push_back(mv);
      }
      m["value"] = values;
      members.push_back(m);
    }
    types.push_back(class_type(id++, name, {"object"}, members));
    object_types.push_back({{"name", name}, {"color", "#ffa0a0a4"}, {"properties", flat}});
  }
  const json project = {{"automappingRulesFile", ""},
                        {"commands", json::array()},
                        {"extensionsPath", "extensions"},
                        {"folders", json::array({"."})},
                        {"objectTypesFile", kTiledObjectTypesFile},
                        {"propertyTypes", types}};
  return {project.dump(1) + "\n", object_types.dump(1) + "\n"};
}

}  // namespace gf
