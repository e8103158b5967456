// Animators end to end: controllers from inline JSON and data/animators, a scene, a few frames,
// and what the game sees: states, tags, parameters, keyed objects and fields, event calls.
#include "engine/anim/animator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/controller.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace gf {

// Readable names in failures.
[[maybe_unused]] static void PrintTo(const Name& n, std::ostream* os) {
  *os << '"' << n.text() << '"';
}

namespace {

// Fields an animation can key, and operations events can call; calls go into `calls`.
class AnimProbe : public Component {
 public:
  // Float, color and vector fields blend between keys unless the track asks for "step"; the clip
  // tests read them back at in-between times, so a wrong blend shows up as a wrong number.
  float level = 0;
  // Int and bool fields only step. The loader turns down a "linear" track on this one, and a key
  // value of 1.5 as well.
  int frame = 0;
  bool lit = false;
  Color tint;
  Vec2 offset;
  // Prefixes each recorded call, so two probes on one object can be told apart. String fields
  // cannot be keyed, and the loader's error table relies on this one to prove it.
  std::string label = "probe";
  // One list shared by all probes, so its order is the delivery order across objects and
  // components. It lives as long as the process, not the world, which is why the fixture and
  // several tests clear it before they compare.
  static std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
  }

  // These strings are what scene JSON, clip tracks and clip events refer to. A renamed entry
  // breaks the inline controllers and the error texts expected further down, even though the C++
  // still compiles.
  static void describe(TypeBuilder<AnimProbe>& t) {
    t.field<&AnimProbe::level>("level")
        .field<&AnimProbe::frame>("frame")
        .field<&AnimProbe::lit>("lit")
        .field<&AnimProbe::tint>("tint")
        .field<&AnimProbe::offset>("offset")
        .field<&AnimProbe::label>("label")
        .op<&AnimProbe::Ping>("Ping")
        .op<&AnimProbe::Count>("Count")
        .op<&AnimProbe::Say>("Say")
        .op<&AnimProbe::StopAnimator>("StopAnimator")
        .op<&AnimProbe::GoTo>("GoTo");
  }
  // Records label, call and frame number: Count(3) on probe "a" in the second frame becomes
  // "a.Count(3)@2". The frame number lets a test check when an event fired as well as that it
  // fired.
  void note(const std::string& s) {
    calls().push_back(label + "." + s + "@" + std::to_string(world().frame_count()));
  }
  void Ping() { note("Ping"); }
  void Count(int n) { note("Count(" + std::to_string(n) + ")"); }
  void Say(std::string_view s) { note("Say(" + std::string(s) + ")"); }
  // Runs as a clip event, so it disables the animator while that animator is still working through
  // the events of the same step.
  void StopAnimator() {
    note("StopAnimator");
    object().get<Animator>()->set_enabled(false);
  }
  // Also runs as a clip event: the state changes under the step that is delivering it, and what is
  // left of the old state's events must then be dropped.
  void GoTo(std::string_view state) {
    note("GoTo");
    object().get<Animator>()->play(Name::intern(state));
  }
};

// Answers some of the events of kEvents, one of them under a near name; AnimSilent none.
class AnimPing : public Component {
 public:
  // "Counts" is one letter away from the "Count" that kEvents calls. It must not answer that
  // event, but it must turn up as the suggestion in the load error.
  static void describe(TypeBuilder<AnimPing>& t) {
    t.op<&AnimPing::Ping>("Ping").op<&AnimPing::Counts>("Counts");
  }
  void Ping() {}
  void Counts(int) {}
};
class AnimSilent : public Component {};

// The registry outlives a single test and each test gets here again, so a type is added only if
// its name is not there yet. This has to run before a scene or controller that mentions these
// types is parsed.
void register_probe() {
  if (!registry().find("AnimProbe")) registry().add<AnimProbe>("AnimProbe");
  if (!registry().find("AnimPing")) registry().add<AnimPing>("AnimPing");
  if (!registry().find("AnimSilent")) registry().add<AnimSilent>("AnimSilent");
}

// Controllers that were not added as text are looked up as animators/<name>.json under this root.
WorldSettings data_settings() {
  WorldSettings s;
  s.data_root = GEMFALL_DATA_DIR;
  return s;
}

// Each test gets a fresh world and animation system, but the log, the registry and the probe's
// call list are shared by the whole process. The constructor empties the log and the call list so
// that exact counts hold whatever ran before.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : world_(data_settings()), animation_(world_) {
    register_probe();
    log().clear();
    AnimProbe::calls().clear();
  }

  // Makes inline JSON available under a name; call it before loading a scene that uses the name,
  // because loading refuses an animator whose controller cannot be found. The ASSERT leaves only
  // this helper, so the test body goes on after a failure.
  void controller(std::string_view name, std::string_view json) {
    ASSERT_TRUE(animation_.add_controller_text(name, json))
        << (log().lines().empty() ? "" : log().lines().back());
  }
  // One object "A" with an animator playing `controller_name` and a probe, plus children.
  Animator& scene(std::string_view controller_name, std::string_view children = "") {
    // The name is pasted into the JSON unescaped, so it must be free of quotes. The animator's
    // object has id 1, which is the "parent" that extra objects have to give.
    std::string json = R"({"objects": [{"id": 1, "name": "A", "components": [
        {"type": "Animator", "controller": ")" +
                       std::string(controller_name) +
                       R"("}, {"type": "AnimProbe", "label": "a"}]})";
    // `children` is one or more complete object literals separated by commas; the comma that joins
    // them to "A" is added here.
    if (!children.empty()) json += ", " + std::string(children);
    json += "]}";
    // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(world_.load_scene_text(json, "test", "T"))
        << (log().lines().empty() ? "" : log().lines().back());
    Object* a = world_.find("A");
    return *a->get<Animator>();
  }
  // Dereferences the result at once, so use it only for objects that the loaded scene is known to
  // contain.
  Object& obj(std::string_view name) { return *world_.find(name); }

  // Declared before `animation_`, which is built from it: members are constructed in this order
  // and destroyed in reverse, so the world outlives the system that refers to it.
  World world_;
  AnimationSystem animation_;
};

// No "default" is given, so the first state, Closed, is the starting one. Only Opening has a clip,
// and it leaves by exit time alone. Wide to Fast needs Kick and Open together, so a Kick set
// earlier has to wait until Wide is reached.
constexpr std::string_view kDoor = R"({
  "parameters": [{"name": "Open", "type": "bool"}, {"name": "Speed", "type": "float"},
                 {"name": "Kick", "type": "trigger"}],
  "states": [
    {"name": "Closed", "tag": "Idle"},
    {"name": "Opening", "clip": {"length": 0.5}},
    {"name": "Wide"},
    {"name": "Fast", "tag": "Attack"}
  ],
  "transitions": [
    {"from": "Closed", "to": "Opening", "conditions": [{"param": "Open", "is": true}]},
    {"from": "Opening", "to": "Wide", "exit_time": true},
    {"from": "Wide", "to": "Closed", "conditions": [{"param": "Open", "is": false}]},
    {"from": "Closed", "to": "Fast", "conditions": [{"param": "Speed", "above": 2}]},
    {"from": "Fast", "to": "Closed", "conditions": [{"param": "Speed", "below": 1}]},
    {"from": "Wide", "to": "Fast", "conditions": [{"param": "Kick"}, {"param": "Open", "is": true}]}
  ]
})";

TEST_F(AnimatorTest, TransitionsFollowBoolsFloatsAndTheEndOfTheClip) {
  controller("Door", kDoor);
  Animator& a = scene("Door");
  world_.run_frames(1);
  EXPECT_EQ(a.state_name(), Name("Closed"));

  // A parameter set during the frame switches the state in that frame's animator step.
  a.set_bool("Open", true);
  // The frame that enters a state does not also advance it, hence the time of 0 just below.
  world_.step_frame();
  EXPECT_EQ(a.state_name(), Name("Opening"));
  EXPECT_FLOAT_EQ(a.normalized_time(), 0.f);
  // A default frame is 1/60 s, so 29 frames make 29/60 s, which is 29/30 of the 0.5 s clip and one
  // frame short of its end.
  world_.run_frames(29);
  EXPECT_EQ(a.state_name(), Name("Opening"));
  EXPECT_NEAR(a.normalized_time(), 29.f / 30.f, 1e-5);
  world_.step_frame();  // 0.5 s after entering: the clip's end
  EXPECT_EQ(a.state_name(), Name("Wide"));

  a.set_bool("Open", false);
  world_.step_frame();
  EXPECT_EQ(a.state_name(), Name("Closed"));

  // Float conditions are strict: 2 is not above 2, 1 is not below 1.
  const std::vector<std::pair<float, const char*>> speeds = {
      {2.f, "Closed"}, {2.5f, "Fast"}, {1.f, "Fast"}, {0.5f, "Closed"}};
  // The state carries over from row to row, so the order matters: 2 leaves it in Closed, 2.5 moves
  // it to Fast, 1 keeps it in Fast, and 0.5 brings it back to Closed.
  for (const auto& [speed, expected] : speeds) {
    a.set_float("Speed", speed);
    world_.step_frame();
    EXPECT_EQ(a.state_name().text(), expected) << "Speed " << speed;
    EXPECT_FLOAT_EQ(a.get_float("Speed"), speed);
  }
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionConsumesIt) {
  controller("Door", kDoor);
  Animator& a = scene("Door");
  world_.run_frames(1);

  // Closed has no transition on Kick: the trigger waits through several states.
  a.set_trigger("Kick");
  a.set_bool("Open", true);
  // The first of these frames enters Opening and the other nine advance it, well short of the 30
  // frames its clip takes.
  world_.run_frames(10);
  EXPECT_EQ(a.state_name(), Name("Opening"));
  // get_bool also reads triggers, which makes a pending one visible without consuming it.
  EXPECT_TRUE(a.get_bool("Kick"));
  // 9 + 21 = 30 frames since Opening was entered, exactly 0.5 s. A single step takes one
  // transition here: reaching Wide does not go straight on to Fast.
  world_.run_frames(21);  // Wide at the clip's end; Kick + Open fire on the next frame
  EXPECT_EQ(a.state_name(), Name("Wide"));
  EXPECT_TRUE(a.get_bool("Kick"));
  world_.step_frame();
  EXPECT_EQ(a.state_name(), Name("Fast"));
  EXPECT_FALSE(a.get_bool("Kick"));

  // Reset by hand, it never fires.
  a.set_float("Speed", 0);
  a.set_trigger("Kick");
  a.reset_trigger("Kick");
  // One frame to Closed, one to Opening and 30 for the clip come to 32, so the last frames are
  // spent in Wide with Open true. Only the missing Kick keeps it from going to Fast.
  world_.run_frames(40);
  EXPECT_EQ(a.state_name(), Name("Wide"));
  EXPECT_FALSE(a.get_bool("Kick"));
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndDoNotRestartTheirTarget) {
  // Only the transition to Hurt has "to_self"; the one to Dead does not. The test compares what a
  // repeated trigger does in the two cases.
  controller("Hit", R"({
    "parameters": [{"name": "Hit", "type": "trigger"}, {"name": "Die", "type": "trigger"},
                   {"name": "Go", "type": "bool"}],
    "states": [{"name": "Idle"}, {"name": "Walk"}, {"name": "Hurt", "clip": {"length": 0.5}},
               {"name": "Dead"}],
    "transitions": [
      {"from": "any", "to": "Dead", "conditions": [{"param": "Die"}]},
      {"from": "any", "to": "Hurt", "conditions": [{"param": "Hit"}], "to_self": true},
      {"from": "Idle", "to": "Walk", "conditions": [{"param": "Go", "is": true}]},
      {"from": "Hurt", "to": "Idle", "exit_time": true}]
  })");
  Animator& a = scene("Hit");
  world_.run_frames(1);
  // Both Idle -> Walk and any -> Hurt are now possible in the same step. The "any" entry wins
  // although Go is true as well.
  a.set_bool("Go", true);
  a.set_trigger("Hit");
  world_.step_frame();
  EXPECT_EQ(a.state_name(), Name("Hurt"));  // "any" wins over Idle -> Walk
  // Ten of Hurt's 30 frames, so the clip is under way but not over. The time of 0 after the next
  // trigger can then only come from a restart.
  world_.run_frames(10);
  a.set_trigger("Hit");  // to_self: restarts Hurt
  world_.step_frame();
  EXPECT_EQ(a.state_name(), Name("Hurt"));
  EXPECT_FLOAT_EQ(a.normalized_time(), 0.f);
  EXPECT_FALSE(a.get_bool("Hit"));

  a.set_trigger("Die");
  world_.step_frame();
  EXPECT_EQ(a.state_name(), Name("Dead"));
  world_.run_frames(3);
  a.set_trigger("Die");  // Dead does not restart Dead, and the trigger is used up
  world_.step_frame();
  EXPECT_EQ(a.state_name(), Name("Dead"));
  // Three frames plus the one that used up the trigger make 4/60 s since Dead was entered; a
  // restart would have given 0. Dead has no clip, and its normalized time here equals the seconds
  // spent in it.
  EXPECT_NEAR(a.normalized_time(), 4.f / 60.f, 1e-5);
  EXPECT_FALSE(a.get_bool("Die"));
}

TEST_F(AnimatorTest, TagsAreReadOnLayerZeroAndPlayJumpsToAState) {
  // "Swing" is both a trigger and a state. Conditions look among parameters while "to" and play()
  // look among states, so the two do not clash. Aura names no default and starts in its first
  // state, Dim.
  controller("Layers", R"({
    "parameters": [{"name": "Swing", "type": "trigger"}, {"name": "Glow", "type": "bool"}],
    "layers": [
      {"name": "Body", "default": "Stand",
       "states": [{"name": "Stand", "tag": "Idle"}, {"name": "Swing", "tag": "Attack",
                   "clip": {"length": 0.2}}],
       "transitions": [{"from": "Stand", "to": "Swing", "conditions": [{"param": "Swing"}]},
                       {"from": "Swing", "to": "Stand", "exit_time": true}]},
      {"name": "Aura",
       "states": [{"name": "Dim", "tag": "Quiet"}, {"name": "Bright", "tag": "Attack"}],
       "transitions": [{"from": "Dim", "to": "Bright", "conditions": [{"param": "Glow", "is": true}]}]}]
  })");
  Animator& a = scene("Layers");
  EXPECT_EQ(a.layer_count(), 2);
  // Readable before the first update: the default states.
  EXPECT_TRUE(a.has_tag("Idle"));
  EXPECT_EQ(a.state_tag(1), Name("Quiet"));

  a.set_bool("Glow", true);
  world_.step_frame();
  EXPECT_TRUE(a.has_tag("Idle"));  // layer 1's "Attack" is not layer 0's tag
  EXPECT_FALSE(a.has_tag("Attack"));
  // The layer argument defaults to 0, so a tag on another layer is found only when that layer is
  // asked for.
  EXPECT_TRUE(a.has_tag("Attack", 1));

  a.set_trigger("Swing");
  world_.step_frame();
  EXPECT_TRUE(a.has_tag("Attack"));
  // 12 frames are 0.2 s, the full length of Swing's clip, so the exit-time transition has just
  // returned to Stand.
  world_.run_frames(12);
  EXPECT_TRUE(a.has_tag("Idle"));

  EXPECT_TRUE(a.play("Swing"));
  EXPECT_TRUE(a.has_tag("Attack"));  // at once
  // An unknown state and a layer out of range both return false and leave the current state alone,
  // as the last check of the test confirms.
  EXPECT_FALSE(a.play("Nowhere"));
  EXPECT_FALSE(a.play("Swing", 5));
  // An empty name matches no tag, so a caller holding an unset Name does not get a hit by
  // accident.
  EXPECT_FALSE(a.has_tag(Name()));
  EXPECT_TRUE(a.has_tag("Attack"));
}

TEST_F(AnimatorTest, ClipsKeyChildrenTransformsAndComponentFields) {
  // One track for each kind of target and value. An empty "path" is the animator's own object and
  // "Lamp/Bulb" is a path below it. Position, rotation, level and tint blend; active, frame and
  // lit step by their kind; scale and offset step because the track says so.
  controller("Keys", R"({
    "states": [{"name": "Show", "clip": {"length": 1, "tracks": [
      {"path": "Lamp", "property": "active", "keys": [[0, false], [0.5, true]]},
      {"path": "Lamp/Bulb", "property": "position", "keys": [[0, [0, 0]], [1, [2, -4]]]},
      {"path": "Lamp/Bulb", "property": "scale", "interpolation": "step",
       "keys": [[0, [1, 1]], [0.5, [-1, 2]]]},
      {"path": "Lamp", "property": "rotation", "keys": [[0, 0], [1, 90]]},
      {"path": "", "component": "AnimProbe", "field": "level", "keys": [[0, 1], [1, 0]]},
      {"path": "", "component": "AnimProbe", "field": "frame", "keys": [[0, 0], [0.25, 1], [0.75, 2]]},
      {"path": "", "component": "AnimProbe", "field": "lit", "keys": [[0, false], [0.5, true]]},
      {"path": "", "component": "AnimProbe", "field": "tint",
       "keys": [[0, "#ff0000"], [1, [0, 0, 1, 0]]]},
      {"path": "Lamp/Bulb", "component": "AnimProbe", "field": "offset",
       "interpolation": "step", "keys": [[0, [0, 0]], [0.5, [3, 3]]]}]}}]
  })");
  Animator& a = scene("Keys", R"({"id": 2, "name": "Lamp", "parent": 1},
      {"id": 3, "name": "Bulb", "parent": 2, "components": [{"type": "AnimProbe"}]})");
  Object& lamp = *obj("A").find_child("Lamp");
  Object& bulb = *obj("A").find_child("Lamp/Bulb");
  // References into the live components, so the checks below read what each step has just written
  // without looking the objects up again.
  const AnimProbe& own = *obj("A").get<AnimProbe>();
  const AnimProbe& far = *bulb.get<AnimProbe>();

  // The 0.1 s of this step is not added to the clip: the state is entered at 0, and the next step
  // of 0.25 s lands on 0.25 exactly.
  world_.step_frame(0.1);  // entering: the pose at 0
  EXPECT_FALSE(lamp.active_self());
  EXPECT_EQ(bulb.local_position(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(own.level, 1.f);
  EXPECT_EQ(own.tint, (Color{1, 0, 0, 1}));

  // A quarter of the way: level goes 1 -> 0 and reads 0.75, rotation goes 0 -> 90 and reads 22.5.
  // The key of `frame` at 0.25 counts as soon as its time is reached, so the value is already 1.
  world_.step_frame(0.25);  // 0.25 s
  EXPECT_FALSE(lamp.active_self());
  EXPECT_EQ(own.frame, 1);
  EXPECT_FLOAT_EQ(own.level, 0.75f);
  EXPECT_FLOAT_EQ(lamp.local_rotation(), 22.5f);

  // Halfway, position is half of (2, -4). Scale jumps straight from (1, 1) to (-1, 2), since
  // blending would have passed through (0, 1.5). "#ff0000" carries no alpha and counts as opaque,
  // so alpha runs 1 -> 0 and reads 0.5.
  world_.step_frame(0.25);  // 0.5 s
  EXPECT_TRUE(lamp.active_self());
  EXPECT_TRUE(own.lit);
  EXPECT_EQ(bulb.local_scale(), Vec2(-1, 2));
  EXPECT_EQ(far.offset, Vec2(3, 3));
  EXPECT_EQ(bulb.local_position(), Vec2(1, -2));
  EXPECT_FLOAT_EQ(own.tint.r, 0.5f);
  EXPECT_FLOAT_EQ(own.tint.a, 0.5f);

  world_.step_frame(1.0);  // past the end: the last keys hold
  EXPECT_EQ(own.frame, 2);
  EXPECT_FLOAT_EQ(own.level, 0.f);
  EXPECT_EQ(bulb.local_position(), Vec2(2, -4));
  EXPECT_EQ(own.tint, (Color{0, 0, 1, 0}));
  // The clip does not loop and its pose stays at the end, but the time goes on counting: 1.5 s
  // over a length of 1 s. Code that waits for the end should test for 1 or more, not for exactly
  // 1.
  EXPECT_FLOAT_EQ(a.normalized_time(), 1.5f);
}

TEST_F(AnimatorTest, MissingTargetsAreLoggedOnceAndSkipped) {
  // The first track has no such child, the second has the child but not the component, and the
  // third is sound. The third must still be applied after the other two are skipped.
  controller("Lost", R"({"states": [{"name": "S", "clip": {"length": 1, "loop": true, "tracks": [
      {"path": "Ghost", "property": "active", "keys": [[0, true]]},
      {"path": "Child", "component": "AnimProbe", "field": "level", "keys": [[0, 5]]},
      {"path": "", "component": "AnimProbe", "field": "level", "keys": [[0, 7]]}]}}]})");
  Animator& a = scene("Lost", R"({"id": 2, "name": "Child", "parent": 1})");
  // play() enters S again on each round, so the missing targets come up three times while the log
  // below may hold one line for each.
  for (int i = 0; i < 3; ++i) {  // each entry looks for the targets again
    a.play("S");
    world_.step_frame();
  }
  EXPECT_FLOAT_EQ(obj("A").get<AnimProbe>()->level, 7.f);
  EXPECT_EQ(log().count("Animator 'Lost' on 'A': clip 'S' keys 'Ghost', which is not a child of "
                        "the object"),
            1u);
  EXPECT_EQ(log().count("Animator 'Lost' on 'A': clip 'S' keys AnimProbe.level on 'Child', "
                        "which has no AnimProbe"),
            1u);
}

// Loop's last event lies exactly on its length, where one round ends and the next begins, next to
// the event at 0. Once passes a string to Count, which takes an int: loading checks that the
// operation's name is answered, so this passes there and matters only at delivery.
constexpr std::string_view kEvents = R"({
  "parameters": [{"name": "Leave", "type": "bool"}],
  "states": [
    {"name": "Loop", "clip": {"length": 0.5, "loop": true, "events": [
      {"time": 0, "call": "Ping"}, {"time": 0.25, "call": "Count", "arg": 3},
      {"time": 0.5, "call": "Say", "arg": "end"}]}},
    {"name": "Once", "clip": {"length": 1, "events": [
      {"time": 0.2, "call": "Count", "arg": "wrong kind"}, {"time": 0.5, "call": "Ping"}]}}],
  "transitions": [
    {"from": "Loop", "to": "Once", "conditions": [{"param": "Leave", "is": true}]},
    {"from": "Once", "to": "Loop", "conditions": [{"param": "Leave", "is": false}]}]
})";

TEST_F(AnimatorTest, EventsCallOperationsByNameAtTheirTimeOncePerRound) {
  controller("Events", kEvents);
  // Two receivers on the animator's object: events are named messages to it.
  ASSERT_TRUE(world_.load_scene_text(R"({"objects": [{"id": 1, "name": "A", "components": [
      {"type": "Animator", "controller": "Events"}, {"type": "AnimProbe", "label": "a"},
      {"type": "AnimProbe", "label": "b"}]}]})",
                                     "test", "T"));
  Animator& a = *obj("A").get<Animator>();
  auto& calls = AnimProbe::calls();

  // Entering a state fires its events at time 0 in that same step, and they reach the receivers in
  // component order, "a" before "b".
  world_.step_frame(0.1);  // frame 1: entered at 0
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Ping@1", "b.Ping@1"}));
  calls.clear();
  // An event fires in the step that reaches its time, and the following step does not fire it
  // again, although it starts from that very time.
  world_.step_frame(0.25);  // 0.25
  world_.step_frame(0.25);  // 0.5: the end of round one is the start of round two
  // At the wrap, the event at 0.5 that closes round one comes before the event at 0 that opens
  // round two.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Count(3)@2", "b.Count(3)@2", "a.Say(end)@3",
                                             "b.Say(end)@3", "a.Ping@3", "b.Ping@3"}));
  calls.clear();
  // A long frame goes round twice: every event twice, in time order.
  world_.step_frame(1.0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Count(3)@4"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Ping@4"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Say(end)@4"), 2);
  calls.clear();

  // Leaving before an event's time: it never fires. A string for an int operation is not
  // delivered (the named-message rules).
  a.set_bool("Leave", true);
  world_.step_frame(0.1);  // into Once
  world_.step_frame(0.2);  // its event at 0.2 (a string for Count)
  a.set_bool("Leave", false);
  // Entering Loop again is a fresh start at 0, so its Ping fires in frame 7. Together with the
  // undelivered Count, that leaves these two calls as the complete list.
  world_.step_frame(0.1);  // back to Loop at 0.3, before Once's event at 0.5
  EXPECT_EQ(a.state_name(), Name("Loop"));
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Ping@7", "b.Ping@7"}));
}

TEST_F(AnimatorTest, AnEventThatSwitchesTheAnimatorOffOrAwayStopsTheRest) {
  // S has events both at the same time as the stopping one and after it, and a single long step
  // covers them all. In T the same-time Ping follows GoTo in list order.
  controller("Stops", R"({"states": [
      {"name": "S", "clip": {"length": 1, "events": [
        {"time": 0.1, "call": "StopAnimator"}, {"time": 0.1, "call": "Ping"},
        {"time": 0.2, "call": "Ping"}]}},
      {"name": "T", "clip": {"length": 1, "events": [
        {"time": 0.1, "call": "GoTo", "arg": "U"}, {"time": 0.1, "call": "Ping"}]}},
      {"name": "U", "tag": "There"}]})");
  Animator& a = scene("Stops");
  world_.step_frame(0.05);
  // This step crosses 0.1 and 0.2 together. StopAnimator is delivered first, and both Pings behind
  // it are dropped though their times have been passed.
  world_.step_frame(0.5);
  EXPECT_EQ(AnimProbe::calls(), (std::vector<std::string>{"a.StopAnimator@2"}));
  EXPECT_FALSE(a.enabled());

  AnimProbe::calls().clear();
  a.set_enabled(true);
  a.play("T");
  // A step too short to reach the events at 0.1. The long step after it is frame 4, where GoTo
  // moves to U and T's Ping is dropped.
  world_.step_frame(0.05);
  world_.step_frame(0.5);
  EXPECT_EQ(AnimProbe::calls(), (std::vector<std::string>{"a.GoTo@4"}));
  // U is the only state with this tag, so the check proves that the jump made from inside the
  // event was kept when the step finished.
  EXPECT_TRUE(a.has_tag("There"));
}

TEST_F(AnimatorTest, ASwitchedOffAnimatorFreezesAndGoesOnWhereItStopped) {
  // The track has no "path", which means the animator's own object. The level ramps 0 -> 1 over
  // one second and therefore shows the clip time directly.
  controller("Freeze", R"({
    "parameters": [{"name": "Go", "type": "bool"}],
    "states": [
      {"name": "Play", "clip": {"length": 1, "loop": true,
        "tracks": [{"component": "AnimProbe", "field": "level", "keys": [[0, 0], [1, 1]]}],
        "events": [{"time": 0.5, "call": "Ping"}]}},
      {"name": "Next"}],
    "transitions": [{"from": "Play", "to": "Next", "conditions": [{"param": "Go", "is": true}]}]
  })");
  enum class How { Component, Object, Parent, TimeScale };
  for (How how : {How::Component, How::Object, How::Parent, How::TimeScale}) {
    SCOPED_TRACE(int(how));
    AnimProbe::calls().clear();
    // Loaded anew for each way of switching off, because the round before ended in Next with Go
    // set.
    ASSERT_TRUE(world_.load_scene_text(R"({"objects": [{"id": 1, "name": "Holder"},
        {"id": 2, "name": "A", "parent": 1, "components": [
        {"type": "Animator", "controller": "Freeze"}, {"type": "AnimProbe", "label": "a"}]}]})",
                                       "test", "T"));
    Animator& a = *obj("A").get<Animator>();
    const AnimProbe& p = *obj("A").get<AnimProbe>();
    Object& holder = obj("Holder");
    Object& self = obj("A");
    world_.step_frame(0.1);
    world_.step_frame(0.25);
    ASSERT_FLOAT_EQ(p.level, 0.25f);

    // Four ways to stop the same animator. Under Parent the animator's own object stays switched
    // on and only its holder is off; under TimeScale nothing is switched off and time stands still
    // instead.
    auto set_on = [&](bool on) {
      switch (how) {
        case How::Component:
          a.set_enabled(on);
          break;
        case How::Object:
          self.set_active(on);
          break;
        case How::Parent:
          holder.set_active(on);
          break;
        case How::TimeScale:
          world_.set_time_scale(on ? 1 : 0);
          break;
      }
    };
    set_on(false);
    a.set_bool("Go", true);  // parameters still take values
    // 1.25 s of frame time that must not count. Go is already true, so the state check also proves
    // that transitions are not taken while stopped.
    for (int i = 0; i < 5; ++i)
      world_.step_frame(0.25);
    EXPECT_EQ(a.state_name(), Name("Play"));
    EXPECT_FLOAT_EQ(a.normalized_time(), 0.25f);
    EXPECT_FLOAT_EQ(p.level, 0.25f);
    EXPECT_TRUE(AnimProbe::calls().empty());
    EXPECT_TRUE(a.get_bool("Go"));

    set_on(true);
    world_.step_frame(0.25);  // goes on from 0.25: the event at 0.5 fires, then Go switches
    // The event comes before the transition within a step: time goes 0.25 -> 0.5 and fires Ping,
    // and only then does Go leave Play. With the order reversed the call would be lost.
    EXPECT_EQ(AnimProbe::calls().size(), 1u);
    EXPECT_EQ(a.state_name(), Name("Next"));
    world_.set_time_scale(1);
  }
}

// A restart is the way back: first state, initial parameters, cleared triggers, the first pose
// and the time-0 events on the next update; an event of the state left behind never fires.
TEST_F(AnimatorTest, ARestartBeginsAgainFromTheStartingStateWithFreshParameters) {
  controller("Restart", R"({
    "parameters": [{"name": "Go", "type": "bool"}, {"name": "Die", "type": "trigger"},
                   {"name": "Speed", "type": "float", "default": 2}],
    "default": "Walk",
    "states": [
      {"name": "Walk", "clip": {"length": 1, "loop": true,
        "tracks": [{"component": "AnimProbe", "field": "level", "keys": [[0, 0], [1, 1]]}],
        "events": [{"time": 0, "call": "Ping"}]}},
      {"name": "Dead", "clip": {"length": 1,
        "tracks": [{"component": "AnimProbe", "field": "level", "keys": [[0, 5]]}],
        "events": [{"time": 0.6, "call": "Ping"}]}}],
    "transitions": [{"from": "any", "to": "Dead", "conditions": [{"param": "Die"}]}]
  })");
  // An empty start_state falls back to the controller's "default", Walk; "Dead" overrides it.
  // restart() must return to whichever applies to this animator.
  for (const char* start : {"", "Dead"}) {
    SCOPED_TRACE(start);
    AnimProbe::calls().clear();
    ASSERT_TRUE(world_.load_scene_text(std::string(R"({"objects": [{"id": 1, "name": "A",
        "components": [{"type": "Animator", "controller": "Restart", "start_state": ")") +
                                           start + R"("}, {"type": "AnimProbe", "label": "a"}]}]})",
                                       "test", "T"));
    Animator& a = *obj("A").get<Animator>();
    const AnimProbe& p = *obj("A").get<AnimProbe>();
    world_.step_frame(0.1);
    a.set_trigger("Die");
    a.set_bool("Go", true);
    a.set_float("Speed", 7);
    // From Walk this enters Dead. When already in Dead the trigger is used up without a restart,
    // because the "any" transition has no "to_self".
    world_.step_frame(0.1);
    world_.step_frame(0.3);
    ASSERT_EQ(a.state_name(), Name("Dead"));
    AnimProbe::calls().clear();
    a.set_trigger("Die");  // pending, and cleared by the restart
    a.set_enabled(false);
    // Called while the animator is disabled, and the state and parameters read below are already
    // fresh. Only the pose and events wait for the next update.
    a.restart();
    EXPECT_EQ(a.state_name(), Name::intern(*start ? "Dead" : "Walk"));
    EXPECT_FALSE(a.get_bool("Go"));
    EXPECT_FALSE(a.get_bool("Die"));
    // Back to the controller's "default" of 2, not to 0.
    EXPECT_EQ(a.get_float("Speed"), 2.f);
    a.set_enabled(true);
    // When started in Dead, the clip had reached 0.4 s before the restart. Had that time been
    // kept, this step would arrive at 0.65 and fire the event at 0.6.
    world_.step_frame(0.25);
    if (*start) {
      EXPECT_EQ(p.level, 5.f);
      EXPECT_TRUE(AnimProbe::calls().empty()) << "the death's event starts over at 0.6";
    } else {
      EXPECT_EQ(AnimProbe::calls().size(), 1u) << "the time-0 event";
      EXPECT_FLOAT_EQ(p.level, 0.f);
      // Die was pending before the restart; had it survived, the "any" transition would have left
      // Walk by now.
      world_.step_frame(0.5);
      EXPECT_EQ(a.state_name(), Name("Walk"));
    }
  }
}

TEST_F(AnimatorTest, ParameterNamesOfAnotherKindOrUnknownChangeNothingAndAreLoggedOnce) {
  controller("Door", kDoor);
  Animator& a = scene("Door");
  for (int i = 0; i < 3; ++i) {
    a.set_bool("Nope", true);
    // Open exists but is a bool, so neither the float nor the trigger setter may touch it. Each
    // mismatch has its own message, and three rounds must leave one line of each.
    a.set_float("Open", 3);
    a.set_trigger("Open");
  }
  EXPECT_FALSE(a.get_bool("Open"));
  EXPECT_FALSE(a.get_bool("Nope"));
  EXPECT_EQ(log().count("Animator 'Door' on 'A': no parameter 'Nope'"), 1u);
  EXPECT_EQ(log().count("Animator 'Door' on 'A': 'Open' is not a float parameter"), 1u);
  EXPECT_EQ(log().count("Animator 'Door' on 'A': 'Open' is not a trigger parameter"), 1u);
  // Had a refused call set Open after all, the door would have left Closed in these frames.
  world_.run_frames(2);
  EXPECT_EQ(a.state_name(), Name("Closed"));
}

TEST_F(AnimatorTest, ABrokenOrMissingControllerOrAnUnansweredEventIsRefusedAtLoad) {
  controller("Events", kEvents);
  const std::string data = GEMFALL_DATA_DIR;
  struct Case {
    // Goes verbatim between the brackets of the object's "components" array, so a case can list
    // several components.
    const char* components;
    std::string line;
  };
  // The first three rows concern the controller's name, the last two its events. AnimSilent
  // answers nothing and fails at the event at 0; AnimPing answers Ping and fails at 0.25. Say is
  // unanswered in both, but loading reports just the first event without a receiver.
  const Case cases[] = {
      {R"({"type": "Animator", "controller": "NoSuchController"})",
       "test: object 'A' (id 1): Animator.controller: " + data +
           "/animators/NoSuchController.json: cannot read the file"},
      {R"({"type": "Animator", "controller": "../scenes/Demo"})",
       "test: object 'A' (id 1): Animator.controller: Animator controller name '../scenes/Demo' "
       "is not a valid name"},
      {R"({"type": "Animator"})",
       "test: object 'A' (id 1): Animator.controller: names no controller"},
      // Events are messages to the animator's own object: someone there must answer each.
      {R"({"type": "Animator", "controller": "Events"}, {"type": "AnimSilent"})",
       "test: object 'A' (id 1): Animator.controller: Events: clip \"Loop\": the event at 0 s "
       "calls 'Ping', which no component of 'A' answers"},
      {R"({"type": "Animator", "controller": "Events"}, {"type": "AnimPing"})",
       "test: object 'A' (id 1): Animator.controller: Events: clip \"Loop\": the event at 0.25 s "
       "calls 'Count', which no component of 'A' answers (did you mean 'Counts'?)"},
  };
  for (const Case& c : cases) {
    log().clear();
    EXPECT_FALSE(world_.load_scene_text(
        std::string(R"({"objects": [{"id": 1, "name": "A", "components": [)") + c.components +
            "]}]}",
        "test", "T"));
    // Compares the whole log, so a second, follow-on message for the same mistake fails the test
    // too.
    EXPECT_EQ(std::vector<std::string>(log().lines().begin(), log().lines().end()),
              std::vector<std::string>{c.line});
  }
  // Two animators naming the same missing file: one line.
  log().clear();
  // The return value is ignored on purpose: only the number of log lines matters here.
  world_.load_scene_text(R"({"objects": [
      {"id": 1, "name": "A", "components": [{"type": "Animator", "controller": "Bad"}]},
      {"id": 2, "name": "B", "components": [{"type": "Animator", "controller": "Bad"}]}]})",
                         "test", "T");
  EXPECT_EQ(log().lines().size(), 1u);
}

TEST_F(AnimatorTest, AnAnimatorBuiltByCodeWithAMissingControllerIsLoggedAndDoesNothing) {
  Object& o = world_.create_object("A");
  // Inactive while it is put together, so that the animator already has its controller name when
  // the object is switched on.
  o.set_active(false);
  Animator& a = o.add<Animator>();
  a.controller = "NoSuchController";
  o.set_active(true);
  EXPECT_FALSE(a.loaded());
  EXPECT_EQ(log().count(std::string(GEMFALL_DATA_DIR) +
                        "/animators/NoSuchController.json: cannot read the file"),
            1u);
  // Without a controller there are no parameters or states to work on, so setters must do nothing
  // and queries must give empty answers: false, an empty name, time 0.
  a.set_bool("Open", true);
  a.set_trigger("X");
  EXPECT_FALSE(a.play("Closed"));
  world_.run_frames(3);
  EXPECT_TRUE(a.state_name().empty());
  EXPECT_FALSE(a.has_tag("Idle"));
  EXPECT_FLOAT_EQ(a.normalized_time(), 0.f);
}

TEST(AnimatorWorld, AWorldWithoutAnAnimationSystemSaysSo) {
  register_probe();
  log().clear();
  // Built by hand and not through the fixture, whose world comes with an AnimationSystem. Unlike a
  // broken controller, the missing system does not make the scene fail to load; it is only logged.
  World w(data_settings());
  ASSERT_TRUE(w.load_scene_text(R"({"objects": [{"id": 1, "name": "A", "components": [
      {"type": "Animator", "controller": "Lever"}]}]})",
                                "test", "T"));
  EXPECT_TRUE(
      log().contains("Animator 'Lever' on 'A' does not play: the world has no "
                     "AnimationSystem"));
  w.run_frames(2);
  EXPECT_FALSE(w.find("A")->get<Animator>()->loaded());
}

TEST_F(AnimatorTest, ClonesAndStartStateBeginAfresh) {
  controller("Door", kDoor);
  ASSERT_TRUE(world_.load_scene_text(R"({"objects": [
      {"id": 1, "name": "A", "components": [{"type": "Animator", "controller": "Door"}]},
      {"id": 2, "name": "B", "components": [
        {"type": "Animator", "controller": "Door", "start_state": "Wide"}]}]})",
                                     "test", "T"));
  Animator& a = *obj("A").get<Animator>();
  // Read before the first frame: start_state applies from loading on, not from the first update.
  EXPECT_EQ(obj("B").get<Animator>()->state_name(), Name("Wide"));
  a.set_bool("Open", true);
  // One frame to enter Opening and 30 for its clip, with a few to spare. Open stays true, so A
  // then rests in Wide.
  world_.run_frames(40);
  ASSERT_EQ(a.state_name(), Name("Wide"));

  // A is in Wide with Open set at this moment. The clone takes over the controller but not that
  // progress, and starts in Closed with Open false.
  Object* clone = world_.instantiate(Template(&obj("A")));
  ASSERT_NE(clone, nullptr);
  Animator& c = *clone->get<Animator>();
  EXPECT_EQ(c.state_name(), Name("Closed"));
  EXPECT_FALSE(c.get_bool("Open"));
  // A, B and the clone. The count after removal is read only once a further step has run.
  EXPECT_EQ(animation_.animator_count(), 3u);
  world_.remove(*clone);
  world_.step_frame();
  EXPECT_EQ(animation_.animator_count(), 2u);
}

TEST_F(AnimatorTest, TheLeverSwingsItsHandleDownAndBack) {
  // The controller comes from the data directory, not from inline text, so this test and the Lever
  // file have to change together.
  Animator& a = scene("Lever", R"({"id": 2, "name": "Handle", "parent": 1})");
  Object& handle = *obj("A").find_child("Handle");
  world_.run_frames(2);
  EXPECT_FLOAT_EQ(handle.local_rotation(), 35.f);
  a.set_bool("Palanca", true);
  // One frame to take the transition, which enters the new state at 0, plus 15 frames or 0.25 s
  // for the handle to come to rest at the other angle.
  world_.run_frames(1 + 15);
  EXPECT_EQ(a.state_name(), Name("Down"));
  EXPECT_FLOAT_EQ(handle.local_rotation(), -35.f);
  a.set_bool("Palanca", false);
  world_.run_frames(1 + 15);
  EXPECT_EQ(a.state_name(), Name("Up"));
  EXPECT_FLOAT_EQ(handle.local_rotation(), 35.f);
}

TEST_F(AnimatorTest, TheRigAnimatorSelectsTheLiveCamera) {
  // Keyed by type and field name: the animator knows nothing of the rig.
  ASSERT_TRUE(world_.load_scene_text(R"({"objects": [{"id": 1, "name": "Rig", "components": [
      {"type": "CameraRig"}, {"type": "Animator", "controller": "CameraShots"}]}]})",
                                     "test", "T"));
  const TypeInfo* rig_type = registry().find("CameraRig");
  ASSERT_NE(rig_type, nullptr);
  // The rig is reached through its TypeInfo, so the test needs no header of it. The cast below
  // holds only while "live" is an int field.
  Component* rig = obj("Rig").get(*rig_type);
  // Aliases the field inside the component, so each check reads the current value. It is valid
  // only as long as the rig exists.
  const int& live = *static_cast<int*>(rig_type->field("live")->address(rig));
  Animator& a = *obj("Rig").get<Animator>();
  world_.step_frame();
  EXPECT_EQ(live, 0);
  a.set_bool("Ac2", true);
  // The transition and the new state's first pose happen in the same step, so the camera changes
  // without a frame of delay.
  world_.step_frame();
  EXPECT_EQ(live, 2);
  a.set_bool("Ac2", false);
  world_.step_frame();
  EXPECT_EQ(live, 0);
}

TEST(AnimatorData, EveryControllerFileLoads) {
  // Loading resolves the component types that tracks name, so the types must be registered before
  // files are parsed.
  register_probe();
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(std::string(GEMFALL_DATA_DIR) + "/animators"))
    if (e.path().extension() == ".json") files.push_back(e.path());
  // A wrong data directory or an empty one would otherwise let the loop below pass without testing
  // anything.
  ASSERT_FALSE(files.empty());
  for (const fs::path& f : files) {
    std::string error;
    // EXPECT lets the loop go on, so one run lists each broken file with its own error.
    EXPECT_NE(anim::load_controller_file(f.string(), &error), nullptr) << error;
  }
  // The player's graph carries the tags the controller and the sword read.
  auto player =
      anim::load_controller_file(std::string(GEMFALL_DATA_DIR) + "/animators/Player.json", nullptr);
  ASSERT_NE(player, nullptr);
  std::vector<std::string> tags;
  // Only layer 0 counts, because has_tag looks there unless it is given a layer.
  for (const anim::State& s : player->layers[0].states)
    if (!s.tag.empty()) tags.emplace_back(s.tag.text());
  EXPECT_NE(std::find(tags.begin(), tags.end(), "Idle"), tags.end());
  EXPECT_NE(std::find(tags.begin(), tags.end(), "Attack"), tags.end());
}

TEST(AnimatorLoad, ErrorsNameTheFileAndTheEntry) {
  // The track cases need AnimProbe to be a known type; otherwise they would stop at "unknown
  // component type" and not reach the field checks.
  register_probe();
  struct Case {
    const char* json;
    const char* error;
  };
  // Apart from the first row, the JSON is well formed and breaks one rule of the format. The first
  // is cut off after 27 characters, so the error points just past the end, at column 28.
  const Case cases[] = {
      {R"({"states": [{"name": "A"}],)", "c.json: malformed JSON at line 1, column 28"},
      {R"({"sates": []})", "c.json: unknown key 'sates'"},
      {R"({"parameters": []})", "c.json: no \"states\" (or \"layers\")"},
      {R"({"states": []})", "c.json: \"states\" must be a non-empty array"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "c.json: a state name is used twice"},
      {R"({"parameters": [{"name": "P", "type": "int"}], "states": [{"name": "A"}]})",
       "c.json: parameter \"P\": type \"int\" (expected bool, float or trigger)"},
      {R"({"parameters": [{"name": "P", "type": "bool", "default": 1}], "states": [{"name": "A"}]})",
       "c.json: parameter \"P\": \"default\" must be true or false"},
      {R"({"states": [{"name": "A"}], "default": "B"})", "c.json: \"default\": no state \"B\""},
      {R"({"states": [{"name": "A", "clip": "Walk"}]})",
       "c.json: state \"A\": no clip \"Walk\" in \"clips\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exit_time": true}]})",
       "c.json: transition 0 (A -> B): \"to\": no state \"B\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
       "c.json: transition 0 (A -> A): needs conditions or an exit time"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
           "conditions": [{"param": "Open", "is": true}]}]})",
       "c.json: transition 0 (A -> A) condition 0: no parameter \"Open\""},
      {R"({"parameters": [{"name": "V", "type": "float"}], "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "V", "is": true}]}]})",
       "c.json: transition 0 (A -> A) condition 0: \"V\": unexpected 'is' (a float takes "
       "\"above\" or \"below\")"},
      {R"({"parameters": [{"name": "B", "type": "bool"}], "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "B"}]}]})",
       "c.json: transition 0 (A -> A) condition 0: \"B\" needs \"is\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "exit_time": true,
           "to_self": true}]})",
       "c.json: transition 0 (A -> A): \"to_self\" is for transitions from \"any\""},
      {R"({"clips": {"C": {"loop": true}}, "states": [{"name": "A", "clip": "C"}]})",
       "c.json: clip \"C\": needs \"length\" (seconds)"},
      {R"({"clips": {"C": {"length": 1, "tracks": [{"property": "colour", "keys": [[0, 1]]}]}},
           "states": [{"name": "A"}]})",
       "c.json: clip \"C\" track 0: unknown property \"colour\""},
      {R"({"clips": {"C": {"length": 1, "tracks": [{"component": "Nothing", "field": "x",
           "keys": [[0, 1]]}]}}, "states": [{"name": "A"}]})",
       "c.json: clip \"C\" track 0: unknown component type \"Nothing\""},
      {R"({"clips": {"C": {"length": 1, "tracks": [{"component": "AnimProbe", "field": "x",
           "keys": [[0, 1]]}]}}, "states": [{"name": "A"}]})",
       "c.json: clip \"C\" track 0: AnimProbe has no field \"x\""},
      {R"({"clips": {"C": {"length": 1, "tracks": [{"component": "AnimProbe", "field": "label",
           "keys": [[0, 1]]}]}}, "states": [{"name": "A"}]})",
       "c.json: clip \"C\" track 0: AnimProbe.label is a string field"},
      {R"({"clips": {"C": {"length": 1, "tracks": [{"component": "AnimProbe", "field": "frame",
           "interpolation": "linear", "keys": [[0, 1]]}]}}, "states": [{"name": "A"}]})",
       "c.json: clip \"C\" track 0: on/off, bool and int values only step"},
      {R"({"clips": {"C": {"length": 1, "tracks": [{"component": "AnimProbe", "field": "frame",
           "keys": [[0, 1.5]]}]}}, "states": [{"name": "A"}]})",
       "c.json: clip \"C\" track 0 key 0: expected an integer, got a number"},
      {R"({"clips": {"C": {"length": 1, "tracks": [{"path": "X", "property": "position",
           "keys": [[0, [0, 0]], [2, [1, 1]]]}]}}, "states": [{"name": "A"}]})",
       "c.json: clip \"C\" track 0 key 1: time 2.000000 is outside the clip"},
      {R"({"clips": {"C": {"length": 1, "tracks": [{"path": "X", "property": "active",
           "keys": [[0.5, true], [0.2, false]]}]}}, "states": [{"name": "A"}]})",
       "c.json: clip \"C\" track 0 key 1: keys must be in time order"},
      {R"({"clips": {"C": {"length": 1, "events": [{"time": 0.5, "call": "Go", "arg": 1.5}]}},
           "states": [{"name": "A"}]})",
       "c.json: clip \"C\" event 0: \"arg\" must be an integer, a boolean or a string"},
      {R"({"layers": [{"name": "L", "states": [{"name": "A", "speed": -1}]}]})",
       "c.json: layer \"L\": state \"A\": \"speed\" must not be negative"},
      {R"({"layers": [], "states": [{"name": "A"}]})",
       "c.json: \"layers\" replaces the top-level states"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(anim::parse_controller(c.json, "c.json", &error), nullptr) << c.json;
    // rfind from position 0 asks whether the message starts with the expected text. The parser may
    // add detail at the end, but the file name and the path to the faulty entry have to match.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error << "\nwanted: " << c.error;
  }
}

}  // namespace
}  // namespace gf
