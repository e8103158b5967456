// The on-screen controls: the joystick's value (dead zone, snapping) and the touch buttons,
// both feeding the input state, running their press and release calls, and letting go when
// hidden while held.
#include "engine/ui/ui.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "ui_test_target.hpp"

namespace gf::test {
namespace {

using Calls = std::vector<std::string>;

// The name Jump is the link to the scene below: the touch button refers to this input button by
// the same text. The axis opts in to the on-screen stick with screen_joystick.
constexpr std::string_view kBindings = R"({
  "axes": [{"name": "Horizontal", "negative": ["left"], "positive": ["right"],
            "screen_joystick": true}],
  "buttons": [{"name": "Jump", "keys": ["space"]}]
})";

// With anchor and pivot in the same corner the boxes are easy to work out on the 1280x720 screen:
// Stick covers 0..200 by 0..200 at the bottom left, JumpButton 1180..1280 by 0..100 at the bottom
// right.
constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "Player", "components": [{"type": "UiTestTarget", "label": "p"}]},
  {"id": 10, "name": "Controls", "components": [
    {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]}]},
  {"id": 11, "name": "Stick", "parent": 10, "components": [
    {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
     "size": [200, 200]},
    {"type": "UiJoystick", "radius": 100}]},
  {"id": 12, "name": "JumpButton", "parent": 10, "components": [
    {"type": "UiRect", "anchor_min": [1, 0], "anchor_max": [1, 0], "pivot": [1, 0],
     "size": [100, 100]},
    {"type": "UiTouchButton", "button": "Jump"},
    {"type": "UiCall", "when": "press", "target": 1, "component": "UiTestTarget",
     "operation": "Flag", "bool_arg": true},
    {"type": "UiCall", "when": "release", "target": 1, "component": "UiTestTarget",
     "operation": "Flag", "bool_arg": false}]}
]})";

// The world holds a plain pointer to `input`. Members are destroyed in reverse order, so `input`
// must stay declared before `world` to outlive it.
struct ControlsFixture {
  Input input;
  World world;
  Ui ui;
  bool loaded = false;
  ControlsFixture() {
    register_ui_test_types();
    ui_calls().clear();
    Bindings b;
    std::string error;
    EXPECT_TRUE(Bindings::parse(kBindings, "bindings", b, error)) << error;
    input.set_bindings(std::move(b));
    // Set before the load, so that the service is already there for the components the scene
    // creates.
    world.set_service<Input>(&input);
    loaded = world.load_scene_text(kScene, "controls.json", "Controls");
  }
  // Both accessors dereference the lookup, which finds active objects only. A test that hides a
  // control must take its reference beforehand.
  UiJoystick& stick() { return *world.find("Stick")->get<UiJoystick>(); }
  UiTouchButton& jump() { return *world.find("JumpButton")->get<UiTouchButton>(); }
  // Advances the input alone; the world's frame count stays where it is.
  void next_frame() { input.begin_frame(1.f / 60); }
};

TEST(UiJoystick, ValueFollowsTheStickWithDeadZoneAndSnapping) {
  struct Case {
    float dead_zone;
    bool snap_x, snap_y;
    Vec2 stick, value, knob;
  };
  // Beyond the rim the direction is kept and the length cut to 1: (3, 4) has length 5 and gives
  // (0.6, 0.8). Inside the dead zone, (0.2, 0.1) with length about 0.22 against 0.3, the value is
  // zero but the knob still follows the finger. Outside it the value is not rescaled: -0.5 stays
  // -0.5. Snapping turns 0.2 into 1 and leaves 0 at 0.
  const Case cases[] = {
      {0, false, false, {0.2f, 0}, {0.2f, 0}, {0.2f, 0}},
      {0, false, false, {3, 4}, {0.6f, 0.8f}, {0.6f, 0.8f}},  // held beyond the rim
      {0.3f, false, false, {0.2f, 0.1f}, {0, 0}, {0.2f, 0.1f}},
      {0.3f, false, false, {-0.5f, 0}, {-0.5f, 0}, {-0.5f, 0}},
      {0, true, false, {0.2f, -0.3f}, {1, -0.3f}, {0.2f, -0.3f}},
      {0, true, true, {-0.1f, 0}, {-1, 0}, {-0.1f, 0}},
  };
  ControlsFixture f;
  ASSERT_TRUE(f.loaded);
  for (const Case& c : cases) {
    UiJoystick& j = f.stick();
    // One joystick serves all the cases, so it is put back to rest, and the new settings are
    // written before the stick moves, so that the value is worked out under them.
    j.set_stick({0, 0});
    j.dead_zone = c.dead_zone;
    j.snap_x = c.snap_x;
    j.snap_y = c.snap_y;
    j.set_stick(c.stick);
    EXPECT_NEAR(j.value().x, c.value.x, 1e-6f);
    EXPECT_NEAR(j.value().y, c.value.y, 1e-6f);
    EXPECT_NEAR(j.knob().x, c.knob.x, 1e-6f);
    EXPECT_NEAR(j.knob().y, c.knob.y, 1e-6f);
  }
}

TEST(UiJoystick, DraggingFeedsTheInputFromTheNextFrameAndLettingGoCentresIt) {
  ControlsFixture f;
  ASSERT_TRUE(f.loaded);
  // The stick's centre is (100, 100); its radius 100.
  f.ui.pointer_down(f.world, 0, {150, 100});
  // 50 units right of the centre over a radius of 100 gives 0.5.
  EXPECT_FLOAT_EQ(f.stick().horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(f.input.joystick(), 0.f);  // input counts it from the next frame
  f.next_frame();
  EXPECT_FLOAT_EQ(f.input.joystick(), 0.5f);
  // 100 units left of the centre is the full radius, hence -1 below.
  f.ui.pointer_move(f.world, 0, {0, 100});
  f.next_frame();
  EXPECT_FLOAT_EQ(f.input.joystick(), -1.f);
  f.ui.pointer_up(f.world, 0, {0, 100});
  f.next_frame();
  EXPECT_FLOAT_EQ(f.stick().horizontal(), 0.f);
  EXPECT_FLOAT_EQ(f.input.joystick(), 0.f);
  // Down, move and up recorded one event each. The move is the second, and its frame is 0 because
  // the world itself was never stepped.
  ASSERT_EQ(f.ui.events().size(), 3u);
  EXPECT_EQ(f.ui.events()[1], (UiEvent{UiEvent::Kind::Joystick, 0, "Stick", {-1, 0}}));

  // Hidden while held: back to rest, so the player stops.
  UiJoystick& stick = f.stick();
  // The finger goes to the right rim, a full 1, and is never lifted, so only the hiding can bring
  // the stick back to rest.
  f.ui.pointer_down(f.world, 0, {200, 100});
  // The parent is switched off, not the stick itself, so the control has to react to being hidden
  // from above as well.
  f.world.find("Controls")->set_active(false);
  f.next_frame();
  EXPECT_FLOAT_EQ(stick.horizontal(), 0.f);
  EXPECT_FLOAT_EQ(f.input.joystick(), 0.f);
}

TEST(UiTouchButton, HoldsItsInputButtonAndRunsPressAndReleaseCalls) {
  ControlsFixture f;
  ASSERT_TRUE(f.loaded);
  // The middle of JumpButton: 1180..1280 by 0..100.
  const Vec2 on_jump{1230, 50};
  f.ui.pointer_down(f.world, 3, on_jump);
  EXPECT_EQ(ui_calls(), (Calls{"p.Flag(true)"}));
  f.next_frame();
  EXPECT_TRUE(f.input.went_down("Jump"));
  f.ui.pointer_down(f.world, 4, on_jump);  // a second finger adds nothing
  f.next_frame();
  EXPECT_TRUE(f.input.held("Jump"));
  EXPECT_FALSE(f.input.went_down("Jump"));
  // Finger 3 pressed the button, so its release counts although it ends far away. Finger 4 is
  // still down and does not keep the button held.
  f.ui.pointer_up(f.world, 3, {0, 700});  // released wherever the finger went
  EXPECT_EQ(ui_calls(), (Calls{"p.Flag(true)", "p.Flag(false)"}));
  f.next_frame();
  EXPECT_TRUE(f.input.went_up("Jump"));

  std::vector<UiEvent> kinds;
  f.ui.take_events(kinds);
  // Two events for three pointer calls: the second finger was not recorded either.
  ASSERT_EQ(kinds.size(), 2u);
  EXPECT_EQ(kinds[0].kind, UiEvent::Kind::TouchDown);
  EXPECT_EQ(kinds[1].kind, UiEvent::Kind::TouchUp);
}

TEST(UiTouchButton, HiddenWhileHeldItLetsGoWithoutARecordedRelease) {
  ControlsFixture f;
  ASSERT_TRUE(f.loaded);
  // Taken while the button is visible; after the hiding the lookup would return null.
  UiTouchButton& jump = f.jump();
  EXPECT_TRUE(f.ui.press_touch(f.world, "JumpButton"));
  f.next_frame();
  f.world.find("JumpButton")->set_active(false);
  // Checked before the next frame: the release and its call happen within set_active, while the
  // input notices at its next frame.
  EXPECT_FALSE(jump.held());
  EXPECT_EQ(ui_calls(), (Calls{"p.Flag(true)", "p.Flag(false)"}));
  f.next_frame();
  EXPECT_FALSE(f.input.held("Jump"));
  EXPECT_FALSE(f.ui.press_touch(f.world, "JumpButton"));  // hidden: not found
  EXPECT_EQ(f.ui.events().size(), 1u);                    // only the press
}

}  // namespace
}  // namespace gf::test
