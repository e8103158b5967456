// Levels drawn in Tiled: a small map read into a scene (tile layers, the solid ground merged into
// boxes, placements with their properties, a zone), and the bad maps refused with one line that
// names the file, the layer and the object.
#include "engine/core/tiled_map.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/scene_loader.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/tile_layer.hpp"
#include "test_components.hpp"

namespace gf::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The solid layer, 6 x 4 tiles: a column on the left standing on a floor with a gap.
//   #.....
//   #.....
//   #.....
//   ###.##
json base_map() {
  auto prop = [](const char* name, const char* type, json value) {
    return json{{"name", name}, {"type", type}, {"value", value}};
  };
  // The properties reach fields in three ways: Probe.count names a component and its field, scale
  // alone belongs to the object itself, and the class value named Probe carries fields of that
  // component in one property. The vector and the mask travel as strings.
  json pad = {{"id", 2},
              {"name", "Pad"},
              {"type", "Pad"},
              {"x", 24},
              {"y", 48},
              {"point", true},
              {"properties",
               {prop("Probe.count", "int", 4), prop("Probe.target", "object", 1),
                prop("Probe.tint", "color", "#80ff0000"), prop("Probe.offset", "string", "1, 2"),
                prop("Probe.mask", "string", "ground, 3"), prop("scale", "float", 2),
                json{{"name", "Probe"},
                     {"type", "class"},
                     {"propertytype", "Probe"},
                     {"value", {{"flag", true}}}}}}};
  // Tile data runs row by row from the top, 6 numbers a row. 0 is an empty cell and other numbers
  // count from the tileset's firstgid. The bad-map cases reach in by index, so keep the order:
  // layers 0 to 3 are Fondo, Suelo, Objetos and Zonas, Pad is the second object of Objetos, and
  // Probe.count is its first property.
  return {
      {"orientation", "orthogonal"},
      {"infinite", false},
      {"width", 6},
      {"height", 4},
      {"tilewidth", 16},
      {"tileheight", 16},
      {"tilesets", {{{"firstgid", 1}, {"source", "tiles.tsj"}}}},
      {"layers",
       {{{"type", "tilelayer"},
         {"name", "Fondo"},
         {"width", 6},
         {"height", 4},
         {"tintcolor", "#ff808080"},
         {"data", {0, 2, 2, 2, 2, 0, 0, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
        {{"type", "tilelayer"},
         {"name", "Suelo"},
         {"width", 6},
         {"height", 4},
         {"properties", {prop("solid", "bool", true)}},
         {"data", {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0, 4, 4}}},
        {{"type", "objectgroup"},
         {"name", "Objetos"},
         {"objects", {{{"id", 1}, {"name", "Inicio"}, {"x", 8}, {"y", 48}, {"point", true}}, pad}}},
        {{"type", "objectgroup"},
         {"name", "Zonas"},
         {"objects",
          {{{"id", 3},
            {"name", "Caida"},
            {"type", "Probe"},
            {"x", 48},
            {"y", 48},
            {"width", 16},
            {"height", 16},
            {"properties", {prop("Probe.label", "string", "zona")}}}}}}}}};
}

// A throwaway data folder: named layers, one prefab, one tileset and the map of the test.
struct MapData {
  fs::path root;
  MapData() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder is named after the test alone, so two of these alive in one test would share it;
    // one must be gone before the next is made.
    root = fs::temp_directory_path() / (std::string("gemfall-map-") + info->name());
    fs::remove_all(root);
    fs::create_directories(root / "prefabs");
    fs::create_directories(root / "levels");
    std::ofstream(root / "physics.json") << R"({"layers": {"ground": 6, "player": 8}})";
    std::ofstream(root / "prefabs" / "Pad.json")
        << R"({"objects": [{"id": 1, "name": "Pad", "components": [{"type": "Probe", "label": "pad"}]}]})";
    // With 4 tiles and a firstgid of 1, the ids a map may use are 1 to 4. The file sits beside
    // M.tmj, which names it without a folder.
    std::ofstream(root / "levels" / "tiles.tsj") << R"({"name": "tiles", "tilewidth": 16,
        "tileheight": 16, "tilecount": 4, "columns": 4, "image": "tiles.png"})";
  }
  ~MapData() { fs::remove_all(root); }
  void write(const json& map) const { std::ofstream(root / "levels" / "M.tmj") << map.dump(1); }
  WorldSettings settings() const {
    WorldSettings s;
    s.data_root = root.string();
    return s;
  }
};

// Id 50 stays clear of the map's ids 1 to 3, because map and scene objects share one set of ids.
// "map_set" picks the placement by name and fills a field that the map leaves alone.
constexpr const char* kScene = R"({"map": "M", "map_set": {"Pad": {"Probe": {"speed": 2}}},
    "objects": [{"id": 50, "name": "Hud"}]})";

Vec2 tiles(float x, float y) {
  return {x * kTileSize, y * kTileSize};
}

TEST(TiledMap, BecomesTileLayersGroundBoxesPlacementsAndZones) {
  MapData d;
  d.write(base_map());
  register_core_test_types();
  World w(d.settings());
  PhysicsWorld physics(w);
  ASSERT_TRUE(w.load_scene_text(kScene, "test.json", "T")) << log().lines().back();

  // Tile layers, back to front, their top-left corner at the map's top.
  const Object& back = *w.find("Fondo");
  const Object& ground = *w.find("Suelo");
  // Tiled measures y down from the top, the world measures it up from the map's bottom, so the top
  // edge of a map 4 tiles high lies at 4 tiles.
  EXPECT_EQ(back.position(), tiles(0, 4));
  EXPECT_EQ(back.get<TileLayer>()->order, -200);
  EXPECT_EQ(ground.get<TileLayer>()->order, -100);
  EXPECT_EQ(ground.get<TileLayer>()->tileset, "tiles");
  EXPECT_FLOAT_EQ(ground.get<TileLayer>()->cell_size, kTileSize);
  // A row has one character per cell: a dot for empty, otherwise the map's number less firstgid.
  // So 0, 2, 2, 2, 2, 0 becomes .1111. and 1, 1, 1, 0, 4, 4 becomes 000.33.
  EXPECT_EQ(back.get<TileLayer>()->rows[0], ".1111.");
  EXPECT_EQ(ground.get<TileLayer>()->rows[3], "000.33");
  EXPECT_FLOAT_EQ(back.get<TileLayer>()->color.r, 128 / 255.f);

  // The solid layer as three boxes on the ground layer; the column is a wall.
  const Object& boxes = *w.find("Colisiones");
  // Ten solid cells merge into three boxes: the column in rows 0 to 2, the three floor cells on
  // the left, and the two right of the gap.
  ASSERT_EQ(boxes.children().size(), 3u);
  int walls = 0;
  for (const Object* b : boxes.children()) {
    EXPECT_EQ(b->layer(), 6);
    walls += b->tag() == Name("Wall");
  }
  EXPECT_EQ(walls, 1);
  w.step_frame();
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 6; ++col) {
      const bool solid = ground.get<TileLayer>()->tile(col, row) >= 0;
      const Vec2 centre = tiles(col + 0.5f, 3.5f - row);
      // Rows count from the top, so row 0 has its centre at 3.5 tiles and row 3 at 0.5. A radius
      // of 0.2 tiles ends 0.3 short of the cell's edges, so a box in the next cell is not hit.
      const Shape* hit = physics.overlap_circle(centre, 0.2f * kTileSize, LayerMask{1u << 6});
      EXPECT_EQ(hit != nullptr, solid) << col << "," << row;
      if (hit) {
        // The cell at column 0, row 3 belongs to the floor box and not to the column, so it has no
        // Wall tag.
        EXPECT_EQ(hit->object().tag() == Name("Wall"), col == 0 && row < 3);
      }
    }

  // A placement: its prefab at its point, its properties on the prefab's fields.
  const Object& pad = *w.find("Pad");
  const Probe& probe = *pad.get<Probe>();
  // 24 / 16 = 1.5 tiles across; 48 / 16 = 3 tiles down from a top at 4 leaves 1 up.
  EXPECT_EQ(pad.position(), tiles(1.5f, 1));
  EXPECT_EQ(pad.local_scale(), Vec2(2, 2));
  EXPECT_EQ(probe.label, "pad");
  EXPECT_EQ(probe.count, 4);
  EXPECT_EQ(probe.target.get(), w.find("Inicio"));
  EXPECT_FLOAT_EQ(probe.tint.r, 1);
  // Tiled writes alpha first: in #80ff0000 the 80 is alpha and ff is red, while scene files put
  // alpha last.
  EXPECT_NEAR(probe.tint.a, 128 / 255.f, 1e-6);
  EXPECT_EQ(probe.offset, Vec2(1, 2));
  // The string may mix layer names and numbers: ground is 6 in physics.json and 3 stands for
  // itself, so the bits are 64 + 8 = 72.
  EXPECT_EQ(probe.mask.bits, (1u << 6) | (1u << 3));
  EXPECT_TRUE(probe.flag);
  EXPECT_FLOAT_EQ(probe.speed, 2);  // from the scene's "map_set"
  EXPECT_NE(w.find("Hud"), nullptr);

  // A zone: a trigger area of the rectangle's size around its centre, with its class.
  const Object& zone = *w.find("Caida");
  // The map gives the rectangle's top-left corner, the object sits at its centre: 56 / 16 = 3.5
  // across and 4 - 56 / 16 = 0.5 up, which is the gap in the floor.
  EXPECT_EQ(zone.position(), tiles(3.5f, 0.5f));
  ASSERT_NE(zone.get<BoxShape>(), nullptr);
  EXPECT_TRUE(zone.get<BoxShape>()->is_trigger());
  EXPECT_EQ(zone.get<BoxShape>()->size(), tiles(1, 1));
  // In this layer the class Probe names a component type, while Pad's class in Objetos named a
  // prefab.
  EXPECT_EQ(zone.get<Probe>()->label, "zona");
}

TEST(TiledMap, ABadMapIsRefusedNamingTheFileTheLayerAndTheObject) {
  using Edit = std::function<void(json&)>;
  // The reference return type is needed: a deduced one would copy the property, and the edits
  // would miss the map.
  auto pad_prop = [](json& m) -> json& { return m["layers"][2]["objects"][1]["properties"][0]; };
  // edit spoils one spot of a good map, and says lists pieces that must all occur in the one error
  // line, in no set order. Cells are named column, row: entry 5 of the data is the last cell of
  // the top row, 5,0.
  const struct {
    const char* what;
    Edit edit;
    std::vector<std::string> says;
  } cases[] = {
      {"unknown class",
       [](json& m) { m["layers"][2]["objects"][1]["type"] = "Nope"; },
       {"layer 'Objetos'", "object 'Pad' (id 2)", "prefab 'Nope' not found"}},
      {"unknown field",
       [&](json& m) { pad_prop(m)["name"] = "Probe.nope"; },
       {"layer 'Objetos'", "object 'Pad' (id 2)", "Probe has no field 'nope'"}},
      {"value of the wrong kind",
       [&](json& m) {
         pad_prop(m) = {{"name", "Probe.count"}, {"type", "string"}, {"value", "x"}};
       },
       {"layer 'Objetos'", "object 'Pad' (id 2)", "Probe.count: expected an integer"}},
      {"unknown component",
       [&](json& m) { pad_prop(m)["name"] = "Sonda.count"; },
       {"layer 'Objetos'", "object 'Pad' (id 2)", "unknown component type 'Sonda'"}},
      {"dangling object reference",
       [&](json& m) {
         pad_prop(m) = {{"name", "Probe.target"}, {"type", "object"}, {"value", 99}};
       },
       {"layer 'Objetos'", "object 'Pad' (id 2)", "object 99 is not in the map"}},
      {"tile id outside its tileset",
       [](json& m) { m["layers"][1]["data"][5] = 9; },
       {"layer 'Suelo'", "cell 5,0", "tile id 9 is outside every tileset"}},
      {"flipped tile",
       [](json& m) { m["layers"][1]["data"][5] = 0x80000001u; },
       {"layer 'Suelo'", "cell 5,0", "flipped or rotated"}},
      {"map too large",
       [](json& m) {
         // The layers keep their 24 cells, so they no longer fit the size either; the line must
         // still be about the size.
         m["width"] = 5000;
         m["height"] = 5000;
       },
       {"the map is 5000 x 5000 tiles"}},
      {"tile data of the wrong size",
       [](json& m) { m["layers"][0]["data"].erase(0); },
       {"layer 'Fondo'", "holds 23 tiles, the map has 24 cells"}},
      {"a zone that is a point",
       [](json& m) { m["layers"][3]["objects"][0]["point"] = true; },
       {"layer 'Zonas'", "object 'Caida' (id 3)", "a zone must be a rectangle"}},
      {"a polygon",
       [](json& m) { m["layers"][2]["objects"][0]["polygon"] = json::array(); },
       {"layer 'Objetos'", "object 'Inicio' (id 1)", "a polygon is not read"}},
      {"duplicate id",
       [](json& m) { m["layers"][3]["objects"][0]["id"] = 2; },
       {"layer 'Zonas'", "(id 2)", "duplicate id"}},
      {"a scene object on a map id",
       [](json& m) { m["layers"][3]["objects"][0]["id"] = 50; },
       {"duplicate id 50"}},
      {"missing tileset",
       [](json& m) { m["tilesets"][0]["source"] = "gone.tsj"; },
       {"tileset 'gone.tsj' not found"}},
      {"infinite map", [](json& m) { m["infinite"] = true; }, {"infinite maps are not read"}},
      {"an object that is a number",
       [](json& m) { m["layers"][2]["objects"][0] = 3; },
       {"layer 'Objetos'", "every object must be an object of fields"}},
      {"a name that is a number",
       [](json& m) { m["layers"][2]["objects"][0]["name"] = 3; },
       {"layer 'Objetos'", "a value of the wrong kind"}},
      {"a layer type that is a number",
       [](json& m) { m["layers"][1]["type"] = 7; },
       {"a value of the wrong kind"}},
  };
  register_core_test_types();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MapData d;
    json map = base_map();
    // The edit has to come before the write, since the World reads the map from the file.
    c.edit(map);
    d.write(map);
    World w(d.settings());
    log().clear();
    EXPECT_FALSE(w.load_scene_text(kScene, "test.json", "T"));
    ASSERT_FALSE(log().lines().empty());
    const std::string& line = log().lines().back();
    EXPECT_NE(line.find("M.tmj"), std::string::npos) << line;
    for (const std::string& s : c.says)
      EXPECT_NE(line.find(s), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // Hud in the scene text is well formed, yet it must not appear either: a bad map refuses the
    // whole scene.
    EXPECT_TRUE(w.roots().empty());
  }
}

TEST(TiledMap, MapSetAndLayerNamesAreCheckedToo) {
  // Inicio is in the map but has no class, so it is no prefab instance and an entry for it is
  // refused.
  const struct {
    const char* scene;
    const char* says;
  } cases[] = {
      {R"({"map": "M", "map_set": {"Nadie": {"Probe": {}}}, "objects": []})",
       "\"map_set\".\"Nadie\": the map has no object of that id or name"},
      {R"({"map": "M", "map_set": {"Inicio": {"Probe": {}}}, "objects": []})",
       "only prefab instances take \"set\""},
      {R"({"map_set": {}, "objects": []})", "\"map_set\" needs a \"map\""},
      {R"({"map": "../M", "objects": []})", "\"map\" must name a map of data/levels"},
      {R"({"map": "Otro", "objects": []})", "map 'Otro' not found"},
      {R"({"objects": [{"id": 1, "layer": "suelo"}]})",
       "\"layer\" \"suelo\" is no layer name of physics.json (ground 6, player 8)"},
      {R"({"objects": [{"id": 1, "components": [{"type": "Probe", "mask": ["ground", "agua"]}]}]})",
       "Probe.mask: \"agua\" is no layer name"},
  };
  // One map and one World serve all the cases. The map file is the good one, so what gets refused
  // is in the scene text.
  MapData d;
  d.write(base_map());
  register_core_test_types();
  World w(d.settings());
  for (const auto& c : cases) {
    log().clear();
    EXPECT_FALSE(w.load_scene_text(c.scene, "test.json", "T")) << c.scene;
    ASSERT_FALSE(log().lines().empty());
    EXPECT_NE(log().lines().back().find(c.says), std::string::npos) << log().lines().back();
  }
  // Names stand for their numbers.
  ASSERT_TRUE(w.load_scene_text(
      R"({"objects": [{"id": 1, "name": "A", "layer": "player",
          "components": [{"type": "Probe", "mask": ["ground", 2]}]}]})",
      "test.json", "T"))
      << log().lines().back();
  EXPECT_EQ(w.find("A")->layer(), 8);
  // ground is 6 and 2 is taken as written: 64 + 4 = 68.
  EXPECT_EQ(w.find("A")->get<Probe>()->mask.bits, (1u << 6) | (1u << 2));
}

}  // namespace
}  // namespace gf::test
