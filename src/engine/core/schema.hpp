// The registered component types as JSON, for level designers and tools.
#pragma once

#include <string>
#include <vector>

namespace gf {

class Registry;

// Every type with its fields (name, kind, array, default, referenced type), operations (name,
// parameter) and routines, in registration order.
std::string registry_schema_json(const Registry& registry);

// A Tiled project (data/levels/gemfall.tiled-project) whose custom types come from the registry
// and the prefabs, so that a level designer picks classes and fields from lists: every component
// type a class of its fields (a name shared with a prefab gets " (component)"), every prefab of
// `prefabs_dir` an object class whose members are its root's components at the prefab's values.
// Fields become Tiled types: numbers, booleans, strings; colours; vectors as the class "Vec2";
// references as objects of the map; layer masks, curves and arrays as text in the scene's words
// ("ground, 8", "[1, 2]"). Prefabs that do not read are left out, named in *skipped.
std::string tiled_project_json(const Registry& registry, const std::string& prefabs_dir,
                               std::vector<std::string>* skipped);

}  // namespace gf
