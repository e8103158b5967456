// Menus without a mouse: the focus shows on the first key, moves to the nearest button in the
// direction pressed, skips what cannot be pressed or is covered, presses on submit, and cancel
// presses the topmost back control; a pointer hides the focus.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui.hpp"
#include "ui_test_target.hpp"

namespace gf::test {
namespace {

// A 2 x 2 grid (one locked), a button under a covering panel, and two back controls.
constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "Receiver", "components": [{"type": "UiTestTarget", "label": "r"}]},
  {"id": 10, "name": "Canvas", "components": [
    {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]}]},
  {"id": 11, "name": "A", "parent": 10, "position": [-100, 100], "components": [
    {"type": "UiRect", "size": [80, 60]},
    {"type": "UiButton", "target": 1, "component": "UiTestTarget", "operation": "Say", "string_arg": "A"}]},
  {"id": 12, "name": "B", "parent": 10, "position": [100, 100], "components": [
    {"type": "UiRect", "size": [80, 60]},
    {"type": "UiButton", "target": 1, "component": "UiTestTarget", "operation": "Say", "string_arg": "B"}]},
  {"id": 13, "name": "C", "parent": 10, "position": [-100, -100], "components": [
    {"type": "UiRect", "size": [80, 60]},
    {"type": "UiButton", "target": 1, "component": "UiTestTarget", "operation": "Say", "string_arg": "C"}]},
  {"id": 14, "name": "Locked", "parent": 10, "position": [100, -100], "components": [
    {"type": "UiRect", "size": [80, 60]},
    {"type": "UiButton", "interactable": false, "target": 1, "component": "UiTestTarget", "operation": "Say", "string_arg": "L"}]},
  {"id": 15, "name": "Hidden", "parent": 10, "position": [500, 100], "components": [
    {"type": "UiRect", "size": [80, 60]},
    {"type": "UiButton", "target": 1, "component": "UiTestTarget", "operation": "Say", "string_arg": "H"}]},
  {"id": 16, "name": "Cover", "parent": 10, "position": [500, 100], "components": [
    {"type": "UiRect", "size": [200, 200]}, {"type": "UiPanel", "catches_pointer": true}]},
  {"id": 17, "name": "Back", "parent": 10, "position": [-500, 300], "components": [
    {"type": "UiRect", "size": [80, 60]},
    {"type": "UiButton", "cancel": true, "focusable": false, "target": 1, "component": "UiTestTarget", "operation": "Say", "string_arg": "back"}]},
  {"id": 18, "name": "Close", "parent": 10, "position": [-500, -300], "components": [
    {"type": "UiRect", "size": [80, 60]},
    {"type": "UiButton", "cancel": true, "target": 1, "component": "UiTestTarget", "operation": "Say", "string_arg": "close"}]}
]})";

class UiNavigation : public ::testing::Test {
 protected:
  void SetUp() override {
    register_ui_test_types();
    ui_calls().clear();
    ASSERT_TRUE(world_.load_scene_text(kScene, "nav.json", "Nav"));
    world_.step_frame();
  }
  std::string focus() const { return ui_.focused() ? ui_.focused()->name() : ""; }
  static const std::vector<std::string>& said() { return ui_calls(); }
  World world_;
  Ui ui_;
};

TEST_F(UiNavigation, TheFocusMovesToTheNearestPressableButtonThatWay) {
  EXPECT_EQ(focus(), "");
  ui_.navigate(world_, Ui::Move::Down);
  EXPECT_EQ(focus(), "A") << "the first key shows the focus on the first button, not moving it";
  const struct {
    Ui::Move move;
    const char* to;
  } steps[] = {{Ui::Move::Right, "B"},
               {Ui::Move::Down, "C"},  // the locked one under B is passed over for C, beside it
               {Ui::Move::Up, "A"},
               {Ui::Move::Left, "Close"},  // down and left, the only one that way
               {Ui::Move::Left, "Close"},  // nothing further: it stays
               {Ui::Move::Up, "C"},        // the nearer one; the back control above takes no focus
               {Ui::Move::Right, "B"},     // not the covered one beyond it
               {Ui::Move::Right, "B"}};
  for (const auto& s : steps) {
    ui_.navigate(world_, s.move);
    EXPECT_EQ(focus(), s.to);
  }
  EXPECT_TRUE(said().empty()) << "moving presses nothing";
}

TEST_F(UiNavigation, SubmitPressesTheFocusedButtonAndCancelTheTopmostBackControl) {
  EXPECT_FALSE(ui_.submit(world_)) << "the first submit only shows the focus";
  EXPECT_EQ(focus(), "A");
  EXPECT_TRUE(ui_.submit(world_));
  EXPECT_TRUE(ui_.cancel(world_));
  EXPECT_EQ(said(), (std::vector<std::string>{"r.Say(A)", "r.Say(close)"}));
  world_.find("Close")->set_active(false);
  EXPECT_TRUE(ui_.cancel(world_));
  EXPECT_EQ(said().back(), "r.Say(back)") << "a back control need not take the focus";
  world_.find("Back")->set_active(false);
  EXPECT_FALSE(ui_.cancel(world_));
  EXPECT_TRUE(ui_.events().empty()) << "a replay makes these presses again from its keys";
}

TEST_F(UiNavigation, APointerHidesTheFocusAndAHiddenFocusMovesOnToAShownButton) {
  ui_.navigate(world_, Ui::Move::Down);
  ui_.navigate(world_, Ui::Move::Right);
  ASSERT_EQ(focus(), "B");
  ui_.pointer_down(world_, 0, {1, 1});
  ui_.pointer_up(world_, 0, {1, 1});
  EXPECT_EQ(focus(), "");
  world_.find("B")->set_active(false);
  ui_.navigate(world_, Ui::Move::Right);
  EXPECT_EQ(focus(), "A") << "the hidden button lost the focus to the first shown one";
}

}  // namespace
}  // namespace gf::test
