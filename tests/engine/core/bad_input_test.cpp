// Damaged scene files through the loader: numbers beyond what a field or the physics can take,
// and structure too deep to walk, are refused at load with one line, never a crash later.
// Quick to run alone: `ctest -R BadInput` in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/json_text.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/runtime/runtime.hpp"
#include "test_components.hpp"

namespace gf::test {
namespace {

namespace fs = std::filesystem;

std::string object_with(const std::string& inside) {
  return R"({"objects": [{"id": 1, "name": "A", )" + inside + "}]}";
}
std::string component(const std::string& c) {
  return object_with(R"("components": [)" + c + "]");
}
// Arrays nested `depth` deep around a number: [[[...1...]]].
std::string nested(std::size_t depth) {
  return std::string(depth, '[') + "1" + std::string(depth, ']');
}
// "line 1, column N" of the bracket that opens level 65, in a text whose nested arrays start
// 5 levels down (an object, "objects", an object, and two more).
std::string too_deep_column(const std::string& text) {
  return "line 1, column " + std::to_string(text.find("[[[[") + (json_text::kMaxDepth - 5) + 1);
}
// "line 1, column N" of the first `what` in `text`.
std::string column_of(const std::string& text, const std::string& what) {
  return "line 1, column " + std::to_string(text.find(what) + 1);
}

struct Case {
  std::string what;
  std::string json;
  std::string line;  // the whole line the load logs
};

std::vector<Case> bad_cases() {
  std::vector<Case> cases;
  auto add = [&](std::string what, std::string json, std::string line) {
    cases.push_back({std::move(what), std::move(json), std::move(line)});
  };
  const std::string A = "bad.json: object 'A' (id 1): ";

  // Numbers the JSON reader itself cannot hold.
  const std::string huge = component(R"({"type": "Probe", "speed": 1e400})");
  add("a number too large for a double", huge,
      "bad.json: a number too large to read at " + column_of(huge, "1e400"));
  const std::string huge_neg = object_with(R"("position": [0, -1e400])");
  add("a negative one in a transform", huge_neg,
      "bad.json: a number too large to read at " + column_of(huge_neg, "-1e400"));

  // Transforms of objects.
  add("a position beyond the world", object_with(R"("position": [1e39, 0])"),
      A + "position.x must be at most 100000; it is 1e+39.");
  add("a position below the world", object_with(R"("position": [0, -100001])"),
      A + "position.y must be at least -100000; it is -100001.");
  add("a scale beyond reason", object_with(R"("scale": [1, 1e5])"),
      A + "scale.y must be at most 10000; it is 100000.");
  add("a rotation beyond reason", object_with(R"("rotation": -1e7)"),
      A + "rotation must be at least -1e+06; it is -1e+07.");

  // Fields with the default range: anything a float or an int holds.
  add("a float beyond a float", component(R"({"type": "Probe", "speed": 1e39})"),
      A + "Probe.speed must be a number a float can hold; it is 1e+39.");
  add("an int beyond an int", component(R"({"type": "Probe", "count": 10000000000})"),
      A + "Probe.count must be an integer an int can hold; it is 10000000000.");
  add("a vector element beyond a float", component(R"({"type": "Probe", "offset": [0, -1e39]})"),
      A + "Probe.offset.y must be a number a float can hold; it is -1e+39.");
  add("a colour channel beyond a float", component(R"({"type": "Probe", "tint": [1, 1e39, 0]})"),
      A + "Probe.tint[1] must be a number a float can hold; it is 1e+39.");
  add("a curve key beyond a float", component(R"({"type": "Probe", "curve": [[0, 0], [1, 1e39]]})"),
      A + "Probe.curve[1][1] must be a number a float can hold; it is 1e+39.");
  add("an array element beyond a float", component(R"({"type": "Probe", "weights": [1, 1e39]})"),
      A + "Probe.weights[1] must be a number a float can hold; it is 1e+39.");
  add("a negative layer mask", component(R"({"type": "Probe", "mask": -1})"),
      A + "Probe.mask: expected a bit mask or a list of layers 0-31 or layer names, got an "
          "integer");

  // Ranges given in the registration.
  add("a mass of 0", component(R"({"type": "Body", "mass": 0})"),
      A + "Body.mass must be above 0; it is 0.");
  add("a negative mass", component(R"({"type": "Body", "mass": -2.5})"),
      A + "Body.mass must be above 0; it is -2.5.");
  add("a gravity scale beyond reason", component(R"({"type": "Body", "gravity_scale": 1e38})"),
      A + "Body.gravity_scale must be at most 1000; it is 1e+38.");
  add("a box beyond the world", component(R"({"type": "BoxShape", "size": [1e308, 1]})"),
      A + "BoxShape.size.x must be at most 200000; it is 1e+308.");
  add("a flat box", component(R"({"type": "BoxShape", "size": [1, 0]})"),
      A + "BoxShape.size.y must be above 0; it is 0.");
  add("a shape offset outside the world",
      component(R"({"type": "CircleShape", "offset": [0, 1e6]})"),
      A + "CircleShape.offset.y must be at most 100000; it is 1e+06.");
  add("a circle without radius", component(R"({"type": "CircleShape", "radius": 0})"),
      A + "CircleShape.radius must be above 0; it is 0.");
  add("a capsule of negative size", component(R"({"type": "CapsuleShape", "size": [-1, 2]})"),
      A + "CapsuleShape.size.x must be above 0; it is -1.");
  add("a polygon corner outside the world",
      component(R"({"type": "PolygonShape", "points": [[0, 0], [1, 0], [1e39, 1]]})"),
      A + "PolygonShape.points[2].x must be at most 100000; it is 1e+39.");
  add("a text of no size", component(R"({"type": "UiText", "font_size": 0})"),
      A + "UiText.font_size must be above 0; it is 0.");
  add("a negative spring", component(R"({"type": "SpringJoint", "frequency": -1})"),
      A + "SpringJoint.frequency must be at least 0; it is -1.");

  // Structure: nesting is bounded for the whole file, "set" of a prefab instance included.
  const std::string deep_set =
      R"({"objects": [{"id": 1, "prefab": "Box", "set": {"BoxShape": {"size": )" + nested(10000) +
      "}}}]}";
  add("10,000 levels inside a prefab instance's set", deep_set,
      "bad.json: nested deeper than 64 levels at " + too_deep_column(deep_set));
  const std::string deeper = component(R"({"type": "Probe", "weights": )" + nested(1000000) + "}");
  add("1,000,000 levels in a field", deeper,
      "bad.json: nested deeper than 64 levels at " + too_deep_column(deeper));
  return cases;
}

// A data folder with one prefab for the cases that instantiate one.
struct PrefabDir {
  fs::path root =
      fs::temp_directory_path() /
      ("gemfall-bad-input-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  PrefabDir() {
    fs::create_directories(root / "prefabs");
    std::ofstream(root / "prefabs" / "Box.json")
        << R"({"objects": [{"id": 1, "name": "Box", "components": [{"type": "BoxShape"}]}]})";
  }
  ~PrefabDir() { fs::remove_all(root); }
};

TEST(BadInput, ScenesWithBadNumbersOrStructureAreRefusedByTheLoader) {
  register_core_test_types();
  PrefabDir dir;
  WorldSettings settings;
  settings.data_root = dir.root.string();
  World world(settings);
  ASSERT_TRUE(world.load_scene_text(object_with(R"("name": "Old")"), "old.json", "Old"));
  for (const Case& c : bad_cases()) {
    SCOPED_TRACE(c.what);
    log().clear();
    EXPECT_FALSE(world.load_scene_text(c.json, "bad.json", "Bad"));
    EXPECT_EQ(std::vector<std::string>(log().lines().begin(), log().lines().end()),
              std::vector<std::string>{c.line});
    // Nothing of the broken file arrived; the old scene goes on.
    EXPECT_EQ(world.scene_name(), "Old");
    EXPECT_EQ(world.roots().size(), 1u);
  }
}

TEST(BadInput, ValuesAtTheEdgesOfTheirRangesLoad) {
  register_core_test_types();
  World world;
  log().clear();
  EXPECT_TRUE(world.load_scene_text(R"({"objects": [
    {"id": 1, "name": "A", "position": [100000, -100000], "scale": [-10000, 10000],
     "rotation": 1e6, "components": [
       {"type": "Body", "mass": 1e-3, "gravity_scale": -1000},
       {"type": "BoxShape", "size": [1e-3, 200000]},
       {"type": "Probe", "speed": -3.4e38, "count": -2147483648, "mask": 4294967295}]}]})",
                                    "edge.json", "Edge"))
      << (log().lines().empty() ? "" : log().lines().back());
}

// Every number of every shipped scene and prefab replaced in turn by values that once crashed the
// loader or the physics: each damaged file loads and runs a few frames, or is refused with one
// line.
TEST(BadInput, ShippedScenesAndPrefabsDamagedNumberByNumberNeverCrash) {
  // Beyond a float, huge inside one, and nothing. (1e400 and 1e308 fail like 1e39
  // wherever they stand: the table above has them.)
  const char* const kDamage[] = {"1e39", "-1e38", "0"};
  const std::regex number(R"(-?\d+(\.\d+)?([eE][-+]?\d+)?)");
  const fs::path save = fs::temp_directory_path() / "gemfall-bad-input-save";
  RuntimeSettings settings;
  settings.data_root = GEMFALL_DATA_DIR;
  settings.save_dir = save.string();
  Runtime rt(settings);
  std::string error;
  ASSERT_TRUE(rt.init(&error)) << error;
  std::size_t refused = 0, loaded = 0;
  // A prefab file is a scene of one root, so prefabs are damaged and loaded the same way.
  std::vector<std::string> files;
  for (const char* folder : {"scenes", "prefabs"})
    for (const auto& e : fs::directory_iterator(fs::path(GEMFALL_DATA_DIR) / folder))
      files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  for (const std::string& path : files) {
    const std::string scene = fs::path(path).stem().string();
    const std::string text = *json_text::read_text_file(path);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
         it != std::sregex_iterator(); ++it) {
      const auto at = static_cast<std::size_t>(it->position());
      // Numbers inside strings ("Nivel1", "#ff0000") are names, not numbers.
      if (std::count(text.begin(), text.begin() + long(at), '"') % 2 == 1) continue;
      for (const char* damage : kDamage) {
        std::string damaged = text;
        damaged.replace(at, static_cast<std::size_t>(it->length()), damage);
        log().clear();
        if (rt.world().load_scene_text(damaged, path, scene)) {
          ++loaded;
          for (int i = 0; i < 2; ++i)  // the second frame has the first physics step
            rt.step_frame();
        } else {
          ++refused;
          ASSERT_EQ(log().lines().size(), 1u) << damage << " at " << at << " of " << path;
          EXPECT_TRUE(log().lines()[0].starts_with(path + ": ")) << log().lines()[0];
        }
      }
    }
  }
  EXPECT_GT(refused, 100u);
  EXPECT_GT(loaded, 100u);
  fs::remove_all(save);
}

}  // namespace
}  // namespace gf::test
