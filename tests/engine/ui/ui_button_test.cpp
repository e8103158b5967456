// Buttons pressed by name and by pointer: what they call, with which argument, and when a press
// is not taken (hidden, disabled, not interactable); the presses kept for replays.
#include "engine/ui/ui.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "ui_test_target.hpp"

namespace gf::test {
namespace {

using Calls = std::vector<std::string>;

// Two receivers, a full-screen canvas and buttons of every kind of call.
constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "Receiver", "components": [{"type": "UiTestTarget", "label": "r"}]},
  {"id": 2, "name": "Other", "components": [{"type": "UiTestTarget", "label": "o"}]},
  {"id": 10, "name": "Canvas", "components": [
    {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]}]},
  {"id": 11, "name": "Level3", "parent": 10, "position": [-300, 0], "components": [
    {"type": "UiRect", "size": [200, 80]},
    {"type": "UiButton", "target": 1, "component": "UiTestTarget", "operation": "Level",
     "int_arg": 3}]},
  {"id": 12, "name": "Load", "parent": 10, "components": [
    {"type": "UiRect", "size": [200, 80]},
    {"type": "UiButton", "target": 1, "component": "UiTestTarget", "operation": "Say",
     "string_arg": "Nivel2"}]},
  {"id": 13, "name": "Flagger", "parent": 10, "components": [
    {"type": "UiButton", "target": 2, "component": "UiTestTarget", "operation": "Flag",
     "bool_arg": true}]},
  {"id": 14, "name": "Pinger", "parent": 10, "components": [
    {"type": "UiButton", "target": 1, "component": "UiTestTarget", "operation": "Ping",
     "int_arg": 9}]},
  {"id": 15, "name": "Locked", "parent": 10, "components": [
    {"type": "UiButton", "interactable": false, "target": 1, "component": "UiTestTarget",
     "operation": "Ping"}]},
  {"id": 16, "name": "Hidden", "parent": 10, "active": false, "components": [
    {"type": "UiButton", "target": 1, "component": "UiTestTarget", "operation": "Ping"}]},
  {"id": 17, "name": "Off", "parent": 10, "components": [
    {"type": "UiButton", "enabled": false, "target": 1, "component": "UiTestTarget",
     "operation": "Ping"}]},
  {"id": 18, "name": "HiddenPanel", "parent": 10, "active": false},
  {"id": 19, "name": "InHiddenPanel", "parent": 18, "components": [
    {"type": "UiButton", "target": 1, "component": "UiTestTarget", "operation": "Ping"}]},
  {"id": 20, "name": "Close", "parent": 10, "position": [300, 0], "components": [
    {"type": "UiRect", "size": [100, 100]},
    {"type": "UiButton", "target": 1, "component": "UiTestTarget", "operation": "Ping"},
    {"type": "UiCall", "target": 2, "component": "UiTestTarget", "operation": "Level",
     "int_arg": 50},
    {"type": "UiCall", "target": 18, "operation": "set_active", "bool_arg": true},
    {"type": "UiCall", "when": "press", "target": 2, "component": "UiTestTarget",
     "operation": "Ping"}]},
  {"id": 21, "name": "NoTarget", "parent": 10, "components": [
    {"type": "UiButton", "component": "UiTestTarget", "operation": "Ping"}]}
]})";

// Each test builds its own world and Ui, but the call record and the log are shared by the whole
// program, so the constructor empties both before loading. The load result is stored because a
// fatal gtest assertion cannot be used in a constructor. A test therefore asserts loaded before it
// touches any object.
struct UiFixture {
  World world;
  Ui ui;
  bool loaded;
  UiFixture() {
    // The types have to be registered before the load, since a control naming an unregistered
    // component type makes the whole scene fail to load.
    register_ui_test_types();
    ui_calls().clear();
    log().clear();
    // The second argument is the name that load errors start with, the third is the scene's own
    // name.
    loaded = world.load_scene_text(kScene, "ui.json", "Ui");
  }
};

// One fixture serves all the rows, which works because none of these presses changes the scene. A
// row tells a refused press from a taken one that calls nothing: both leave the record empty, but
// only the second returns true.
TEST(UiButton, PressByNameCallsTheNamedOperationWithTheArgumentItTakes) {
  UiFixture f;
  ASSERT_TRUE(f.loaded);
  struct Case {
    const char* button;
    bool taken;
    Calls calls;
  };
  const Case cases[] = {
      {"Level3", true, {"r.Level(3)"}},
      {"Load", true, {"r.Say(Nivel2)"}},
      {"Flagger", true, {"o.Flag(true)"}},
      {"Pinger", true, {"r.Ping"}},  // an operation without parameter ignores int_arg
      {"Locked", false, {}},         // not interactable
      {"Hidden", false, {}},         // its object is switched off
      {"Off", false, {}},            // the button component is disabled
      {"InHiddenPanel", false, {}},  // a parent is switched off
      {"Nobody", false, {}},         // no such object
      {"Receiver", false, {}},       // an object without a button
      {"NoTarget", true, {}},        // taken, but the unset target is skipped
  };
  for (const Case& c : cases) {
    // Emptied for every row, so that each comparison sees the calls of one press alone.
    ui_calls().clear();
    EXPECT_EQ(f.ui.press_button(f.world, c.button), c.taken) << c.button;
    EXPECT_EQ(ui_calls(), c.calls) << c.button;
  }
}

// Close holds a button and three further calls. A click runs the button's own Ping on r, then
// Level(50) on o, then set_active(true) on the hidden panel.
TEST(UiButton, FurtherCallsRunAfterTheButtonsOwnInOrderAndCanShowAPanel) {
  UiFixture f;
  ASSERT_TRUE(f.loaded);
  // This object is itself active, but its parent HiddenPanel is not, and find passes over anything
  // switched off through a parent.
  EXPECT_FALSE(f.world.find("InHiddenPanel"));
  ASSERT_TRUE(f.ui.press_button(f.world, "Close"));
  // The "press" call is for touch buttons and does not run on a click.
  EXPECT_EQ(ui_calls(), (Calls{"r.Ping", "o.Level(50)"}));
  // The call that switched the panel on names no component, so it acts on the object itself and
  // adds nothing to the recorded calls. Its effect shows here: the child can now be found.
  ASSERT_TRUE(f.world.find("InHiddenPanel"));
  EXPECT_TRUE(f.ui.press_button(f.world, "InHiddenPanel"));
}

TEST(UiButton, InteractableCanBeSwitchedByTheGame) {
  UiFixture f;
  ASSERT_TRUE(f.loaded);
  // A locked button is still found by name. Being not interactable bars the press, not the lookup.
  auto* locked = f.world.find("Locked")->get<UiButton>();
  locked->set_interactable(true);
  EXPECT_TRUE(f.ui.press_button(f.world, "Locked"));
  locked->set_interactable(false);
  EXPECT_FALSE(f.ui.press_button(f.world, "Locked"));
  // Of the two presses only the one made while the button was interactable left a call, so the
  // record holds one entry and not two.
  EXPECT_EQ(ui_calls(), (Calls{"r.Ping"}));
}

// A control whose names do not resolve fails the load of its whole scene. Each row puts one such
// control on object B and expects one log line that names the object, the field and the bad value.
TEST(UiButton, NamesThatResolveToNothingAreRefusedAtLoad) {
  register_ui_test_types();
  struct Case {
    const char* control;
    const char* line;
  };
  // A near miss such as 'ping' gets a suggestion, while 'Zzzzzz' resembles no operation and gets
  // none. In the row with target 2 every name is valid, but the target is B itself, which carries
  // no UiTestTarget.
  const Case cases[] = {
      {R"({"type": "UiButton", "target": 1, "component": "UiTestTargt", "operation": "Ping"})",
       "bad.json: object 'B' (id 2): UiButton.component: no component type 'UiTestTargt' is "
       "registered (did you mean 'UiTestTarget'?)"},
      {R"({"type": "UiButton", "target": 1, "component": "UiTestTarget", "operation": "ping"})",
       "bad.json: object 'B' (id 2): UiButton.operation: no operation 'ping' on UiTestTarget "
       "(did you mean 'Ping'?)"},
      {R"({"type": "UiButton", "target": 1, "component": "UiTestTarget", "operation": "Zzzzzz"})",
       "bad.json: object 'B' (id 2): UiButton.operation: no operation 'Zzzzzz' on UiTestTarget"},
      {R"({"type": "UiButton", "target": 1, "operation": "remove"})",
       "bad.json: object 'B' (id 2): UiButton.operation: without a component the only operation "
       "is set_active, not 'remove'"},
      {R"({"type": "UiButton", "target": 2, "component": "UiTestTarget", "operation": "Ping"})",
       "bad.json: object 'B' (id 2): UiButton.target: object 'B' has no UiTestTarget"},
      {R"({"type": "UiCall", "when": "pres", "target": 1, "component": "UiTestTarget",
          "operation": "Ping"})",
       "bad.json: object 'B' (id 2): UiCall.when: must be click, press or release, not 'pres' "
       "(did you mean 'press'?)"},
      {R"({"type": "UiCall", "target": 1, "component": "UiTestTarget", "operation": "Lvel"})",
       "bad.json: object 'B' (id 2): UiCall.operation: no operation 'Lvel' on UiTestTarget (did "
       "you mean 'Level'?)"},
  };
  for (const Case& c : cases) {
    // A new world with a good scene comes first in every row, so that the failed load has
    // something to leave untouched.
    World world;
    ASSERT_TRUE(world.load_scene_text(
        R"({"objects": [{"id": 1, "name": "Old", "components": [{"type": "UiTestTarget"}]}]})",
        "old.json", "Old"));
    // Emptied after the good load, so that the comparison below covers the lines of the bad load
    // alone.
    log().clear();
    // R is a valid target with id 1 and B, with id 2, holds the control under test. That is why
    // every expected line speaks of object 'B' (id 2).
    const std::string scene = std::string(R"({"objects": [
      {"id": 1, "name": "R", "components": [{"type": "UiTestTarget"}]},
      {"id": 2, "name": "B", "components": [)") +
                              c.control + "]}]}";
    EXPECT_FALSE(world.load_scene_text(scene, "bad.json", "Bad")) << c.line;
    // The whole log is compared with a list of one line, so a second message about the same
    // mistake would fail the test too.
    EXPECT_EQ(std::vector<std::string>(log().lines().begin(), log().lines().end()),
              std::vector<std::string>{c.line});
    EXPECT_EQ(world.scene_name(), "Old");  // the old scene goes on
    // The objects must survive as well as the scene name, so the refused load may not have cleared
    // the world.
    EXPECT_NE(world.find("Old"), nullptr);
  }
}

// Without a scene load there is nothing to refuse, so a bad name costs only a log line and the
// object still comes on.
TEST(UiButton, ControlsBuiltByCodeWithNamesThatResolveToNothingAreLoggedOnceWhenCreated) {
  World world;
  register_ui_test_types();
  log().clear();
  ui_calls().clear();
  Object& r = world.create_object("R");
  r.add<UiTestTarget>();
  // Fields are set while the objects are switched off; the names resolve when they come on.
  auto make = [&](const char* name, const char* component, const char* operation) -> Object& {
    Object& o = world.create_object(name);
    // Switched off before the button is added: on an active object the names would be resolved
    // while the fields are still empty.
    o.set_active(false);
    auto& b = o.add<UiButton>();
    b.target = &r;
    b.component = component;
    b.operation = operation;
    return o;
  };
  Object& bad_type = make("BadType", "Nope", "Ping");
  Object& bad_op = make("BadOp", "UiTestTarget", "Pong");
  // An empty component means the operation is meant for the target object itself, where set_active
  // is the only one accepted.
  Object& bad_object_op = make("BadObjectOp", "", "remove");
  for (Object* o : {&bad_type, &bad_op, &bad_object_op})
    o->set_active(true);
  EXPECT_TRUE(log().contains("UiButton on BadType: no component type Nope is registered"));
  EXPECT_TRUE(log().contains("UiButton on BadOp: UiTestTarget has no operation Pong"));
  EXPECT_TRUE(log().contains(
      "UiButton on BadObjectOp: without a component the only operation is set_active, not remove"));
  Ui ui;
  EXPECT_TRUE(ui.press_button(world, "BadOp"));  // taken; the call is skipped
  EXPECT_TRUE(ui_calls().empty());
  // The line dates from switching the object on. The press skipped its call without logging again,
  // so the count stays at 1 however the button is used.
  EXPECT_EQ(log().count("UiButton on BadOp: UiTestTarget has no operation Pong"), 1u);
}

// A click needs both halves on one button. The number passed with each position tells the pointers
// apart, so every down is paired with an up of the same number.
TEST(UiButton, PointerClicksWhenDownAndUpOnTheSameButton) {
  UiFixture f;
  ASSERT_TRUE(f.loaded);
  // Level3 sits at the centre moved 300 to the left: 240..440 by 320..400.
  const Vec2 on_level{340, 360}, on_load{640, 360}, nowhere{20, 20};
  f.ui.pointer_down(f.world, 0, on_level);
  EXPECT_TRUE(ui_calls().empty());  // not on the way down
  f.ui.pointer_up(f.world, 0, on_level);
  EXPECT_EQ(ui_calls(), (Calls{"r.Level(3)"}));

  ui_calls().clear();
  // The press starts on Level3 and ends on Load, and neither may be called: the first was left,
  // the second was never pressed down.
  f.ui.pointer_down(f.world, 0, on_level);
  f.ui.pointer_up(f.world, 0, on_load);  // slid off onto another button
  f.ui.pointer_down(f.world, 1, nowhere);
  f.ui.pointer_up(f.world, 1, nowhere);
  EXPECT_TRUE(ui_calls().empty());
  // The point lies inside Canvas, which fills the screen, yet nothing is hit: a bare UiRect does
  // not catch the pointer.
  EXPECT_EQ(f.ui.hit(f.world, nowhere), nullptr);
}

TEST(UiButton, APanelThatCatchesThePointerCoversTheButtonsBeneathIt) {
  UiFixture f;
  ASSERT_TRUE(f.loaded);
  // Added to Canvas after the scene's own children, so it lies above Load.
  Object& cover = f.world.create_object("Cover", f.world.find("Canvas"));
  auto& rect = cover.add<UiRect>();
  // Anchors at opposite corners with a size of zero stretch the rect over the whole parent, so it
  // covers Load at the centre of the screen.
  rect.anchor_min = {0, 0};
  rect.anchor_max = {1, 1};
  rect.size = {0, 0};
  auto& panel = cover.add<UiPanel>();
  const Vec2 on_load{640, 360};
  EXPECT_EQ(f.ui.hit(f.world, on_load), f.world.find("Load"));  // a panel lets presses through
  panel.catches_pointer = true;
  EXPECT_EQ(f.ui.hit(f.world, on_load), &cover);
  // Down and up both land on the cover, so Load gets no click although the pointer is within its
  // rect.
  f.ui.pointer_down(f.world, 0, on_load);
  f.ui.pointer_up(f.world, 0, on_load);
  EXPECT_TRUE(ui_calls().empty());
}

// Presses by name and by pointer end up in the same list of events, each with the frame it was
// made in and the name of the control. Applying that list to a fresh world must give the same
// calls.
TEST(UiButton, TakenPressesAreKeptForReplaysAndPlayBackTheSame) {
  UiFixture f;
  ASSERT_TRUE(f.loaded);
  // Two frames have run before the first press, so its event carries frame 2. The single step
  // further down puts the click on Load in frame 3.
  f.world.run_frames(2);
  f.ui.press_button(f.world, "Level3");
  f.ui.press_button(f.world, "Locked");  // not taken, not kept
  f.world.step_frame();
  f.ui.pointer_down(f.world, 0, {640, 360});
  f.ui.pointer_up(f.world, 0, {640, 360});
  const std::vector<UiEvent> expected = {{UiEvent::Kind::Click, 2, "Level3", {}},
                                         {UiEvent::Kind::Click, 3, "Load", {}}};
  EXPECT_EQ(f.ui.events(), expected);

  std::vector<UiEvent> taken;
  // Taking the events hands them over and empties the list, so no press is handed out twice.
  f.ui.take_events(taken);
  EXPECT_EQ(taken, expected);
  EXPECT_TRUE(f.ui.events().empty());

  UiFixture replay;
  ui_calls().clear();
  // The events are applied at once, though this world has run no frame and they carry frames 2 and
  // 3. Apply does not wait for the frame; whoever plays a replay has to keep the timing.
  for (const UiEvent& e : taken)
    EXPECT_TRUE(replay.ui.apply(replay.world, e));
  EXPECT_EQ(ui_calls(), (Calls{"r.Level(3)", "r.Say(Nivel2)"}));
}

// Events identify a control by name alone, so two shown objects called Level3 would make a replay
// ambiguous.
TEST(UiButton, AControlNameSharedByShownObjectsIsReportedOnce) {
  UiFixture f;
  ASSERT_TRUE(f.loaded);
  Object& twin = f.world.create_object("Level3", f.world.find("Canvas"));
  auto& b = twin.add<UiButton>();
  // Pressed by reference, since a press by name could reach the other Level3. The second press
  // checks that the warning is not repeated.
  f.ui.press(b);
  f.ui.press(b);
  EXPECT_EQ(log().count("UI control Level3 shares its name with another shown object; give it its "
                        "own name so that replays press the same control"),
            1u);
}

}  // namespace
}  // namespace gf::test
