// Scenes and prefabs from JSON files. Engine-internal: the game loads scenes through World.
//
// A file holds a flat list of objects; children name their parent by id, in file order:
//   {"objects": [
//     {"id": 1, "name": "Door", "tag": "Wall", "layer": 0, "active": true,
//      "position": [3, 0], "rotation": 0, "scale": [1, 1],
//      "components": [{"type": "DoorScript", "enabled": true, "speed": 2, "key": 7}]},
//     {"id": 2, "parent": 1, "prefab": "Coin", "position": [0, 1],
//      "set": {"CollectibleItem": {"valor": 5}}}]}
// "set" changes fields of the prefab's root components by type; "Child/Type" reaches a child of
// the prefab by name (as find_child does), and an array of field objects sets the first,
// second... components of that type: "Shield/UiCall": [{"target": 3}, {"target": 3}].
// Field values by kind: numbers, booleans, strings; vectors [x, y]; colours [r, g, b(, a)] or
// "#rrggbb(aa)"; layer masks as bits or a list of layers; curves as [[t, v(, in, out)], ...];
// object and component references as ids (a component reference takes the first component of
// its type on that object), or as "ID/Child/Path" for an object inside a prefab instance or
// below an object; templates as an id or a prefab name. A prefab file has one root.
//
// Layers may be named: "layer": "enemies" and layer masks as ["ground", 9], the names those of
// data/physics.json.
//
// A level names its Tiled map (data/levels/NAME.tmj, see tiled_map.hpp), whose placements join
// the file's objects under their map ids; "map_set" sets fields on map objects, named by map id
// or by a name the map gives one object only, the way "set" does on a prefab instance:
//   {"map": "Nivel1", "map_set": {"Gema": {"Gem": {"HUDMenu": "900/HUD"}}}, "objects": [...]}
//
// Loading checks everything and refuses the whole file with one line naming the file, the object
// and the field. Nothing of a refused file reaches the world.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gf {

class World;
class Object;
struct SceneData;

class Prefab {
 public:
  explicit Prefab(std::shared_ptr<const SceneData> data) : data_(std::move(data)) {}
  const SceneData& data() const { return *data_; }
  // Whether a build of it has passed the load check of its names: the first build checks, so
  // clones made in play do not repeat it.
  bool checked() const { return checked_; }
  void set_checked() const { checked_ = true; }

 private:
  std::shared_ptr<const SceneData> data_;
  mutable bool checked_ = false;
};

// Prefabs by name from <data>/prefabs/<name>.json, parsed once and kept for the world's life.
class PrefabLibrary {
 public:
  explicit PrefabLibrary(std::string data_root) : root_(std::move(data_root)) {}
  // Null with a message in *error when the prefab cannot load.
  const Prefab* get(std::string_view name, std::string* error);
  const std::string& data_root() const { return root_; }
  // The layer names of <data>/physics.json, read once; -1 for a name it does not give.
  int layer(std::string_view name);
  // "ground, player, ..." for error lines.
  std::string layer_list();

 private:
  void read_layers();
  std::string root_;
  bool layers_read_ = false;
  std::unordered_map<std::string, int> layers_;
  std::unordered_map<std::string, std::unique_ptr<Prefab>> loaded_;
  std::unordered_set<std::string> loading_;  // catches prefabs that contain themselves
};

class SceneBuilder {
 public:
  static std::shared_ptr<const SceneData> parse_scene_file(const std::string& data_root,
                                                           std::string_view scene,
                                                           PrefabLibrary& prefabs,
                                                           std::string* error);
  static bool scene_file_exists(const std::string& data_root, std::string_view scene);
  static std::shared_ptr<const SceneData> parse_scene_text(std::string_view json,
                                                           std::string_view origin,
                                                           PrefabLibrary& prefabs,
                                                           std::string* error);
  // Builds every object and component and resolves references, without any moment; nothing is
  // in the scene yet. On failure nothing is left behind.
  static bool build_scene(World& world, const SceneData& data, std::vector<Object*>* roots,
                          std::string* error);
  // The built roots enter the scene in file order and get their first moments.
  static void enter_scene(World& world, const std::vector<Object*>& roots);
  // Validates a scene file the way loading would, without keeping anything.
  static bool check_scene_file(World& world, const std::string& path, std::string* error);
  // Validates the prefab of that name (data/prefabs/<name>.json) the way cloning would.
  static bool check_prefab(World& world, std::string_view name, std::string* error);
  // A level map (data/levels/*.tmj), read and built the way a level scene naming it would, without
  // the scene's "map_set" and without keeping anything.
  static bool check_map_file(World& world, const std::string& path, std::string* error);

  static Object* build_prefab(World& world, const Prefab& prefab, Object* parent);
  static Object* build_prefab_unattached(World& world, const Prefab& prefab);
  static Object* clone_unattached(World& world, Object& source);
};

}  // namespace gf
