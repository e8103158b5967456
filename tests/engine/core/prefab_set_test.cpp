// A prefab instance's "set" reaching past the root: a named child's components, and several
// components of one type, with references that point into the scene around the instance.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/scene_loader.hpp"
#include "test_components.hpp"

namespace gf::test {
namespace {

namespace fs = std::filesystem;

// A throwaway data folder holding one prefab: a root, a child with two probes and a grandchild.
struct PadData {
  // The folder name ends in the running test's name, so the tests here each work in a folder of
  // their own.
  fs::path root;
  PadData() {
    // GoogleTest gives a null info when no test is running, so a PadData has to be created inside
    // a test body, not as a global.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = fs::temp_directory_path() / (std::string("gemfall-prefab-set-") + info->name());
    // Clears what a run that ended before its destructor may have left, so no stale prefab file is
    // picked up.
    fs::remove_all(root);
    fs::create_directories(root / "prefabs");
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // World reads it. Ids 1 to 3 belong to the prefab; the scenes below use 1 and 2 again for
    // other objects.
    std::ofstream(root / "prefabs" / "Pad.json") << R"({"objects": [
      {"id": 1, "name": "Pad", "components": [{"type": "Probe", "label": "pad"}]},
      {"id": 2, "name": "Button", "parent": 1,
       "components": [{"type": "Probe", "label": "down"}, {"type": "Probe", "label": "up"}]},
      {"id": 3, "name": "Knob", "parent": 2, "components": [{"type": "Probe", "label": "knob"}]}
    ]})";
  }
  // Tests declare the World after the PadData, so the World is destroyed first and the folder
  // last.
  ~PadData() { fs::remove_all(root); }
  WorldSettings settings() const {
    WorldSettings s;
    s.data_root = root.string();
    return s;
  }
};

// `set` is pasted in as raw JSON, so it must be one complete value such as {} or {"Probe":
// {"count": 1}}. Hero is id 1 and the instance id 2, which the references in the tests count on.
std::string scene_with(const std::string& set) {
  return R"({"objects": [{"id": 1, "name": "Hero"}, {"id": 2, "prefab": "Pad", "set": )" + set +
         "}]}";
}

// Ids inside "set" mean objects of the scene: "target": 1 is Hero, although the prefab's own root
// is also id 1 in its file. Array entries go to the components of that type in order, the first to
// "down", the second to "up".
TEST(PrefabSet, ReachesNamedChildrenAndSeveralComponentsOfAType) {
  PadData d;
  register_core_test_types();
  World w(d.settings());
  // The streamed text is evaluated only when the load fails, so back() is not called on an empty
  // log after a good load.
  ASSERT_TRUE(w.load_scene_text(scene_with(R"({
      "Probe": {"count": 1},
      "Button/Probe": [{"target": 1}, {"target": 1, "count": 2}],
      "Button/Knob/Probe": {"count": 3, "peer": 2}})"),
                                "test.json", "T"))
      << log().lines().back();
  Object& hero = *w.find("Hero");
  Object& pad = *w.find("Pad");
  Object& button = *pad.find_child("Button");
  // The unchecked casts below hold only while Button carries nothing but its two Probes, in file
  // order.
  const auto& parts = button.components();
  const Probe& down = static_cast<const Probe&>(*parts[0]);
  const Probe& up = static_cast<const Probe&>(*parts[1]);
  EXPECT_EQ(pad.get<Probe>()->count, 1);
  EXPECT_EQ(down.label, "down");
  EXPECT_EQ(down.target.get(), &hero);
  // The first entry gives no count, so the default 0 stays; neither the root's 1 nor the second
  // entry's 2 spills over.
  EXPECT_EQ(down.count, 0);
  EXPECT_EQ(up.target.get(), &hero);
  EXPECT_EQ(up.count, 2);
  const Probe& knob = *pad.find_child("Button/Knob")->get<Probe>();
  EXPECT_EQ(knob.count, 3);
  EXPECT_EQ(knob.peer.get(), pad.get<Probe>());  // a component reference by the instance's id

  // Another instance of the same prefab keeps the prefab's own values.
  ASSERT_TRUE(w.load_scene_text(scene_with("{}"), "test.json", "T"));
  // This is the "down" probe, which pointed at Hero in the first load. Null here shows that the
  // earlier "set" changed the instance and not the prefab.
  EXPECT_EQ(w.find("Pad")->find_child("Button")->get<Probe>()->target.get(), nullptr);
}

TEST(PrefabSet, SwitchesAPrefabsComponentOffAndBackOn) {
  PadData d;
  // PadData has already made the prefabs folder, and its destructor removes this file with the
  // rest.
  std::ofstream(d.root / "prefabs" / "Dim.json") << R"({"objects": [
      {"id": 1, "name": "Dim", "components": [{"type": "Probe", "enabled": false}]}]})";
  register_core_test_types();
  World w(d.settings());
  // Object 2 gives no name and is found below by the prefab's, "Dim"; object 3 is renamed so the
  // two can be told apart. It has no "set", so it shows that switching on object 2 leaves the next
  // instance off.
  ASSERT_TRUE(w.load_scene_text(R"({"objects": [
      {"id": 1, "prefab": "Pad", "set": {"Button/Probe": [{"enabled": false}, {"count": 1}]}},
      {"id": 2, "prefab": "Dim", "set": {"Probe": {"enabled": true}}},
      {"id": 3, "name": "Plain", "prefab": "Dim"}]})",
                                "test.json", "T"))
      << log().lines().back();
  const auto& parts = w.find("Pad")->find_child("Button")->components();
  EXPECT_FALSE(parts[0]->enabled());
  EXPECT_TRUE(parts[1]->enabled()) << "a set without \"enabled\" leaves it as the prefab has it";
  EXPECT_TRUE(w.find("Dim")->get<Probe>()->enabled());
  EXPECT_FALSE(w.find("Plain")->get<Probe>()->enabled());
}

TEST(PrefabSet, WrongPathsAndCountsAreRefusedWithOneClearLine) {
  // `message` is only a part of the logged line; the common start is checked in the loop. In the
  // case with too many entries, three stand against Button's two Probes, and the load is refused
  // although the first two are empty.
  const struct {
    const char* what;
    const char* set;
    const char* message;
  } cases[] = {
      {"no such child", R"({"Nope/Probe": {"count": 1}})",
       "\"set\".Nope/Probe: the prefab has no child 'Nope'"},
      {"no such grandchild", R"({"Button/Nope/Probe": {"count": 1}})",
       "\"set\".Button/Nope/Probe: the prefab has no child 'Button/Nope'"},
      {"more entries than components", R"({"Button/Probe": [{}, {}, {"count": 1}]})",
       "\"set\" names more Probe components than the prefab's object 'Button' (id 2) has"},
      {"a type the child lacks", R"({"Button/Quiet": {"label": "x"}})",
       "\"set\" names Quiet, which the prefab's object 'Button' (id 2) lacks"},
      {"a type the root lacks", R"({"Quiet": {"label": "x"}})",
       "\"set\" names Quiet, which the prefab's root lacks"},
      {"an empty array", R"({"Button/Probe": []})",
       "\"set\".Button/Probe must be an object of fields, or an array of them"},
      {"an array of something else", R"({"Button/Probe": [3]})",
       "\"set\".Button/Probe[0] must be an object of fields"},
      {"a field the type lacks", R"({"Button/Probe": {"sped": 1}})", "Probe has no field 'sped'"},
  };
  PadData d;
  register_core_test_types();
  World w(d.settings());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One World and one log serve all cases, so without this the count below would include lines
    // of earlier cases.
    log().clear();
    EXPECT_FALSE(w.load_scene_text(scene_with(c.set), "test.json", "T"));
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(log().lines().size(), 1u);
    const std::string& line = log().lines()[0];
    EXPECT_TRUE(line.starts_with("test.json: object 'Pad' (id 2): ")) << line;
    EXPECT_NE(line.find(c.message), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace gf::test
