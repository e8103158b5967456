// The shipped maps in the real level editor: Tiled's own renderer draws each one (no error, no
// blank picture), Tiled's own writer saves it again and the game reads that file to the same
// level, and `gemfall tiled-types` gives the editor a project of the game's types.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/tiled_map.hpp"
#include "support/run_binary.hpp"

#if GEMFALL_HAVE_FRONTEND
#include <SDL_image.h>
#endif

namespace gf::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The paths are the tests' own; nothing from outside reaches the shell.
Outcome run(const std::string& cmd) {
  return detail::run_command(cmd + " 2>&1");
}

bool have(const char* tool) {
  return run(std::string("command -v ") + tool + " >/dev/null").status == 0;
}

std::vector<std::string> shipped_maps() {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(std::string(GEMFALL_DATA_DIR) + "/levels"))
    if (e.path().extension() == ".tmj") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

// The editor's lines without Qt's notes about the environment.
std::string complaints(const std::string& out) {
  std::string kept;
  std::size_t begin = 0;
  while (begin < out.size()) {
    const std::size_t end = std::min(out.find('\n', begin), out.size());
    const std::string line = out.substr(begin, end - begin);
    if (!line.empty() && line.find("XDG_RUNTIME_DIR") == std::string::npos) kept += line + "\n";
    begin = end + 1;
  }
  return kept;
}

struct Scratch {
  fs::path dir;
  explicit Scratch(const std::string& name)
      : dir(fs::temp_directory_path() / ("gemfall-tiled-" + name)) {
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
  }
  ~Scratch() { fs::remove_all(dir); }
};

class ShippedMap : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!have("tmxrasterizer") || !have("tiled"))
      GTEST_SKIP() << "Tiled's tmxrasterizer is not installed (Debian package 'tiled'; "
                      "scripts/deps.sh installs it): the maps are not checked in the editor";
  }
  std::string map_path() const {
    return std::string(GEMFALL_DATA_DIR) + "/levels/" + GetParam() + ".tmj";
  }
};

TEST_P(ShippedMap, TiledDrawsItWithoutAnErrorAndNotBlank) {
  Scratch s("render-" + GetParam());
  const std::string png = (s.dir / "map.png").string();
  const Outcome r =
      run("QT_QPA_PLATFORM=offscreen tmxrasterizer '" + map_path() + "' '" + png + "'");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(complaints(r.out), "");
  ASSERT_TRUE(fs::is_regular_file(png)) << r.out;
#if GEMFALL_HAVE_FRONTEND
  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(img, nullptr);
  std::set<std::uint32_t> colours;
  long opaque = 0;
  for (int y = 0; y < img->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(img->pixels) + y * img->pitch);
    for (int x = 0; x < img->w; ++x) {
      colours.insert(row[x]);
      opaque += (row[x] >> 24) > 0x80;  // RGBA32 keeps alpha in the top byte here
    }
  }
  const long pixels = long(img->w) * img->h;
  SDL_FreeSurface(img);
  EXPECT_GE(colours.size(), 16u) << "a blank or flat picture";
  EXPECT_GT(opaque, pixels / 4) << "mostly empty";
#else
  EXPECT_GT(fs::file_size(png), 2000u) << "a blank picture";
#endif
}

// What the game makes of a map's text, the file's own name and paths aside.
json read(const std::string& text, const std::string& dir) {
  TiledMapContext context{GEMFALL_DATA_DIR,
                          [](std::string_view n) { return n == "ground" ? 6 : -1; }};
  json objects = json::array();
  std::string error;
  EXPECT_TRUE(read_tiled_map(context, text, "map", dir, &objects, &error)) << error;
  for (json& o : objects)
    o.erase("from");
  return objects;
}

TEST_P(ShippedMap, TiledWritesItAgainAsTheSameLevel) {
  Scratch s("export-" + GetParam());
  const fs::path levels = fs::path(GEMFALL_DATA_DIR) / "levels";
  for (const auto& e : fs::directory_iterator(levels))
    if (e.path().extension() == ".tsj")
      fs::copy_file(e.path(), s.dir / "levels" / e.path().filename());
  fs::create_directory_symlink(fs::path(GEMFALL_DATA_DIR) / "art", s.dir / "art");
  // Beside its tilesets, as in data/levels: the editor writes their paths relative to the map.
  const fs::path copy = s.dir / "levels" / "map.tmj";
  fs::copy_file(map_path(), copy);
  const fs::path out = s.dir / "levels" / "saved.tmj";
  const Outcome r = run("QT_QPA_PLATFORM=offscreen tiled --export-map json '" + copy.string() +
                        "' '" + out.string() + "'");
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_TRUE(fs::is_regular_file(out)) << r.out;
  auto text = [](const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const json mine = read(text(map_path()), levels.string());
  const json theirs = read(text(out), (s.dir / "levels").string());
  ASSERT_EQ(mine.size(), theirs.size());
  for (std::size_t i = 0; i < mine.size(); ++i) {
    json a = mine[i], b = theirs[i];
    if (a.contains("position") && b.contains("position")) {
      EXPECT_NEAR(a["position"][0].get<double>(), b["position"][0].get<double>(), 1e-3);
      EXPECT_NEAR(a["position"][1].get<double>(), b["position"][1].get<double>(), 1e-3);
      a.erase("position");
      b.erase("position");
    }
    EXPECT_EQ(a, b) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMap, ShippedMap, ::testing::ValuesIn(shipped_maps()),
                         [](const auto& info) { return info.param; });

TEST(TiledTypes, TheProjectListsEveryComponentAndPrefabWithTheirFields) {
  Scratch s("project");
  const std::string path = (s.dir / "gemfall.tiled-project").string();
  const Outcome r = run_gemfall("tiled-types '" + path + "'");
  ASSERT_EQ(r.status, 0) << r.out;
  std::ifstream in(path);
  const json project = json::parse(in);
  std::map<std::string, json> types;
  for (const json& t : project["propertyTypes"])
    types[t["name"]] = t;
  // A component: its fields with their Tiled types and the class defaults.
  ASSERT_TRUE(types.count("PlayerController"));
  std::map<std::string, json> fields;
  for (const json& m : types["PlayerController"]["members"])
    fields[m["name"]] = m;
  EXPECT_EQ(fields["speed"]["type"], "float");
  EXPECT_EQ(fields["speed"]["value"], 2.5);
  EXPECT_EQ(fields["OriginPoint"]["type"], "object");
  EXPECT_EQ(fields["groundLayer"]["type"], "string");
  // A prefab: an object class whose members are its components at the prefab's values.
  ASSERT_TRUE(types.count("Player"));
  EXPECT_EQ(types["Player"]["useAs"], json::array({"object"}));
  json controller;
  for (const json& m : types["Player"]["members"])
    if (m["name"] == "PlayerController") controller = m;
  EXPECT_EQ(controller["propertyType"], "PlayerController");
  EXPECT_EQ(controller["value"]["speed"], 1.2);
  EXPECT_EQ(controller["value"]["groundLayer"], "ground");
  // A component named like a prefab steps aside.
  EXPECT_TRUE(types.count("Gem (component)"));
  EXPECT_EQ(types["Gem"]["useAs"], json::array({"object"}));
  // The object types of Tiled 1.8: a prefab's fields as "Component.field" at its values.
  EXPECT_EQ(project["objectTypesFile"], "gemfall-objecttypes.json");
  std::ifstream types_in(s.dir / "gemfall-objecttypes.json");
  const json object_types = json::parse(types_in);
  std::map<std::string, json> player;
  for (const json& t : object_types)
    if (t["name"] == "Player")
      for (const json& p : t["properties"])
        player[p["name"]] = p;
  EXPECT_EQ(player["PlayerController.speed"]["value"], 1.2);
  EXPECT_EQ(player["CapsuleShape.offset"]["value"], "0, 0.1125");
  EXPECT_EQ(player["PlayerController.OriginPoint"]["type"], "object");
  // The shipped files are the ones the command writes today.
  for (const char* file : {"gemfall.tiled-project", "gemfall-objecttypes.json"}) {
    std::ifstream shipped(std::string(GEMFALL_DATA_DIR) + "/levels/" + file);
    std::ifstream fresh(s.dir / file);
    ASSERT_TRUE(shipped) << file << ": run gemfall tiled-types";
    EXPECT_EQ(json::parse(shipped), json::parse(fresh))
        << "data/levels/" << file << " is stale: run gemfall tiled-types";
  }
}

}  // namespace
}  // namespace gf::test
