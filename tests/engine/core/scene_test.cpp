/*
 * Checks how scene and prefab JSON becomes live objects: which input is refused and with what
 * message, how values and references reach fields, how clones are made, and when a requested scene
 * takes over. Short cases hand JSON text to a Fixture and look at its world; cases that need
 * prefab files or named scenes write them into a DataDir and build a World from its settings.
 * Callbacks are recorded in trace() and load errors in log(). Both outlive a single load, so a
 * test clears them just before the step whose output it compares.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/scene_loader.hpp"
#include "test_components.hpp"

namespace gf::test {
namespace {

using Trace = std::vector<std::string>;
namespace fs = std::filesystem;

// A throwaway data folder with scene and prefab files.
struct DataDir {
  fs::path root;
  DataDir() {
    root = fs::temp_directory_path() /
           ("gemfall-scenes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Files left by a run that ended before its destructor would otherwise mix with the ones
    // written now.
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "prefabs");
  }
  ~DataDir() { fs::remove_all(root); }
  // The temporary stream is closed at the end of the statement, so a load on the next line reads
  // the whole file. A stream that cannot open its file fails silently, so rel has to lie in a
  // folder that exists.
  void write(const std::string& rel, std::string_view text) { std::ofstream(root / rel) << text; }
  WorldSettings settings() const {
    WorldSettings s;
    s.data_root = root.string();
    return s;
  }
};

// One refused input. message is only the start of the expected log line, so more detail may follow
// it.
struct BadCase {
  const char* what;
  const char* json;
  const char* message;
};

// A working scene is loaded first and the broken text is then loaded over it, so a refusal is also
// checked for leaving the running scene as it was.
TEST(SceneLoading, BrokenFilesAreRefusedWithOneClearLine) {
  // The first case counts columns from 1: on its second line the value 1 stands at column 10, the
  // first comma at 11 and the surplus one at 12. References fail in several ways: an id that is
  // absent, an object without the wanted component, and a path whose start or child does not
  // exist.
  const BadCase cases[] = {
      {"malformed JSON", "{\"objects\": [\n  {\"id\": 1,,}\n]}",
       "test.json: malformed JSON at line 2, column 12"},
      {"unknown component",
       R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Nope"}]}]})",
       "test.json: object 'A' (id 1): unknown component type 'Nope'"},
      {"unknown field",
       R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "sped": 1}]}]})",
       "test.json: object 'A' (id 1): Probe has no field 'sped'"},
      {"wrong kind",
       R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "speed": "fast"}]}]})",
       "test.json: object 'A' (id 1): Probe.speed: expected a number, got a string"},
      {"wrong kind in an array",
       R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "weights": [1, true]}]}]})",
       "test.json: object 'A' (id 1): Probe.weights[1]: expected a number, got a boolean"},
      {"dangling reference",
       R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "target": 9}]}]})",
       "test.json: object 'A' (id 1): Probe.target: 9 is not an object id in this file"},
      {"component reference to an object without it",
       R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "peer": 2}]}, {"id": 2, "name": "B"}]})",
       "test.json: object 'A' (id 1): Probe.peer: object 'B' (id 2) has no Probe"},
      {"duplicate id", R"({"objects": [{"id": 1, "name": "A"}, {"id": 1, "name": "B"}]})",
       "test.json: object 'B' (id 1): duplicate id 1"},
      {"parent cycle",
       R"({"objects": [{"id": 1, "name": "A", "parent": 2}, {"id": 2, "name": "B", "parent": 1}]})",
       "test.json: object 'A' (id 1): its parents form a cycle"},
      {"unknown parent", R"({"objects": [{"id": 1, "name": "A", "parent": 5}]})",
       "test.json: object 'A' (id 1): \"parent\" 5 is not an object id"},
      {"path below a dangling id",
       R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "target": "5/Gun"}]}]})",
       "test.json: object 'A' (id 1): Probe.target: 5 is not an object id in this file"},
      {"path to a missing child",
       R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "target": "1/Gun"}]}]})",
       "test.json: object 'A' (id 1): Probe.target: object 'A' (id 1) has no child 'Gun'"},
      {"malformed path",
       R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "target": "one/Gun"}]}]})",
       "test.json: object 'A' (id 1): Probe.target: expected \"ID/Child/Path\", got \"one/Gun\""},
      {"unknown object key", R"({"objects": [{"id": 1, "name": "A", "colour": 3}]})",
       "test.json: object 'A' (id 1): unknown key 'colour'"},
      {"missing prefab", R"({"objects": [{"id": 1, "prefab": "Ghost"}]})",
       "test.json: object 'Ghost' (id 1): prefab 'Ghost' not found"},
      {"no objects", R"({"things": []})", "test.json: unknown key 'things'"},
  };
  for (const BadCase& c : cases) {
    Fixture f(R"({"objects": [{"id": 1, "name": "Old", "components": [{"type": "Probe"}]}]})");
    ASSERT_TRUE(f.loaded);
    log().clear();
    EXPECT_FALSE(f.world.load_scene_text(c.json, "test.json", "Broken")) << c.what;
    // Has to be an ASSERT, because the next check reads lines()[0], which does not exist in an
    // empty log.
    ASSERT_EQ(log().lines().size(), 1u) << c.what;
    EXPECT_TRUE(log().lines()[0].starts_with(c.message))
        << c.what << "\n  got: " << log().lines()[0];
    // Nothing of the broken file arrived; the old scene goes on.
    EXPECT_NE(f.world.find("Old"), nullptr) << c.what;
    EXPECT_EQ(f.world.scene_name(), "Test") << c.what;
    EXPECT_EQ(f.world.roots().size(), 1u) << c.what;
  }
}

// References are written in different forms here: a plain id, the object's own id, and the path
// 1/B/C, which starts at object 1 and goes down by child name.
TEST(SceneLoading, FieldValuesOfEveryKind) {
  Fixture f(R"({"objects": [
    {"id": 1, "name": "A", "tag": "Player", "layer": 9, "position": [1, 2], "scale": [-1, 1],
     "components": [{"type": "Probe", "label": "x", "speed": 1.5, "count": 4, "flag": true,
       "offset": [3, -4], "tint": "#ff000080", "mask": [0, 9], "curve": [[0, 0, 2, 2], [1, 2, 2, 2]],
       "weights": [0.5, 2], "target": 2, "peer": 1, "targets": [2, 1, "1/B/C"], "spawn": 2}]},
    {"id": 2, "name": "B", "parent": 1},
    {"id": 3, "name": "C", "parent": 2}
  ]})");
  // The streamed text is evaluated only when the assertion fails, so back() is not called on a log
  // that a good load left empty.
  ASSERT_TRUE(f.loaded) << log().lines().back();
  Object& a = f.obj("A");
  Probe& p = *a.get<Probe>();
  EXPECT_EQ(a.tag(), Name("Player"));
  EXPECT_EQ(a.layer(), 9);
  EXPECT_EQ(a.local_scale(), Vec2(-1, 1));
  EXPECT_EQ(p.speed, 1.5f);
  EXPECT_EQ(p.count, 4);
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.offset, Vec2(3, -4));
  // Scene colours are written red, green, blue, alpha. In #ff000080 red is full and the last pair,
  // hex 80, is 128, so alpha is 128 / 255, about 0.502.
  EXPECT_FLOAT_EQ(p.tint.r, 1.f);
  EXPECT_NEAR(p.tint.a, 128 / 255.f, 1e-6);
  // The list holds bit numbers, not a ready mask: 0 and 9 give 1 + 512 = 513.
  EXPECT_EQ(p.mask.bits, (1u << 0) | (1u << 9));
  EXPECT_FLOAT_EQ(p.curve.evaluate(0.5f), 1.f);
  EXPECT_EQ(p.weights, (std::vector<float>{0.5f, 2.f}));
  EXPECT_EQ(p.target.get(), &f.obj("B"));
  // A component reference is given as an object id too; 1 is the Probe's own object, so it
  // resolves to the Probe itself.
  EXPECT_EQ(p.peer.get(), &p);
  ASSERT_EQ(p.targets.size(), 3u);
  EXPECT_EQ(p.targets[1].get(), &a);
  EXPECT_EQ(p.targets[2].get(), f.world.find("C"));  // a path below an object
  EXPECT_EQ(p.spawn.object(), &f.obj("B"));
}

// Numbered scene fields: "Slot1" ... "Slot3" and "Weight0", "Weight1" are elements of arrays.
class Rack : public Component {
 public:
  std::array<ObjectRef, 3> Slot;
  std::array<float, 2> Weight{};
  static void describe(TypeBuilder<Rack>& t) {
    // The number given is that of the first element, and the array's length sets the last: Slot
    // starts at 1 with 3 elements and ends at Slot3, Weight starts at 0 with 2 and ends at
    // Weight1. The range holds for each Weight element.
    t.numbered<&Rack::Slot>("Slot", 1).numbered<&Rack::Weight>("Weight", 0, Range::at_least(0));
  }
};

TEST(SceneLoading, NumberedFieldsAreElementsOfOneArray) {
  // The registry outlives a single test, so when tests are repeated in one process Rack is already
  // there and is not added again.
  if (!registry().find("Rack")) registry().add<Rack>("Rack");
  const TypeInfo& type = *registry().find("Rack");
  std::vector<std::string> names;
  for (const FieldInfo& fi : type.fields)
    names.push_back(fi.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Slot1", "Slot2", "Slot3", "Weight0", "Weight1"}));

  Fixture f(R"({"objects": [
    {"id": 1, "name": "Rack", "active": false, "components": [
      {"type": "Rack", "Slot1": 2, "Slot3": 3, "Weight1": 2.5}]},
    {"id": 2, "name": "Inside", "parent": 1},
    {"id": 3, "name": "Outside"}
  ]})");
  ASSERT_TRUE(f.loaded) << log().lines().back();
  // Rack is switched off and Inside lies below it, so both are fetched with find_any, which also
  // reaches inactive objects.
  Object& rack = *f.world.find_any("Rack");
  const Rack& r = *rack.get<Rack>();
  // Name and index differ by one: Slot1 is Slot[0]. The skipped Slot2 leaves a hole at Slot[1];
  // Slot3 does not move down.
  EXPECT_EQ(r.Slot[0].get(), f.world.find_any("Inside"));
  EXPECT_FALSE(r.Slot[1]);  // left unset
  EXPECT_EQ(r.Slot[2].get(), &f.obj("Outside"));
  EXPECT_EQ(r.Weight[0], 0.f);
  EXPECT_EQ(r.Weight[1], 2.5f);

  // A clone's numbered references point inside the clone like any other reference.
  Object* clone = f.world.instantiate(Template(&rack));
  ASSERT_NE(clone, nullptr);
  // Slot[0] named a child of the template and moves to the clone's own Inside, while Slot[2] named
  // an object outside it and stays on that same object.
  EXPECT_EQ(clone->get<Rack>()->Slot[0].get(), clone->find_child("Inside"));
  EXPECT_EQ(clone->get<Rack>()->Slot[2].get(), &f.obj("Outside"));

  // Each element is checked like a plain field, and names past the array are unknown.
  Fixture negative(R"({"objects": [{"id": 1, "components": [{"type": "Rack", "Weight0": -1}]}]})");
  EXPECT_FALSE(negative.loaded);
  EXPECT_NE(log().lines().back().find("Weight0"), std::string::npos) << log().lines().back();
  Fixture past(R"({"objects": [{"id": 1, "components": [{"type": "Rack", "Slot4": 1}]}]})");
  EXPECT_FALSE(past.loaded);
  EXPECT_NE(log().lines().back().find("Slot4"), std::string::npos) << log().lines().back();
}

TEST(Transform, OwnAxesFollowTheWorldRotationWhateverTheScale) {
  // A parent turned 30 degrees and stretched; a child turned 60 more: its up points 90 degrees
  // round, to the left, of unit length.
  Fixture f(R"({"objects": [
    {"id": 1, "name": "Ladera", "rotation": 30, "scale": [2, 3]},
    {"id": 2, "name": "Pinchos", "parent": 1, "position": [1, 0], "rotation": 60}
  ]})");
  ASSERT_TRUE(f.loaded) << log().lines().back();
  Object& slope = f.obj("Ladera");
  Object& spikes = f.obj("Pinchos");
  const float r = 30 * kDegToRad;
  EXPECT_EQ(slope.up(), Vec2(-std::sin(r), std::cos(r)));
  EXPECT_EQ(spikes.up(), Vec2(-1, 0));
  const Vec2 before = spikes.position();
  // The world rotation is 30 + 60 = 90 degrees, so own right is (0, 1) and own up is (-1, 0). The
  // move is 0.5 * (0, 1) - 0.25 * (-1, 0) = (0.25, 0.5), and the parent's 2 by 3 stretch must not
  // change it.
  spikes.translate_own({0.5f, -0.25f});  // half along its right (up), a quarter down (right)
  EXPECT_EQ(spikes.position(), before + Vec2(0, 0.5f) + Vec2(0.25f, 0));
}

TEST(Transform, WrittenObjectsAreListedOnceWhileSomethingWatches) {
  World world;
  Object& a = world.create_object("a");
  Object& b = world.create_object("b", &a);
  std::vector<Object*> taken;
  a.set_position({1, 2});  // nobody watches yet
  world.take_touched(taken);
  EXPECT_TRUE(taken.empty());

  world.watch_touches(true);
  a.set_local_position({1, 2});
  a.set_rotation(30);
  b.set_layer(3);
  b.set_local_scale({2, 2});
  world.take_touched(taken);
  EXPECT_EQ(taken, (std::vector<Object*>{&a, &b}));

  b.set_parent(nullptr);
  world.forget_touched();
  // taken still holds a and b from the call before, so an empty result also shows that
  // take_touched replaces the contents instead of adding to them.
  world.take_touched(taken);
  EXPECT_TRUE(taken.empty());
  b.set_local_rotation(5);  // listed again once taken or forgotten
  world.take_touched(taken);
  EXPECT_EQ(taken, (std::vector<Object*>{&b}));
}

// Enemy is the template, with Gun below it and Outside beside it. References to Enemy's own tree
// must follow the clone; those to Outside must stay where they are.
TEST(Cloning, ClonesCopyCurrentValuesAndRemapInnerReferences) {
  Fixture f(R"({"objects": [
    {"id": 1, "name": "Outside"},
    {"id": 2, "name": "Enemy", "active": false, "components": [
      {"type": "Probe", "label": "enemy", "target": 3, "peer": 3, "targets": [1, 3]}]},
    {"id": 3, "name": "Gun", "parent": 2, "components": [{"type": "Probe", "label": "gun", "target": 1}]}
  ]})");
  ASSERT_TRUE(f.loaded);
  Object* enemy = f.world.roots()[1];
  enemy->get<Probe>()->speed = 9.f;  // a value changed at run time travels with the clone
  trace().clear();
  Object* clone = f.world.instantiate(Template(enemy), Vec2(5, 1), 0.f);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->name(), "Enemy(Clone)");
  // The template waits switched off; its clone is the live copy, created as it is made.
  EXPECT_FALSE(enemy->active());
  EXPECT_TRUE(clone->active());
  // The parent comes before its child, and each is enabled right after its creation. A parent's
  // create callback therefore runs before the child's has.
  EXPECT_EQ(trace(), (Trace{"enemy.create", "enemy.enable", "gun.create", "gun.enable"}));
  EXPECT_EQ(clone->position(), Vec2(5, 1));
  Probe& cp = *clone->get<Probe>();
  Object* clone_gun = clone->find_child("Gun");
  ASSERT_NE(clone_gun, nullptr);
  // Only the root's name gets the suffix, so a child is found by the same name in a clone as in
  // its template.
  EXPECT_EQ(clone_gun->name(), "Gun");
  EXPECT_EQ(cp.speed, 9.f);
  EXPECT_EQ(cp.target.get(), clone_gun);
  EXPECT_EQ(cp.peer.get(), clone_gun->get<Probe>());
  EXPECT_EQ(cp.targets[0].get(), &f.obj("Outside"));  // outside the template: unchanged
  EXPECT_EQ(cp.targets[1].get(), clone_gun);
  EXPECT_EQ(clone_gun->get<Probe>()->target.get(), &f.obj("Outside"));

  // A child switched off in the template stays off in the clone; only the root is switched on.
  enemy->find_child("Gun")->set_active(false);
  Object* second = f.world.instantiate(Template(enemy), Vec2(6, 1), 0.f);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->active());
  EXPECT_FALSE(second->find_child("Gun")->active_self());
}

TEST(Cloning, PrefabsFromFilesWithOverrides) {
  DataDir d;
  // Ids are local to their file. Here target 2 means Shine, while in Level.json id 2 is Spawner,
  // so loading an instance must not mix the two numberings.
  d.write("prefabs/Coin.json", R"({"objects": [
    {"id": 1, "name": "Coin", "tag": "Pickup", "components": [{"type": "Probe", "label": "coin", "count": 1, "target": 2}]},
    {"id": 2, "name": "Shine", "parent": 1}
  ]})");
  // Name and position replace those of the prefab's root, and "set" changes fields by component
  // type. Spawner's peer 1 reaches the Probe that object 1 got from its prefab.
  d.write("scenes/Level.json", R"({"objects": [
    {"id": 1, "prefab": "Coin", "name": "Stack", "position": [4, 0], "set": {"Probe": {"count": 5}}},
    {"id": 2, "name": "Spawner", "components": [{"type": "Probe", "label": "spawner", "spawn": "Coin", "peer": 1}]}
  ]})");
  register_core_test_types();
  World w(d.settings());
  ASSERT_TRUE(w.load_scene_now("Level")) << log().lines().back();
  Object& stack = *w.find("Stack");
  EXPECT_EQ(stack.get<Probe>()->count, 5);
  EXPECT_EQ(stack.position(), Vec2(4, 0));
  EXPECT_EQ(stack.get<Probe>()->target.get(), stack.find_child("Shine"));
  Probe& spawner = *w.find("Spawner")->get<Probe>();
  EXPECT_EQ(spawner.peer.get(), stack.get<Probe>());
  Object* made = w.instantiate(spawner.spawn, Vec2(1, 1), 0);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "Coin(Clone)");
  // The count of 5 belongs to Stack alone; a clone of the prefab still starts with the 1 from its
  // file.
  EXPECT_EQ(made->get<Probe>()->count, 1);
  EXPECT_EQ(made->get<Probe>()->target.get(), made->find_child("Shine"));
  EXPECT_EQ(w.find_with_tag("Pickup"), &stack);

  // A prefab whose root is kept switched off still clones as a live copy.
  d.write("prefabs/Waiting.json",
          R"({"objects": [{"id": 1, "name": "Waiting", "active": false}]})");
  // The file was written after the World was built, so the prefab is read when it is asked for.
  Object* waiting = w.instantiate(w.prefab("Waiting"), Vec2(0, 0), 0);
  ASSERT_NE(waiting, nullptr);
  EXPECT_TRUE(waiting->active());

  // A prefab containing itself is refused, not followed forever.
  d.write("prefabs/Loop.json", R"({"objects": [{"id": 1, "prefab": "Loop"}]})");
  log().clear();
  EXPECT_TRUE(w.prefab("Loop").empty());
  EXPECT_NE(log().lines().back().find("the prefab contains itself"), std::string::npos);
}

TEST(Cloning, EnabledInASetSwitchesThePrefabsComponentAndFieldsAloneKeepIt) {
  DataDir d;
  d.write("prefabs/Pair.json", R"({"objects": [
    {"id": 1, "name": "Pair", "components": [{"type": "Probe", "label": "on"}]},
    {"id": 2, "name": "Off", "parent": 1, "components": [{"type": "Probe", "enabled": false}]}
  ]})");
  // A key in "set" is a component type, with a child path before it where needed: Off/Probe is the
  // Probe on the child Off.
  d.write("scenes/Pairs.json", R"({"objects": [
    {"id": 1, "prefab": "Pair", "name": "Quiet", "set": {"Probe": {"enabled": false},
                                                         "Off/Probe": {"count": 2}}},
    {"id": 2, "prefab": "Pair", "name": "Woken", "set": {"Off/Probe": {"enabled": true}}}
  ]})");
  register_core_test_types();
  World w(d.settings());
  ASSERT_TRUE(w.load_scene_now("Pairs")) << log().lines().back();
  EXPECT_FALSE(w.find("Quiet")->get<Probe>()->enabled());
  // Quiet sets only count on this Probe. Being named in a "set" does not switch a component on.
  EXPECT_FALSE(w.find("Quiet")->find_child("Off")->get<Probe>()->enabled());
  EXPECT_EQ(w.find("Quiet")->find_child("Off")->get<Probe>()->count, 2);
  EXPECT_TRUE(w.find("Woken")->get<Probe>()->enabled());
  EXPECT_TRUE(w.find("Woken")->find_child("Off")->get<Probe>()->enabled());
}

TEST(Cloning, APrefabNamedAsATemplateIsCheckedWhenTheSceneLoads) {
  DataDir d;
  d.write("prefabs/Bullet.json", R"({"objects": [
    {"id": 1, "name": "Bullet", "components": [{"type": "Body", "mass": 0.1}]}]})");
  d.write("prefabs/Heavy.json", R"({"objects": [
    {"id": 1, "name": "Heavy", "components": [{"type": "Body", "mass": 0}]}]})");
  register_core_test_types();
  World w(d.settings());
  log().clear();
  ASSERT_TRUE(w.load_scene_text(R"({"objects": [
    {"id": 1, "name": "Gun", "components": [{"type": "Probe", "spawn": "Bullet"}]}]})",
                                "gun.json", "Gun"))
      << log().lines().back();
  EXPECT_NE(w.instantiate(w.find("Gun")->get<Probe>()->spawn), nullptr);

  // The bad prefab is found at load, not when the first clone is made.
  EXPECT_FALSE(w.load_scene_text(R"({"objects": [
    {"id": 1, "name": "Crane", "components": [{"type": "Probe", "spawn": "Heavy"}]}]})",
                                 "crane.json", "Crane"));
  // The line runs from the outside in: the scene file, its object and field, then the prefab file
  // with its own object and field. The bad value sits in Heavy.json but is reached through Crane.
  EXPECT_EQ(log().lines().back(),
            "crane.json: object 'Crane' (id 1): Probe.spawn: " +
                (d.root / "prefabs" / "Heavy.json").string() +
                ": object 'Heavy' (id 1): Body.mass must be above 0; it is 0.");
  EXPECT_EQ(w.scene_name(), "Gun");
}

TEST(SceneLoading, RequestedLoadsApplyAfterTheFrame) {
  DataDir d;
  d.write(
      "scenes/One.json",
      R"({"objects": [{"id": 1, "name": "First", "components": [{"type": "Probe", "label": "one"}]}]})");
  d.write(
      "scenes/Two.json",
      R"({"objects": [{"id": 1, "name": "Second", "components": [{"type": "Probe", "label": "two"}]}]})");
  register_core_test_types();
  World w(d.settings());
  ASSERT_TRUE(w.load_scene_now("One"));
  static int survives = 0;  // process-wide statics are all that crosses a scene load
  survives = 42;
  trace().clear();
  w.request_scene("Two");
  EXPECT_NE(w.find("First"), nullptr);  // nothing happens during the frame
  w.step_frame();
  EXPECT_EQ(w.scene_name(), "Two");
  EXPECT_EQ(w.find("First"), nullptr);
  EXPECT_NE(w.find("Second"), nullptr);
  EXPECT_EQ(survives, 42);
  // The old scene gets its whole frame before it is disabled and removed, and only then is the new
  // one created. Two has not had a frame of its own yet, so there is no two.first.
  EXPECT_EQ(trace(), (Trace{"one.first", "one.frame", "one.after", "one.disable", "one.remove",
                            "two.create", "two.enable"}));

  // A scene without a file: one line, and the current scene goes on.
  log().clear();
  w.request_scene("Nivel99");
  w.step_frame();
  EXPECT_EQ(w.scene_name(), "Two");
  EXPECT_NE(w.find("Second"), nullptr);
  ASSERT_EQ(log().lines().size(), 1u);
  EXPECT_TRUE(log().lines()[0].starts_with("Scene 'Nivel99' not found: ")) << log().lines()[0];

  // Names that would leave the data folder are refused.
  log().clear();
  // The path would lead back to the One.json that exists, so the refusal comes from the form of
  // the name and not from a missing file.
  EXPECT_FALSE(w.load_scene_now("../scenes/One"));
  EXPECT_TRUE(log().lines()[0].starts_with("Scene name '../scenes/One' is not a valid scene name"));
}

TEST(SceneLoading, TheSameSceneRunTwiceGivesTheSameLog) {
  std::vector<std::string> runs[2];
  // Each pass builds its own World but the log is shared, so it is cleared at the start and copied
  // out before the next pass wipes it.
  for (auto& run : runs) {
    log().clear();
    WorldSettings s;
    s.data_root = GEMFALL_DATA_DIR;
    World w(s);
    ASSERT_TRUE(w.load_scene_now("Demo"));
    w.run_seconds(5);
    run.assign(log().lines().begin(), log().lines().end());
  }
  // Two empty logs would compare equal, so the run must have logged something. The last check
  // shows that the countdown ended within the 5 seconds.
  EXPECT_FALSE(runs[0].empty());
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_NE(std::find(runs[0].begin(), runs[0].end(), "Root: countdown finished"), runs[0].end());
}

TEST(SceneLoading, EveryShippedSceneChecks) {
  register_core_test_types();
  WorldSettings s;
  s.data_root = GEMFALL_DATA_DIR;
  World w(s);
  // Takes the entries directly in scenes, not those in folders below it. The iterator throws if
  // the folder is missing, so a wrong data path fails the test instead of passing with nothing
  // checked.
  for (const auto& e : fs::directory_iterator(fs::path(GEMFALL_DATA_DIR) / "scenes")) {
    std::string error;
    EXPECT_TRUE(SceneBuilder::check_scene_file(w, e.path().string(), &error)) << error;
  }
  EXPECT_EQ(w.object_count(), 0u);  // checking keeps nothing
}

}  // namespace
}  // namespace gf::test
