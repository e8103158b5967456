// The bindings file: the shipped one gives the game its controls; broken ones are refused with a
// line that names the file and the entry.
#include "engine/input/bindings.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.hpp"

namespace gf {
namespace {

// Checks how a bindings file becomes the controls of an Input, both for the shipped JSON and for
// small texts written in place. The shipped-file tests load it through shipped_input(), feed
// events, call begin_frame() and then query, because fed events reach the state at the next frame.
// The parsing tests call Bindings directly and compare the resulting fields or the exact error
// text. Each test builds its own objects, but the cases of one loop share an Input, so a case has
// to release what it pressed before the next one starts.
const std::string kShipped = std::string(GEMFALL_DATA_DIR) + "/input/bindings.json";

Input shipped_input() {
  Bindings b;
  std::string error;
  // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a function that
  // returns void. A failed load is reported with its error and the test carries on with whatever b
  // holds.
  EXPECT_TRUE(Bindings::load_file(kShipped, b, error)) << error;
  return Input(std::move(b));
}

TEST(InputBindings, ShippedFileBindsEveryGameButtonToItsKeyAndPadButton) {
  Input in = shipped_input();
  struct Case {
    const char* button;
    Key key;
    PadButton pad;
  };
  // These rows repeat what the shipped JSON says, so rebinding a control there means changing its
  // row here as well.
  const Case cases[] = {
      {"Jump", Key::Space, PadButton::A},          {"Fire1", Key::J, PadButton::X},
      {"Fire2", Key::K, PadButton::LeftShoulder},  {"Interactuar", Key::E, PadButton::Y},
      {"InteractuarSoltar", Key::Q, PadButton::B}, {"Cancel", Key::Escape, PadButton::Start},
      {"Tecla", Key::T, PadButton::Back},
  };
  for (const Case& c : cases) {
    // An unknown name answers false to every query, so the test stops here instead of adding
    // misleading failures below.
    ASSERT_TRUE(in.button_id(c.button).valid()) << c.button;
    in.feed(InputEvent::key_down(c.key));
    in.begin_frame(1 / 60.f);
    EXPECT_TRUE(in.went_down(c.button)) << c.button;
    in.feed(InputEvent::key_up(c.key));
    // The key goes up and the pad button goes down before the same begin_frame(), so by the check
    // below the pad is the one source left that can hold the button.
    in.feed(InputEvent::pad_down(c.pad));
    in.begin_frame(1 / 60.f);
    EXPECT_TRUE(in.held(c.button)) << c.button << " from the pad";
    in.feed(InputEvent::pad_up(c.pad));
    // This frame leaves the button released, which the next case relies on since it uses the same
    // Input.
    in.begin_frame(1 / 60.f);
    EXPECT_FALSE(in.held(c.button)) << c.button;
  }
}

TEST(InputBindings, ShippedFileMovesWithArrowsLettersDpadAndStick) {
  Input in = shipped_input();
  struct Case {
    // The stick and the on-screen joystick have no release event, so their "up" is a move back to
    // 0.
    InputEvent down, up;
    const char* axis;
    float raw;
  };
  // Keys and d-pad buttons give a full -1 or 1. A stick pushed to 1 also reads 1 whatever its dead
  // zone d, since (1 - d) / (1 - d) is 1, while the on-screen joystick passes -0.4 through
  // unscaled.
  const Case cases[] = {
      {InputEvent::key_down(Key::Left), InputEvent::key_up(Key::Left), "Horizontal", -1},
      {InputEvent::key_down(Key::A), InputEvent::key_up(Key::A), "Horizontal", -1},
      {InputEvent::key_down(Key::Right), InputEvent::key_up(Key::Right), "Horizontal", 1},
      {InputEvent::key_down(Key::D), InputEvent::key_up(Key::D), "Horizontal", 1},
      {InputEvent::pad_down(PadButton::DpadLeft), InputEvent::pad_up(PadButton::DpadLeft),
       "Horizontal", -1},
      {InputEvent::pad_move(PadAxis::LeftX, 1), InputEvent::pad_move(PadAxis::LeftX, 0),
       "Horizontal", 1},
      {InputEvent::joystick(-0.4f), InputEvent::joystick(0), "Horizontal", -0.4f},
      {InputEvent::key_down(Key::Up), InputEvent::key_up(Key::Up), "Vertical", 1},
      {InputEvent::key_down(Key::S), InputEvent::key_up(Key::S), "Vertical", -1},
      {InputEvent::pad_move(PadAxis::LeftY, -1), InputEvent::pad_move(PadAxis::LeftY, 0),
       "Vertical", 1},  // stick pushed up
  };
  for (const Case& c : cases) {
    in.feed(c.down);
    in.begin_frame(1 / 60.f);
    EXPECT_FLOAT_EQ(in.axis_raw(c.axis), c.raw) << c.axis << " " << c.raw;
    in.feed(c.up);
    in.begin_frame(1 / 60.f);
    // The raw value drops to exactly 0 in the frame of the release; only the smoothed value takes
    // time to return.
    EXPECT_EQ(in.axis_raw(c.axis), 0.f) << c.axis;
  }
}

// A name is enough for an axis or a button. Changing a default changes the feel of every axis that
// leaves the field out.
TEST(InputBindings, OmittedFieldsTakeTheirDefaults) {
  Bindings b;
  std::string error;
  ASSERT_TRUE(Bindings::parse(
      R"({"axes": [{"name": "Horizontal"}], "buttons": [{"name": "Jump"}]})", "min.json", b, error))
      << error;
  ASSERT_EQ(b.axes.size(), 1u);
  EXPECT_EQ(b.axes[0].dead_zone, 0.2f);
  EXPECT_EQ(b.axes[0].sensitivity, 3.f);
  EXPECT_EQ(b.axes[0].gravity, 3.f);
  EXPECT_TRUE(b.axes[0].snap);
  EXPECT_FALSE(b.axes[0].has_pad_axis);
  EXPECT_FALSE(b.axes[0].screen_joystick);
  ASSERT_EQ(b.buttons.size(), 1u);
  EXPECT_TRUE(b.buttons[0].keys.empty());
}

// Each case is a whole file with the exact error expected. An entry with a usable name is reported
// by that name, as in button "Jump"; one without is reported by its position, as in buttons[0].
TEST(InputBindings, BrokenFilesAreRefusedWithFileEntryAndReason) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"buttons": [{"name": "Jump", "keys": ["spce"]}]})",
       R"(b.json: button "Jump": unknown key name "spce" in "keys")"},
      {R"({"buttons": [{"name": "Jump", "pad": ["z"]}]})",
       R"(b.json: button "Jump": unknown pad button name "z" in "pad")"},
      {R"({"buttons": [{"name": "Jump", "keys": "space"}]})",
       R"(b.json: button "Jump": "keys" must be an array of key names)"},
      {R"({"buttons": [{"name": "Jump", "keys": [32]}]})",
       R"(b.json: button "Jump": "keys" must be an array of key names)"},
      {R"({"buttons": [{"name": "Jump", "kyes": ["space"]}]})",
       R"(b.json: button "Jump": unknown field "kyes")"},
      {R"({"buttons": [{"name": "Jump"}, {"name": "Jump"}]})",
       R"(b.json: button "Jump": the name is already used by another axis or button)"},
      {R"({"axes": [{"name": "Jump"}], "buttons": [{"name": "Jump"}]})",
       R"(b.json: button "Jump": the name is already used by another axis or button)"},
      {R"({"buttons": [{"keys": ["space"]}]})",
       R"(b.json: buttons[0]: "name" must be a non-empty string without spaces)"},
      {R"({"buttons": [{"name": "Fire 1"}]})",
       R"(b.json: buttons[0]: "name" must be a non-empty string without spaces)"},
      {R"({"buttons": ["Jump"]})", R"(b.json: buttons[0]: must be an object)"},
      {R"({"buttons": {"Jump": {}}})", R"(b.json: "buttons" must be an array)"},
      {R"({"axes": [{"name": "Horizontal", "negative": ["left", "lft"]}]})",
       R"(b.json: axis "Horizontal": unknown key name "lft" in "negative")"},
      {R"({"axes": [{"name": "Horizontal", "pad_axis": "left_z"}]})",
       R"(b.json: axis "Horizontal": unknown pad axis name "left_z" in "pad_axis")"},
      {R"({"axes": [{"name": "Horizontal", "pad_axis": 0}]})",
       R"(b.json: axis "Horizontal": "pad_axis" must be a pad axis name)"},
      {R"({"axes": [{"name": "Horizontal", "dead_zone": 1}]})",
       R"(b.json: axis "Horizontal": "dead_zone" must be a number from 0 up to (not including) 1)"},
      {R"({"axes": [{"name": "Horizontal", "dead_zone": "0.2"}]})",
       R"(b.json: axis "Horizontal": "dead_zone" must be a number from 0 up to (not including) 1)"},
      {R"({"axes": [{"name": "Horizontal", "sensitivity": 0}]})",
       R"(b.json: axis "Horizontal": "sensitivity" must be a number above 0)"},
      {R"({"axes": [{"name": "Horizontal", "snap": 1}]})",
       R"(b.json: axis "Horizontal": "snap" must be true or false)"},
      {R"({"axis": []})", R"(b.json: unknown field "axis")"},
      {R"([1, 2])", R"(b.json: the top level must be an object with "axes" and "buttons")"},
      {"{\"buttons\": [\n{\"name\": \"Jump\",}\n]}",
       "b.json: malformed JSON: parse error at line 2, column 17: syntax error while parsing "
       "object key - unexpected '}'; expected string literal"},
      {"",
       "b.json: malformed JSON: parse error at line 1, column 1: syntax error while parsing "
       "value - unexpected end of input; expected '[', '{', or a literal"},
  };
  for (const Case& c : cases) {
    Bindings b;
    // The target starts with one button, so a parse that clears or half fills it before failing is
    // caught by the checks below.
    b.buttons.push_back({"Kept", {Key::A}, {}});
    std::string error;
    EXPECT_FALSE(Bindings::parse(c.json, "b.json", b, error)) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
    // An error stays on one line even when the JSON it describes spans several.
    EXPECT_EQ(error.find('\n'), std::string::npos);
    ASSERT_EQ(b.buttons.size(), 1u) << "a refused file must leave the bindings as they were";
    EXPECT_EQ(b.buttons[0].name, "Kept");
  }
}

TEST(InputBindings, AMissingFileIsRefused) {
  Bindings b;
  std::string error;
  // The error repeats the path exactly as it was passed in, here one whose directory does not
  // exist.
  EXPECT_FALSE(Bindings::load_file("/nonexistent/bindings.json", b, error));
  EXPECT_EQ(error, "/nonexistent/bindings.json: cannot open the file");
}

}  // namespace
}  // namespace gf
