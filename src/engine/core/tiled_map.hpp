// Levels drawn in Tiled: a Tiled JSON map (data/levels/NAME.tmj, orthogonal, one tile size, its
// tilesets as .tsj files beside it) read into scene objects, which the scene loader then checks
// and builds like the objects of any scene file. Engine-internal: scenes name their map.
//
// What a map becomes. One map tile is kTileSize world units; the map's bottom-left corner is the
// world origin and y points up.
// - A tile layer: an object named after the layer with a TileLayer of the layer's tileset (the
//   tileset's name is the sprite sheet; a layer draws from one tileset). Layers draw in map order,
//   the first at the back (order -100 for the front one, -200 behind it...) unless the layer's
//   property "order" says otherwise; the layer's tint colour tints it.
// - A tile layer whose property "solid" is true: its tiles merged into few boxes, children of an
//   object "Colisiones" on the layer named "ground" in data/physics.json; a box taller than it is
//   wide is tagged "Wall", as enemies and bullets expect of walls.
// - An object layer: each object an instance of the prefab its class names (no class: an empty
//   object, a marker such as a spawn point), placed at the point, or at the bottom centre of its
//   rectangle or tile. Custom properties "Component.field" ("Child/Component.field" for a child of
//   the prefab) set fields, as a scene's "set" does; a property of a component's class type (from
//   `gemfall tiled-types`) sets several of its fields; "tag", "layer" and "active" set the
//   object's own. An object-typed property, or a map id given to a reference field, names another
//   object of the map.
// - The object layer "Zonas": each rectangle a trigger area of its size, with the component its
//   class names ("Component.field" properties again).
// Map objects keep their map ids (the scene's own objects must use others); generated objects get
// negative ids, which nothing can name.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace gf {

// World units per map tile: the hero is a tile wide and walks about five tiles a second.
inline constexpr float kTileSize = 0.25f;
// Larger maps are refused: no level is anywhere near, and a typo in a size should not allocate.
inline constexpr int kMaxMapSide = 2000;
inline constexpr long kMaxMapCells = 200000;

struct TiledMapContext {
  std::string data_root;
  std::function<int(std::string_view)> layer;  // a layer name of physics.json, or -1
};

// Appends the objects of data/levels/<name>.tmj, in the scene file's form, to `objects` (a JSON
// array). On failure returns false with one line in *error naming the file, the layer and the
// object.
bool load_tiled_map(const TiledMapContext& context, const std::string& name,
                    nlohmann::json* objects, std::string* error);

// The same for map text already read; `origin` names it in errors and `dir` holds its tilesets.
bool read_tiled_map(const TiledMapContext& context, std::string_view text,
                    const std::string& origin, const std::string& dir, nlohmann::json* objects,
                    std::string* error);

}  // namespace gf
