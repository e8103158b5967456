/*
 * Converts a Tiled map into scene objects in the JSON form the scene loader takes. load_tiled_map
 * finds the file and read_tiled_map runs one MapReader over its text. The reader checks the map's
 * header, loads the tilesets, collects the object ids, converts the layers in file order and
 * finally merges the solid tiles of all layers into collision boxes. A fault anywhere throws a
 * MapError, which read_tiled_map turns into one error line. The objects gather in a local array
 * until then, so a refused map adds nothing to the caller's.
 */
#include "engine/core/tiled_map.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "engine/core/json_text.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/tile_layer.hpp"

namespace gf {

using json = nlohmann::json;

namespace {

// Carries a finished error line out of the depths of the reader. read_tiled_map catches this type
// alone, which is why MapReader::read converts JSON type errors into it.
struct MapError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Tiled keeps these flags in the top four bits of a tile number: 0x80000001 is tile 1 flipped
// horizontally.
constexpr std::uint32_t kFlipBits = 0xF0000000u;  // flipped, rotated (hexagonal) tiles
// Ten digits and twice 26 letters; it must equal the length of the character string in tile_layer,
// which is indexed with any number below this.
constexpr int kDrawableTiles = 62;                // what a TileLayer row character can name

// Covers the map's tile numbers from firstgid to firstgid + count - 1.
struct Tileset {
  std::string name;
  long firstgid = 0;
  long count = 0;
};

// Tiled writes colours as "#aarrggbb" or "#rrggbb"; scenes read "#rrggbbaa".
std::optional<std::string> scene_colour(const std::string& c) {
  auto hex = [](const std::string& s) {
    return std::all_of(s.begin() + 1, s.end(), [](char ch) { return std::isxdigit(ch); });
  };
  if (c.size() == 7 && c[0] == '#' && hex(c)) return c;
  // The alpha moves from the front to the end: "#80ff0000" becomes "#ff000080".
  if (c.size() == 9 && c[0] == '#' && hex(c)) return "#" + c.substr(3) + c.substr(1, 2);
  return std::nullopt;
}

// Accepts a bare file name only. Slashes are not among the allowed characters and a leading dot is
// refused, so "../tiles.tsj" or a path into another folder fails.
bool valid_file_name(const std::string& n) {
  if (n.empty() || n.size() > 128 || n.front() == '.') return false;
  return std::all_of(n.begin(), n.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
           c == ' ' || c == '(' || c == ')';
  });
}

// One reader serves one map: tilesets, ids, solid cells and the generated-id counter build up
// during read and are not reset. On a throw `out` may already hold some objects, so the caller has
// to discard it.
class MapReader {
 public:
  MapReader(const TiledMapContext& context, std::string origin, std::string dir)
      : context_(context), origin_(std::move(origin)), dir_(std::move(dir)) {}

  void read(std::string_view text, json& out) {
    json_text::ParseFault fault;
    auto parsed = json_text::parse(text, &fault);
    if (!parsed) throw MapError(json_text::fault_line(text, origin_, fault));
    const json map = std::move(*parsed);
    try {
      read_map(map, out);
    } catch (const json::exception& e) {
      // A field of another kind where the reader takes a default ("name": 3, an object that is a
      // number): refused like every other fault, with the layer it was in.
      std::string what = e.what();
      // The library's messages start with a tag such as "[json.exception.type_error.302] ", which
      // is cut so that the line holds just the explanation.
      if (const auto end = what.find("] "); what.starts_with("[json.") && end != std::string::npos)
        what.erase(0, end + 2);
      fail("", "a value of the wrong kind (" + what + ")");
    }
  }

 private:
  void read_map(const json& map, json& out) {
    if (!map.is_object()) fail("", "the file must hold a Tiled map (an object)");
    if (map.value("orientation", "") != "orthogonal")
      fail("", "only orthogonal maps are read (\"orientation\" is \"" +
                   map.value("orientation", std::string("?")) + "\")");
    if (map.value("infinite", false)) fail("", "infinite maps are not read; give the map a size");
    width_ = integer(map, "width", "");
    height_ = integer(map, "height", "");
    tile_w_ = integer(map, "tilewidth", "");
    tile_h_ = integer(map, "tileheight", "");
    if (width_ < 1 || height_ < 1 || tile_w_ < 1 || tile_h_ < 1)
      fail("", "the map and its tiles need a size of at least 1");
    // The side limits are tested first, so the product is formed only for sides already within
    // kMaxMapSide.
    if (width_ > kMaxMapSide || height_ > kMaxMapSide || long(width_) * height_ > kMaxMapCells)
      fail("", "the map is " + std::to_string(width_) + " x " + std::to_string(height_) +
                   " tiles; a level may be at most " + std::to_string(kMaxMapSide) +
                   " tiles on a side and " + std::to_string(kMaxMapCells) + " tiles in all");
    read_tilesets(map);
    const json* layers = find_array(map, "layers", "");
    // Runs over all layers before any is converted, because a property may refer to an object in a
    // later layer. It also proves that each layer is an object, which the loops below rely on.
    collect_ids(*layers);
    int tile_layers = 0;
    for (const json& l : *layers)
      tile_layers += l.value("type", "") == "tilelayer";
    int tile_index = 0;
    for (const json& l : *layers) {
      const std::string type = l.value("type", "");
      layer_ = l.value("name", std::string("?"));
      // Tiled lists the backmost layer first, so the count runs down towards the front: three tile
      // layers receive 3, 2 and 1.
      if (type == "tilelayer")
        tile_layer(l, tile_layers - tile_index++, out);
      else if (type == "objectgroup")
        object_layer(l, out);
      else
        fail("", "a " + type + " layer is not read; use tile layers and object layers only");
    }
    // Faults found from here on concern the whole map and must not name the last layer read.
    layer_.clear();
    if (!solid_.empty()) colliders(out);
  }

  // Joins origin, layer, object and fault, leaving out the parts that are empty. It never returns,
  // so code after a failed check can rely on what was checked.
  [[noreturn]] void fail(const std::string& object, const std::string& what) const {
    std::string s = origin_ + ": ";
    if (!layer_.empty()) s += "layer '" + layer_ + "': ";
    if (!object.empty()) s += object + ": ";
    throw MapError(s + what);
  }

  // The value must be written as an integer, so 3.0 is refused. The limit of a thousand million
  // either way keeps the result within an int.
  int integer(const json& o, const char* key, const std::string& object) const {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer())
      fail(object, std::string("needs an integer \"") + key + "\"");
    const long v = it->get<long>();
    if (v < -1000000000L || v > 1000000000L)
      fail(object, std::string("\"") + key + "\" is out of range");
    return static_cast<int>(v);
  }
  const json* find_array(const json& o, const char* key, const std::string& object) const {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_array())
      fail(object, std::string("needs an array \"") + key + "\"");
    return &*it;
  }

  void read_tilesets(const json& map) {
    for (const json& t : *find_array(map, "tilesets", "")) {
      if (!t.is_object()) fail("", "every tileset must be an object");
      Tileset ts;
      ts.firstgid = integer(t, "firstgid", "a tileset");
      // An embedded tileset is its own definition; with "source" the file's content replaces it.
      // The firstgid is taken from the map's entry in both cases, since it is the map that assigns
      // the number range.
      json def = t;
      if (const auto src = t.find("source"); src != t.end()) {
        const std::string file = src->is_string() ? src->get<std::string>() : "";
        if (!valid_file_name(file))
          fail("", "tileset \"" + file + "\" must be a .tsj file beside the map");
        const std::string path = dir_ + "/" + file;
        const auto text = json_text::read_text_file(path);
        if (!text) fail("", "tileset '" + file + "' not found: " + path);
        json_text::ParseFault fault;
        auto parsed = json_text::parse(*text, &fault);
        if (!parsed) throw MapError(json_text::fault_line(*text, path, fault));
        def = std::move(*parsed);
        if (!def.is_object()) throw MapError(path + ": the file must hold a Tiled tileset");
      }
      const std::string what = "tileset '" + def.value("name", std::string("?")) + "'";
      if (!def.contains("name") || !def["name"].is_string() ||
          def["name"].get<std::string>().empty())
        fail("", what + " needs a \"name\": the sprite sheet its tiles come from");
      ts.name = def["name"].get<std::string>();
      ts.count = integer(def, "tilecount", what);
      // Cells are converted with the map's tile size alone, so a tileset with another size would
      // not match the grid.
      if (integer(def, "tilewidth", what) != tile_w_ || integer(def, "tileheight", what) != tile_h_)
        fail("", what + " has tiles of another size than the map's " + std::to_string(tile_w_) +
                     " x " + std::to_string(tile_h_));
      if (ts.firstgid < 1 || ts.count < 0)
        fail("", what + " has a bad \"firstgid\" or \"tilecount\"");
      tilesets_.push_back(ts);
    }
    // tileset_of depends on this order.
    std::sort(tilesets_.begin(), tilesets_.end(),
              [](const Tileset& a, const Tileset& b) { return a.firstgid < b.firstgid; });
  }

  // The tileset a tile belongs to, or null.
  const Tileset* tileset_of(long gid) const {
    // The last tileset starting at or below the number wins: with starts 1 and 65, tile 70 belongs
    // to the second. The upper end is not tested here, so the caller compares with count; a number
    // below every start gives null.
    const Tileset* found = nullptr;
    for (const Tileset& t : tilesets_)
      if (gid >= t.firstgid) found = &t;
    return found;
  }

  // Fills ids_, which field_value later uses to check references. The ids must be at least 1,
  // which keeps them apart from the negative ids the reader generates.
  void collect_ids(const json& layers) {
    for (const json& l : layers) {
      if (!l.is_object()) fail("", "every layer must be an object");
      if (l.value("type", "") != "objectgroup") continue;
      layer_ = l.value("name", std::string("?"));
      for (const json& o : *find_array(l, "objects", "")) {
        if (!o.is_object()) fail("", "every object must be an object of fields");
        const std::string label = "object '" + o.value("name", std::string("")) + "'";
        const int id = integer(o, "id", label);
        if (id < 1) fail(label, "map ids start at 1");
        if (!ids_.insert(id).second)
          fail(label + " (id " + std::to_string(id) + ")", "duplicate id");
      }
    }
    layer_.clear();
  }

  // Map pixels count down from the top-left corner, world units up from the bottom-left one. On a
  // map 10 tiles high with 16-pixel tiles, pixel (24, 32) is 1.5 tiles across and (160 - 32) / 16
  // = 8 tiles up, each times kTileSize. Rounding to four decimals drops the noise of the division.
  json world_point(double x_px, double y_px) const {
    const double x = x_px / tile_w_ * kTileSize;
    const double y = (double(height_) * tile_h_ - y_px) / tile_h_ * kTileSize;
    return json::array({std::round(x * 1e4) / 1e4, std::round(y * 1e4) / 1e4});
  }

  std::string from() const { return origin_ + ", layer '" + layer_ + "'"; }

  // ---- tile layers

  void tile_layer(const json& l, int from_front, json& out) {
    if (l.contains("encoding") && l["encoding"] != "csv")
      fail("", "tile data must be written as CSV (Map Properties > Tile Layer Format)");
    if (l.contains("chunks"))
      fail("", "chunked tile data is not read; the map must not be infinite");
    if (integer(l, "width", "") != width_ || integer(l, "height", "") != height_)
      fail("", "a tile layer must be as large as the map");
    const json& data = *find_array(l, "data", "");
    // With the count proven, every index below maps to a valid row and column.
    if (data.size() != std::size_t(width_) * height_)
      fail("", "holds " + std::to_string(data.size()) + " tiles, the map has " +
                   std::to_string(long(width_) * height_) + " cells");
    const Tileset* set = nullptr;
    // A dot stands for an empty cell; the loop overwrites the cells that hold a tile.
    std::vector<std::string> rows(height_, std::string(width_, '.'));
    std::vector<bool> cells(data.size(), false);
    for (std::size_t i = 0; i < data.size(); ++i) {
      const int col = int(i % width_), row = int(i / width_);
      const std::string cell = "cell " + std::to_string(col) + "," + std::to_string(row);
      if (!data[i].is_number_unsigned() && !data[i].is_number_integer())
        fail(cell, "a tile must be a number");
      // Tile numbers use all 32 bits, so integer() with its smaller limit does not fit here. The
      // range test has to precede the cast, which would silently wrap a larger value.
      const long long raw = data[i].get<long long>();
      if (raw < 0 || raw > 0xFFFFFFFFLL) fail(cell, "a tile must be a number");
      const auto gid = static_cast<std::uint32_t>(raw);
      if (gid == 0) continue;
      if (gid & kFlipBits) fail(cell, "flipped or rotated tiles are not drawn");
      const Tileset* t = tileset_of(gid);
      // With firstgid 1 and count 20 the last valid number is 20; 21 gives a local index of 20 and
      // is refused.
      if (!t || gid - t->firstgid >= t->count)
        fail(cell, "tile id " + std::to_string(gid) + " is outside every tileset of the map");
      // The resulting TileLayer names a single tileset and its row characters are indices into it,
      // so tiles from two could not be told apart.
      if (set && set != t)
        fail(cell, "a tile layer draws from one tileset; '" + set->name + "' and '" + t->name +
                       "' are mixed here");
      set = t;
      const long local = gid - t->firstgid;
      if (local >= kDrawableTiles)
        fail(cell, "tile " + std::to_string(local) + " of '" + t->name +
                       "': a layer draws the first " + std::to_string(kDrawableTiles) +
                       " tiles of a tileset");
      // Local tile 9 becomes '9', 10 becomes 'a', 36 becomes 'A' and 61 becomes 'Z'.
      rows[row][col] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"[local];
      cells[i] = true;
    }
    // The frontmost tile layer gets -100 and the one behind it -200, which leaves room between
    // them; the layer's own "order" property replaces this.
    int order = -100 * from_front;
    bool solid = false;
    json color;
    for (const json& p : properties(l, "")) {
      const std::string name = p.value("name", "");
      if (name == "order") {
        if (!p["value"].is_number_integer()) fail("", "property 'order' must be an integer");
        order = p["value"].get<int>();
      } else if (name == "solid") {
        if (!p["value"].is_boolean()) fail("", "property 'solid' must be true or false");
        solid = p["value"].get<bool>();
      } else {
        // Unknown names are refused so that a misspelt "Solid" is reported instead of leaving the
        // layer without collision.
        fail("", "unknown property '" + name + "' (a tile layer knows 'solid' and 'order')");
      }
    }
    if (const auto tint = l.find("tintcolor"); tint != l.end()) {
      const auto c = tint->is_string() ? scene_colour(tint->get<std::string>()) : std::nullopt;
      if (!c) fail("", "the tint colour must be \"#rrggbb\" or \"#aarrggbb\"");
      color = *c;
    }
    // A layer without tiles has not settled on a tileset and takes the one with the lowest
    // firstgid, if the map has any.
    json tiles = {{"type", "TileLayer"},
                  {"tileset", set                 ? set->name
                              : tilesets_.empty() ? ""
                                                  : tilesets_.front().name},
                  {"cell_size", kTileSize},
                  {"order", order},
                  {"rows", rows}};
    if (!color.is_null()) tiles["color"] = color;
    // Pixel 0,0 is the map's top-left corner, so a map of 10 rows places the layer at a height of
    // 10 * kTileSize.
    out.push_back({{"id", next_generated_--},
                   {"from", from()},
                   {"name", layer_},
                   {"position", world_point(0, 0)},
                   {"components", json::array({tiles})}});
    if (solid) {
      // The first solid layer sizes the grid and later ones add to it, so overlapping solid layers
      // do not produce overlapping boxes. A grid that is not empty is also the sign for read_map
      // to build the colliders.
      if (solid_.empty()) solid_.assign(cells.size(), false);
      for (std::size_t i = 0; i < cells.size(); ++i)
        solid_[i] = solid_[i] || cells[i];
    }
  }

  // The solid cells of every solid layer as few boxes: the widest runs of a row, each grown down
  // while the rows below repeat it exactly.
  void colliders(json& out) {
    // Looked up only now, so a map without solid layers does not need the "ground" layer to exist.
    const int ground = context_.layer ? context_.layer("ground") : -1;
    if (ground < 0) fail("", "data/physics.json names no layer \"ground\" for the solid tiles");
    // The parent goes out before its boxes because a scene lists a parent ahead of the children
    // that name it.
    const long parent = next_generated_--;
    out.push_back({{"id", parent}, {"from", origin_ + ", solid layers"}, {"name", "Colisiones"}});
    std::vector<bool> used(solid_.size(), false);
    auto at = [&](int c, int r) { return std::size_t(r) * width_ + c; };
    int n = 0;
    for (int r = 0; r < height_; ++r) {
      for (int c = 0; c < width_;) {
        // Boxes grown from a row above have already claimed some of the cells further down.
        if (!solid_[at(c, r)] || used[at(c, r)]) {
          ++c;
          continue;
        }
        int w = 0;
        while (c + w < width_ && solid_[at(c + w, r)] && !used[at(c + w, r)])
          ++w;
        // Tests whether a row repeats the current run and nothing beside it. For the rows "##.",
        // "##." and "###" the first run is 2 wide; the second row matches and makes it 2 high, the
        // third has a solid cell to the right and becomes a separate box of 3 by 1.
        auto same_run = [&](int row) {
          for (int k = 0; k < w; ++k)
            if (!solid_[at(c + k, row)] || used[at(c + k, row)]) return false;
          // Exactly the run: a wider row below starts its own box.
          const bool left = c > 0 && solid_[at(c - 1, row)] && !used[at(c - 1, row)];
          const bool right = c + w < width_ && solid_[at(c + w, row)] && !used[at(c + w, row)];
          return !left && !right;
        };
        int h = 1;
        while (r + h < height_ && same_run(r + h))
          ++h;
        for (int y = r; y < r + h; ++y)
          for (int x = c; x < c + w; ++x)
            used[at(x, y)] = true;
        // Only a box taller than it is wide counts as a wall, so a single tile is floor. The
        // number in the name counts both sorts together.
        const bool wall = h > w;
        // The position is the middle of the box: a run of 3 starting at column 2 is centred on
        // column 3.5.
        json box = {
            {"id", next_generated_--},
            {"from", origin_ + ", solid layers"},
            {"name", std::string(wall ? "Muro" : "Suelo") + std::to_string(++n)},
            {"parent", parent},
            {"layer", ground},
            {"position", world_point((c + w / 2.0) * tile_w_, (r + h / 2.0) * tile_h_)},
            {"components", json::array({{{"type", "BoxShape"},
                                         {"size", json::array({w * kTileSize, h * kTileSize})}}})}};
        if (wall) box["tag"] = "Wall";
        out.push_back(std::move(box));
        c += w;
      }
    }
  }

  // ---- object layers

  json properties(const json& owner, const std::string& object) const {
    // Returns a copy of the list, empty when there is none. Checking name and value here lets the
    // callers index both without testing again.
    const auto it = owner.find("properties");
    if (it == owner.end()) return json::array();
    if (!it->is_array()) fail(object, "\"properties\" must be an array");
    for (const json& p : *it)
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value"))
        fail(object, "every property needs a name and a value");
    return *it;
  }

  void object_layer(const json& l, json& out) {
    // The layer's name selects the treatment: objects here become trigger boxes whose class names
    // a component, whereas in other layers the class names a prefab.
    const bool zones = layer_ == "Zonas";
    for (const json& o : *find_array(l, "objects", "")) {
      const int id = integer(o, "id", "an object");
      const std::string name = o.value("name", std::string());
      const std::string label = "object '" + (name.empty() ? std::string("?") : name) + "' (id " +
                                std::to_string(id) + ")";
      // The class name may be stored under either key; "class" is preferred whenever it is
      // present.
      const std::string cls =
          o.contains("class") ? o.value("class", std::string()) : o.value("type", std::string());
      // The position is required, while a missing size or rotation counts as 0.
      const double x = number(o, "x", label), y = number(o, "y", label);
      const double w = o.contains("width") ? number(o, "width", label) : 0;
      const double h = o.contains("height") ? number(o, "height", label) : 0;
      const double rotation = o.contains("rotation") ? number(o, "rotation", label) : 0;
      const bool point = o.value("point", false);
      const bool tile = o.contains("gid");
      for (const char* shape : {"ellipse", "polygon", "polyline", "text"})
        if (o.contains(shape) && !(o[shape].is_boolean() && !o[shape].get<bool>()))
          fail(label,
               std::string("a ") + shape + " is not read; place points, rectangles or tiles");
      // The placement below works out the middle from the unrotated width and height, so a turned
      // rectangle or tile would end up in the wrong place.
      if (rotation != 0 && !point) fail(label, "only points may be rotated");
      json entry = {{"id", id}, {"from", from()}};
      if (!name.empty()) entry["name"] = name;
      json components = json::array();
      json set = json::object();
      if (zones) {
        if (point || tile || w <= 0 || h <= 0) fail(label, "a zone must be a rectangle");
        // A zone is placed by its centre, with its size converted from pixels: 32 pixels on a
        // 16-pixel grid are two tiles, or 2 * kTileSize.
        entry["position"] = world_point(x + w / 2, y + h / 2);
        components.push_back(
            {{"type", "BoxShape"},
             {"size", json::array({w / tile_w_ * kTileSize, h / tile_h_ * kTileSize})},
             {"is_trigger", true}});
        if (!cls.empty()) components.push_back({{"type", cls}});
      } else {
        // Tiles stand on their bottom-left corner; rectangles hang from their top-left one.
        entry["position"] = point ? world_point(x, y) : world_point(x + w / 2, tile ? y : y + h);
        // Tiled turns clockwise and the y axis is flipped on the way into the world, so 90 becomes
        // -90.
        if (rotation != 0) entry["rotation"] = -rotation;
        if (!cls.empty()) entry["prefab"] = cls;
      }
      // Runs after the components are in place, because a zone's properties are merged into
      // components that already exist.
      for (const json& p : properties(o, label))
        property(p, label, cls, zones, entry, components, set);
      if (!components.empty()) entry["components"] = components;
      if (!set.empty()) entry["set"] = set;
      out.push_back(std::move(entry));
    }
  }

  // Accepts fractions, unlike integer(), but refuses anything not finite or beyond ten million
  // pixels.
  double number(const json& o, const char* key, const std::string& label) const {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_number() || !std::isfinite(it->get<double>()) ||
        std::abs(it->get<double>()) > 1e7)
      fail(label, std::string("needs a number \"") + key + "\"");
    return it->get<double>();
  }

  void property(const json& p, const std::string& label, const std::string& cls, bool zone,
                json& entry, json& components, json& set) {
    const std::string name = p["name"].get<std::string>();
    const std::string what = "property '" + name + "'";
    const json& value = p["value"];
    if (name == "tag" || name == "layer" || name == "active") {
      entry[name] = value;
      return;
    }
    if (name == "scale") {  // Tiled objects have none of their own
      // A single number scales both axes: 2 becomes [2, 2]. Text such as "2, 3" sets them
      // separately.
      if (value.is_number()) {
        entry[name] = json::array({value, value});
        return;
      }
      entry[name] = field_text_vec2(value, label, what);
      return;
    }
    // "Component.field", "Child/Component.field", or a class property named after a component.
    const std::string ptype = p.value("type", std::string());
    const bool whole = ptype == "class";
    // The last dot separates the field and the last slash the child path: "Shield/UiCall.target"
    // gives the key "Shield/UiCall", the type "UiCall" and the field "target".
    const std::size_t dot = name.rfind('.');
    if (!whole && dot == std::string::npos)
      fail(label, what + ": name a field as \"Component.field\" (or use 'tag', 'layer', 'active')");
    const std::string key = whole ? name : name.substr(0, dot);
    const std::size_t slash = key.rfind('/');
    const std::string type = slash == std::string::npos ? key : key.substr(slash + 1);
    const TypeInfo* info = registry().find(type);
    if (!info) fail(label, what + ": unknown component type '" + type + "'");
    json fields = json::object();
    if (whole) {
      if (!value.is_object()) fail(label, what + ": a class property holds an object of fields");
      // The members of a class value carry no property type of their own, so field_value gets an
      // empty one and accepts a plain number as an object reference.
      for (auto& [field, v] : value.items())
        fields[field] = field_value(*info, field, v, "", label, what + "." + field);
    } else {
      const std::string field = name.substr(dot + 1);
      fields[field] = field_value(*info, field, value, ptype, label, what);
    }
    if (zone) {
      if (slash != std::string::npos) fail(label, what + ": a zone has no children");
      // The fields go into the first component of that type in the zone, either its BoxShape or
      // the one its class names.
      for (json& c : components)
        if (c["type"] == type) {
          c.update(fields);
          return;
        }
      fail(label, what + ": the zone has no " + type + " (its class names its component)");
    }
    if (cls.empty()) fail(label, what + ": an object without a class (prefab) has no components");
    // Properties for the same component gather under one key, so "Gem.a" and "Gem.b" end up in one
    // field object; for a repeated field the later value wins.
    if (set.contains(key))
      set[key].update(fields);
    else
      set[key] = fields;
  }

  // A vector as a class value {"x", "y"} or as text "x, y"; anything else as it is.
  json field_text_vec2(const json& v, const std::string& label, const std::string& what) const {
    if (v.is_object() && v.contains("x") && v.contains("y")) return json::array({v["x"], v["y"]});
    if (!v.is_string()) return v;
    float x = 0, y = 0;
    char sep = 0;
    std::istringstream in(v.get<std::string>());
    // The separator must really be a comma: "3, 0.5" gives [3, 0.5], while in "3 0.5" the
    // character after the blank is read as the separator and the text is refused.
    if (in >> x >> sep >> y && sep == ',') return json::array({x, y});
    fail(label, what + ": a vector is written \"x, y\"");
  }

  // A property's value in the scene's form, read by the kind of the field it sets.
  json field_value(const TypeInfo& info, const std::string& field, const json& v,
                   const std::string& ptype, const std::string& label, const std::string& what) {
    const FieldInfo* f = info.field(field);
    if (!f) return v;  // the scene loader names the missing field
    // Comes before the switch because an array is written as JSON text whatever the kind of its
    // elements. A value that is not text passes through unchanged.
    if (f->is_array) {
      if (!v.is_string()) return v;
      auto parsed = json_text::parse(v.get<std::string>(), nullptr);
      if (!parsed) fail(label, what + ": an array is written as JSON text, as [1, 2]");
      return std::move(*parsed);
    }
    switch (f->kind) {
      case FieldKind::Object:
      case FieldKind::Component:
      case FieldKind::Template:
        // A number is an object id of this map. Text is passed on as it stands, which leaves room
        // for paths such as "900/HUD" and for prefab names.
        if (v.is_number_integer() && (ptype == "object" || ptype.empty() || ptype == "int")) {
          const long id = v.get<long>();
          // Tiled writes 0 for a reference that points at nothing.
          if (id == 0) return nullptr;
          if (!ids_.count(id))
            fail(label, what + ": object " + std::to_string(id) + " is not in the map");
          return id;
        }
        return v;
      case FieldKind::Color:
        // Turns Tiled's alpha-first form into the scene's; text that is no such colour stays as
        // written.
        if (v.is_string())
          if (const auto c = scene_colour(v.get<std::string>())) return *c;
        return v;
      case FieldKind::Vec2:
        if (v.is_object() && v.contains("x") && v.contains("y"))
          return json::array({v["x"], v["y"]});
        if (v.is_string()) {
          float x = 0, y = 0;
          char sep = 0;
          std::istringstream in(v.get<std::string>());
          if (in >> x >> sep >> y && sep == ',') return json::array({x, y});
          fail(label, what + ": a vector is written \"x, y\"");
        }
        return v;
      case FieldKind::LayerMask:
        // Splits text at the commas, so "ground, 8" becomes ["ground", 8].
        if (v.is_string()) {
          json list = json::array();
          std::istringstream in(v.get<std::string>());
          for (std::string part; std::getline(in, part, ',');) {
            // Trims spaces on both sides. A part of nothing but spaces becomes empty and is
            // skipped, so a trailing comma does no harm.
            part.erase(0, part.find_first_not_of(' '));
            part.erase(part.find_last_not_of(' ') + 1);
            if (part.empty()) continue;
            // One or two digits make a layer number; anything longer or with other characters
            // stays text and is taken as a layer name.
            if (std::all_of(part.begin(), part.end(), ::isdigit) && part.size() < 3)
              list.push_back(std::stoi(part));
            else
              list.push_back(part);
          }
          return list;
        }
        return v;
      default:
        return v;
    }
  }

  // Held by reference, so the context must outlive the reader.
  const TiledMapContext& context_;
  std::string origin_, dir_;
  std::string layer_;  // the layer being read, for messages
  int width_ = 0, height_ = 0, tile_w_ = 0, tile_h_ = 0;
  std::vector<Tileset> tilesets_;
  std::unordered_set<long> ids_;
  // One flag per map cell, row by row from the top; empty until a solid layer is read.
  std::vector<bool> solid_;
  // Counts down from -1 for objects the map does not contain itself. Map ids start at 1, so the
  // two can never meet.
  long next_generated_ = -1;
};

}  // namespace

bool read_tiled_map(const TiledMapContext& context, std::string_view text,
                    const std::string& origin, const std::string& dir, json* objects,
                    std::string* error) {
  // The objects are moved to the caller only after the whole map has been read. `error` may be
  // null, in which case the result alone reports the failure.
  try {
    json out = json::array();
    MapReader(context, origin, dir).read(text, out);
    for (json& o : out)
      objects->push_back(std::move(o));
    return true;
  } catch (const MapError& e) {
    if (error) *error = e.what();
    return false;
  }
}

bool load_tiled_map(const TiledMapContext& context, const std::string& name, json* objects,
                    std::string* error) {
  const std::string dir = context.data_root + "/levels";
  const std::string path = dir + "/" + name + ".tmj";
  const auto text = json_text::read_text_file(path);
  if (!text) {
    if (error) *error = "map '" + name + "' not found: " + path;
    return false;
  }
  // The path serves as the origin in error lines, and the folder is where tilesets kept in their
  // own files are looked up.
  return read_tiled_map(context, *text, path, dir, objects, error);
}

}  // namespace gf
