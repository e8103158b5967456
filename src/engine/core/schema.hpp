// The registered component types as JSON, for level designers and tools.
#pragma once

#include <string>
#include <vector>

namespace gf {

class Registry;

// Every type with its fields (name, kind, array, default, referenced type, range of numbers,
// what a string names), operations (name, parameter) and routines, in registration order.
std::string registry_schema_json(const Registry& registry);

// The level editor's view of the game's types, so that a designer picks classes and fields from
// lists (Tiled 1.8 and later):
// - `project` (data/levels/gemfall.tiled-project): every component type as a class of its fields
//   (a name shared with a prefab gets " (component)"), and every prefab of `prefabs_dir` as an
//   object class whose members are its root's components at the prefab's values;
// - `object_types` (gemfall-objecttypes.json beside it, which the project names): every prefab
//   as an object type whose properties are "Component.field" at the prefab's values, which is
//   how Tiled 1.8 offers an object's fields.
// Fields become Tiled types: numbers, booleans, strings; colours; vectors as the class "Vec2"
// (as "x, y" among the object types); references as objects of the map; layer masks, curves and
// arrays as text in the scene's words ("ground, 8", "[1, 2]"). Prefabs that do not read are left
// out, named in *skipped.
struct TiledTypes {
  std::string project;
  std::string object_types;
};
inline constexpr const char* kTiledObjectTypesFile = "gemfall-objecttypes.json";
TiledTypes tiled_types(const Registry& registry, const std::string& prefabs_dir,
                       std::vector<std::string>* skipped);

}  // namespace gf
