// Frame-by-frame behaviour of the input state: keys, named buttons from several sources, pointer
// buttons, axes raw and smoothed, the on-screen joystick and axes read as buttons.
#include "engine/input/input.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace gf {
namespace {

// Drives an Input frame by frame with the fixed bindings below and checks what its queries answer.
// The usual cycle is to feed events, call begin_frame() and then query; seen() and seen_key()
// gather the three answers for a button or key into one Seen so that a table row can be compared
// at once. Rows of a step table build on the state left by the rows before them, so their order
// matters. The expected axis values follow from the sensitivity, gravity, snap and dead zone given
// here together with kDt, and changing one of these means working the numbers out again.
constexpr std::string_view kBindings = R"({
  "axes": [
    {"name": "Horizontal", "negative": ["left", "a"], "positive": ["right", "d"],
     "pad_axis": "left_x", "dead_zone": 0.2, "screen_joystick": true,
     "sensitivity": 3, "gravity": 6, "snap": true},
    {"name": "Vertical", "negative": ["down"], "positive": ["up"], "pad_axis": "left_y",
     "invert": true, "sensitivity": 2, "gravity": 4, "snap": false}
  ],
  "buttons": [
    {"name": "Jump", "keys": ["space"], "pad": ["a"]},
    {"name": "Fire2", "keys": ["k"], "pad": ["lb"]}
  ]
})";

// Parses the text in memory, so "test.json" serves as a label for error messages and no file is
// read.
Input make_input() {
  Bindings b;
  std::string error;
  EXPECT_TRUE(Bindings::parse(kBindings, "test.json", b, error)) << error;
  return Input(std::move(b));
}

// The three answers are independent: a tap within one frame gives down and up both true with held
// false. Rows fill the struct by position, so the field order must not change.
struct Seen {
  bool down, held, up;
  bool operator==(const Seen&) const = default;
};
// gtest finds this operator through the namespace of Seen and uses it to print a failed
// comparison; without it the output would be raw bytes.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{down " << s.down << ", held " << s.held << ", up " << s.up << "}";
}
Seen seen(const Input& in, ButtonId id) {
  return {in.went_down(id), in.held(id), in.went_up(id)};
}
// Reads the key itself, whether or not a button is bound to it.
Seen seen_key(const Input& in, Key k) {
  return {in.key_went_down(k), in.key_held(k), in.key_went_up(k)};
}

constexpr float kDt = 0.1f;

TEST(InputFrames, KeyAndItsButtonGoDownStayHeldAndGoUpOneFrameEach) {
  Input in = make_input();
  const ButtonId jump = in.button_id("Jump");
  struct Step {
    std::vector<InputEvent> events;
    Seen expected;
  };
  // Each row is one frame. An empty row still runs a frame, which is what clears the edges left by
  // the row before it. Two ups in the same frame count as one release.
  const std::vector<Step> steps = {
      {{}, {false, false, false}},
      {{InputEvent::key_down(Key::Space)}, {true, true, false}},
      {{}, {false, true, false}},
      {{}, {false, true, false}},
      {{InputEvent::key_up(Key::Space)}, {false, false, true}},
      {{}, {false, false, false}},
      // A tap inside one frame is seen as both edges, so it is never lost.
      {{InputEvent::key_down(Key::Space), InputEvent::key_up(Key::Space)}, {true, false, true}},
      {{}, {false, false, false}},
      // A repeated down for a held key is not a new press; a stray up changes nothing.
      {{InputEvent::key_down(Key::Space)}, {true, true, false}},
      {{InputEvent::key_down(Key::Space)}, {false, true, false}},
      {{InputEvent::key_up(Key::Space), InputEvent::key_up(Key::Space)}, {false, false, true}},
      {{InputEvent::key_up(Key::Space)}, {false, false, false}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // The whole list goes in before begin_frame(), and the order inside it counts: down then up is
    // a tap.
    in.feed(steps[i].events);
    in.begin_frame(kDt);
    EXPECT_EQ(seen(in, jump), steps[i].expected) << "frame " << i;
    EXPECT_EQ(seen_key(in, Key::Space), steps[i].expected) << "frame " << i;
    // The overloads that take a name must agree with those that take an id or a Key. Buttons use
    // their name from the bindings, keys their lower-case key name.
    EXPECT_EQ(in.went_down("Jump"), steps[i].expected.down) << "frame " << i;
    EXPECT_EQ(in.key_held("space"), steps[i].expected.held) << "frame " << i;
    EXPECT_EQ(in.key_went_up("space"), steps[i].expected.up) << "frame " << i;
  }
}

TEST(InputFrames, EventsFedDuringAFrameShowOnlyFromTheNextFrame) {
  Input in = make_input();
  // Starts a frame first, so that the key event below arrives while that frame is current.
  in.begin_frame(kDt);
  in.feed(InputEvent::key_down(Key::K));
  // The parentheses around Seen are needed because the preprocessor would split the braced list at
  // its commas into extra macro arguments.
  EXPECT_EQ(seen(in, in.button_id("Fire2")), (Seen{false, false, false}));
  in.begin_frame(kDt);
  EXPECT_EQ(seen(in, in.button_id("Fire2")), (Seen{true, true, false}));
}

// A button is held while at least one source holds it. Space, the pad and the screen overlap
// through steps 0 to 5, and the button goes up at step 6 when the screen lets go last. The second
// screen_down at step 5 must not count as another source, or the single screen_up after it would
// leave the button held.
TEST(InputButtons, KeyPadAndOnScreenButtonShareOneName) {
  Input in = make_input();
  const ButtonId jump = in.button_id("Jump");
  // On-screen events carry the name of the button itself, so they need no entry in the bindings.
  const Name jump_name = "Jump";
  struct Step {
    InputEvent event;
    Seen expected;
  };
  // Down when the first source goes down, up when the last one goes up.
  const std::vector<Step> steps = {
      {InputEvent::key_down(Key::Space), {true, true, false}},
      {InputEvent::pad_down(PadButton::A), {false, true, false}},
      {InputEvent::key_up(Key::Space), {false, true, false}},
      {InputEvent::screen_down(jump_name), {false, true, false}},
      {InputEvent::pad_up(PadButton::A), {false, true, false}},
      {InputEvent::screen_down(jump_name), {false, true, false}},  // already held on screen
      {InputEvent::screen_up(jump_name), {false, false, true}},
      {InputEvent::screen_down(jump_name), {true, true, false}},
      {InputEvent::screen_up(jump_name), {false, false, true}},
      {InputEvent::pad_down(PadButton::A), {true, true, false}},
      {InputEvent::pad_up(PadButton::A), {false, false, true}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    in.feed(steps[i].event);
    in.begin_frame(kDt);
    EXPECT_EQ(seen(in, jump), steps[i].expected) << "step " << i;
  }
  // The pad button keeps its own edges and held state beside those of the button it drives.
  EXPECT_TRUE(in.pad_went_up(PadButton::A));
  EXPECT_FALSE(in.pad_held(PadButton::A));
}

TEST(InputButtons, UnboundAndUnknownInputsChangeNothing) {
  Input in = make_input();
  in.feed(InputEvent::screen_down(Name("NotBound")));
  in.feed(InputEvent::key_down(Key::Unknown));
  // Pointer buttons run from 0 to 2, so 3 and -1 are the nearest values outside the range on
  // either side.
  in.feed(InputEvent::pointer_down(3));
  in.feed(InputEvent::pointer_down(-1));
  in.feed(InputEvent::key_down(Key::Z));  // a real key bound to nothing: only the raw key
  // The events go in together, with the valid key last, so the check on Z also shows that the
  // ignored ones do not stop those after them.
  in.begin_frame(kDt);
  EXPECT_TRUE(in.key_went_down(Key::Z));
  EXPECT_FALSE(in.held("NotBound"));
  EXPECT_FALSE(in.held("Jump"));
  EXPECT_FALSE(in.held("Fire2"));
  EXPECT_FALSE(in.key_held(Key::Unknown));
  EXPECT_FALSE(in.key_held("no such key"));
  // Looks at every pointer button to make sure the out-of-range events were not stored under a
  // valid index.
  for (int b = 0; b < kPointerButtonCount; ++b)
    EXPECT_FALSE(in.pointer_held(b));
  // Queries accept an index outside the range as well and answer false.
  EXPECT_FALSE(in.pointer_held(-1));
  EXPECT_FALSE(in.pointer_held(7));
}

TEST(InputPointer, ButtonsGoDownStayHeldAndGoUp) {
  Input in = make_input();
  in.feed(InputEvent::pointer_down(0));
  // Pointer buttons are tracked separately: 0 is released below while 2 stays held and 1 is never
  // touched.
  in.feed(InputEvent::pointer_down(2));
  in.begin_frame(kDt);
  EXPECT_TRUE(in.pointer_went_down(0));
  EXPECT_TRUE(in.pointer_held(0));
  EXPECT_TRUE(in.pointer_went_down(2));
  EXPECT_FALSE(in.pointer_held(1));
  in.feed(InputEvent::pointer_up(0));
  in.begin_frame(kDt);
  EXPECT_FALSE(in.pointer_went_down(0));
  EXPECT_FALSE(in.pointer_held(0));
  EXPECT_TRUE(in.pointer_went_up(0));
  EXPECT_TRUE(in.pointer_held(2));
  // A frame without events ends the up edge.
  in.begin_frame(kDt);
  EXPECT_FALSE(in.pointer_went_up(0));
}

TEST(InputNames, ResolveOnceAxesAreButtonsTooAndUnknownNamesAnswerNothing) {
  Input in = make_input();
  EXPECT_TRUE(in.axis_id("Horizontal").valid());
  EXPECT_FALSE(in.axis_id("Jump").valid());  // a button is not an axis
  // An axis is also listed among the buttons, so the same name resolves through both lookups.
  EXPECT_TRUE(in.button_id("Horizontal").valid());
  EXPECT_FALSE(in.button_id("Missing").valid());
  EXPECT_NE(in.button_id("Jump"), in.button_id("Fire2"));
  EXPECT_EQ(in.button_name(in.button_id("Fire2")), "Fire2");
  EXPECT_EQ(in.axis_name(in.axis_id("Vertical")), "Vertical");
  // A default-constructed id is invalid. It answers with an empty name, 0 or false, just as an
  // unknown name does, so callers may query without checking valid() first.
  EXPECT_EQ(in.button_name(ButtonId()), "");
  EXPECT_EQ(in.axis(AxisId()), 0.f);
  EXPECT_FALSE(in.went_down(ButtonId()));
  EXPECT_EQ(in.axis("Missing"), 0.f);
}

TEST(InputKeys, EveryCodeHasANameThatReadsBack) {
  // Starts at 1, leaving code 0 out of the round trip. The cast relies on the codes running
  // without gaps up to kKeyCount. Two codes sharing one name would fail here, since the name can
  // read back as only one of them.
  for (int k = 1; k < kKeyCount; ++k) {
    const std::string_view name = key_name(static_cast<Key>(k));
    ASSERT_FALSE(name.empty()) << k;
    EXPECT_EQ(key_from_name(name), static_cast<Key>(k)) << name;
  }
  // Pad buttons and pad axes are checked from 0.
  for (int p = 0; p < kPadButtonCount; ++p) {
    const std::string_view name = pad_button_name(static_cast<PadButton>(p));
    EXPECT_EQ(pad_button_from_name(name), static_cast<PadButton>(p)) << name;
  }
  for (int a = 0; a < kPadAxisCount; ++a) {
    const std::string_view name = pad_axis_name(static_cast<PadAxis>(a));
    EXPECT_EQ(pad_axis_from_name(name), static_cast<PadAxis>(a)) << name;
  }
  EXPECT_EQ(key_from_name("Space"), std::nullopt);  // names are lower case
  EXPECT_EQ(key_from_name(""), std::nullopt);
  EXPECT_EQ(key_name(Key::F11), "f11");
  EXPECT_EQ(key_name(Key::Escape), "escape");
}

TEST(InputAxis, RawIsMinusOneZeroOrOneFromKeys) {
  Input in = make_input();
  const AxisId h = in.axis_id("Horizontal");
  struct Step {
    InputEvent event;
    float raw;
  };
  // Keys on the same side count once: with right, left and A all down the value is 0, not -1.
  // Releasing right gives -1, and releasing left changes nothing because A still holds that side.
  const std::vector<Step> steps = {
      {InputEvent::key_down(Key::Right), 1.f}, {InputEvent::key_down(Key::Left), 0.f},
      {InputEvent::key_down(Key::A), 0.f},     {InputEvent::key_up(Key::Right), -1.f},
      {InputEvent::key_up(Key::Left), -1.f},   {InputEvent::key_up(Key::A), 0.f},
      {InputEvent::key_down(Key::D), 1.f},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    in.feed(steps[i].event);
    in.begin_frame(kDt);
    EXPECT_EQ(in.axis_raw(h), steps[i].raw) << "step " << i;
  }
  EXPECT_EQ(in.axis_raw("Vertical"), 0.f);
}

TEST(InputAxis, SmoothedValueRampsWithSensitivityAndReturnsWithGravity) {
  Input in = make_input();
  const AxisId h = in.axis_id("Horizontal");  // sensitivity 3, gravity 6
  in.feed(InputEvent::key_down(Key::Right));
  // Each frame adds 3 * 0.1 = 0.3. The fourth would reach 1.2 and is capped at 1.
  const float rising[] = {0.3f, 0.6f, 0.9f, 1.f, 1.f};
  for (float expected : rising) {
    in.begin_frame(kDt);
    // Repeated float additions do not land exactly on these decimals, hence the tolerance; the raw
    // value is exact and does not ramp.
    EXPECT_NEAR(in.axis(h), expected, 1e-5f);
    EXPECT_EQ(in.axis_raw(h), 1.f);
  }
  in.begin_frame(0.f);  // no time, no change
  EXPECT_EQ(in.axis(h), 1.f);
  in.feed(InputEvent::key_up(Key::Right));
  // Each frame takes off 6 * 0.1 = 0.6, so 1 becomes 0.4, and the next step stops at 0 instead of
  // passing to -0.2.
  const float falling[] = {0.4f, 0.f, 0.f};
  for (float expected : falling) {
    in.begin_frame(kDt);
    EXPECT_NEAR(in.axis(h), expected, 1e-5f);
    EXPECT_EQ(in.axis_raw(h), 0.f);
  }
}

TEST(InputAxis, ReversalSnapsThroughZeroOrReturnsAtGravityWithoutSnap) {
  Input in = make_input();
  const AxisId h = in.axis_id("Horizontal");  // snap
  const AxisId v = in.axis_id("Vertical");    // no snap: sensitivity 2, gravity 4
  in.feed(InputEvent::key_down(Key::Right));
  in.feed(InputEvent::key_down(Key::Up));
  // Two frames bring Horizontal to 2 * 0.3 = 0.6 and Vertical to 2 * 0.2 = 0.4.
  in.begin_frame(kDt);
  in.begin_frame(kDt);
  EXPECT_NEAR(in.axis(h), 0.6f, 1e-5f);
  EXPECT_NEAR(in.axis(v), 0.4f, 1e-5f);

  // Release and opposite press fall in the same frame, so the raw value jumps from 1 to -1 with no
  // frame at 0 between them. That is the case in which snap makes a difference.
  in.feed(InputEvent::key_up(Key::Right));
  in.feed(InputEvent::key_down(Key::Left));
  in.feed(InputEvent::key_up(Key::Up));
  in.feed(InputEvent::key_down(Key::Down));
  in.begin_frame(kDt);
  EXPECT_NEAR(in.axis(h), -0.3f, 1e-5f);  // jumped to 0, then one step of sensitivity
  EXPECT_NEAR(in.axis(v), 0.f, 1e-5f);    // one step of gravity back to 0, no further
  // Vertical now starts from 0 and moves away from it, so sensitivity applies again instead of
  // gravity: 2 * 0.1 = 0.2 towards -1.
  in.begin_frame(kDt);
  EXPECT_NEAR(in.axis(h), -0.6f, 1e-5f);
  EXPECT_NEAR(in.axis(v), -0.2f, 1e-5f);
}

TEST(InputAxis, PadStickHasADeadZoneIsRescaledAndCanBeInverted) {
  Input in = make_input();
  struct Step {
    InputEvent event;
    float horizontal, vertical;
  };
  // The sticks keep their last position, so LeftX is still at -1 when the right key goes down, and
  // the tie goes to the key. Vertical names no dead zone and takes the default of 0.2, which a
  // full push hides.
  const std::vector<Step> steps = {
      {InputEvent::pad_move(PadAxis::LeftX, 0.15f), 0.f, 0.f},
      {InputEvent::pad_move(PadAxis::LeftX, 0.6f), 0.5f, 0.f},  // (0.6 - 0.2) / 0.8
      {InputEvent::pad_move(PadAxis::LeftX, -1.f), -1.f, 0.f},
      {InputEvent::pad_move(PadAxis::LeftY, 1.f), -1.f, -1.f},  // pads report down as +
      {InputEvent::key_down(Key::Right), 1.f, -1.f},            // equal magnitude: keys first
      {InputEvent::pad_move(PadAxis::LeftX, 5.f), 1.f, -1.f},   // clamped
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    in.feed(steps[i].event);
    in.begin_frame(kDt);
    EXPECT_NEAR(in.axis_raw("Horizontal"), steps[i].horizontal, 1e-6f) << "step " << i;
    EXPECT_NEAR(in.axis_raw("Vertical"), steps[i].vertical, 1e-6f) << "step " << i;
  }
  // The 5 fed in the last step was clamped when it was stored, so the pad reading itself is within
  // -1 to 1.
  EXPECT_EQ(in.pad_axis(PadAxis::LeftX), 1.f);
  EXPECT_EQ(in.pad_axis(PadAxis::LeftY), 1.f);  // as reported, before inversion
}

TEST(InputAxis, OnScreenJoystickFeedsHorizontalOnly) {
  Input in = make_input();
  struct Step {
    float value, expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The first value equals the dead zone of the pad stick, where a stick would read 0, yet the
  // joystick passes it on whole. NaN becomes 0; left in place, it would spread through the
  // smoothing and stay there.
  const std::vector<Step> steps = {{0.2f, 0.2f}, {-0.75f, -0.75f}, {1.7f, 1.f}, {nan, 0.f}};
  for (const Step& s : steps) {
    in.feed(InputEvent::joystick(s.value));
    in.begin_frame(kDt);
    EXPECT_EQ(in.joystick(), s.expected) << s.value;
    EXPECT_EQ(in.axis_raw("Horizontal"), s.expected) << s.value;  // no dead zone on screen
    // Vertical leaves "screen_joystick" out, and the default is false.
    EXPECT_EQ(in.axis_raw("Vertical"), 0.f);
  }
}

TEST(InputAxis, AnAxisIsAButtonHeldWhileAnyOfItsSourcesIsPushed) {
  Input in = make_input();
  const ButtonId h = in.button_id("Horizontal");
  struct Step {
    InputEvent event;
    Seen expected;
  };
  // Held follows the sources and not their sum: left and right together cancel to 0 but still hold
  // the button. A joystick that swings from 0.3 to -0.3 between frames stays pushed, so it makes
  // neither edge.
  const std::vector<Step> steps = {
      {InputEvent::key_down(Key::Right), {true, true, false}},
      {InputEvent::key_down(Key::Left), {false, true, false}},  // raw 0, still pushed
      {InputEvent::key_up(Key::Right), {false, true, false}},
      {InputEvent::key_up(Key::Left), {false, false, true}},
      {InputEvent::joystick(0.3f), {true, true, false}},
      {InputEvent::joystick(-0.3f), {false, true, false}},
      {InputEvent::joystick(0.f), {false, false, true}},
      {InputEvent::pad_move(PadAxis::LeftX, 0.1f), {false, false, false}},  // in the dead zone
      {InputEvent::pad_move(PadAxis::LeftX, 0.5f), {true, true, false}},
      {InputEvent::pad_move(PadAxis::LeftX, 0.f), {false, false, true}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    in.feed(steps[i].event);
    in.begin_frame(kDt);
    EXPECT_EQ(seen(in, h), steps[i].expected) << "step " << i;
  }
  EXPECT_FALSE(in.held("Vertical"));
}

TEST(InputState, ReleaseEventsLetGoOfEverythingThatIsHeld) {
  Input in = make_input();
  in.feed(InputEvent::key_down(Key::Space));
  in.feed(InputEvent::key_down(Key::Left));
  in.feed(InputEvent::pointer_down(0));
  // The left shoulder is bound to Fire2, which the screen event below also holds, and Horizontal
  // likewise gets both a key and the joystick. Letting go of one source would leave these held.
  in.feed(InputEvent::pad_down(PadButton::LeftShoulder));
  // LeftY is inverted, so -0.9 pushes Vertical up.
  in.feed(InputEvent::pad_move(PadAxis::LeftY, -0.9f));
  in.feed(InputEvent::joystick(0.5f));
  in.feed(InputEvent::screen_down(Name("Fire2")));
  in.begin_frame(kDt);
  ASSERT_TRUE(in.held("Jump") && in.held("Fire2") && in.held("Horizontal") && in.held("Vertical"));

  std::vector<InputEvent> release;
  // The release consists of ordinary events that are fed and taken in by begin_frame(), so the
  // buttons show a went_up() edge just as after a real release.
  in.release_events(release);
  in.feed(release);
  in.begin_frame(kDt);
  for (const char* name : {"Jump", "Fire2", "Horizontal", "Vertical"}) {
    EXPECT_FALSE(in.held(name)) << name;
    EXPECT_TRUE(in.went_up(name)) << name;
  }
  EXPECT_TRUE(in.pointer_went_up(0));
  EXPECT_FALSE(in.key_held(Key::Left));
  EXPECT_EQ(in.axis_raw("Horizontal"), 0.f);
  EXPECT_EQ(in.axis_raw("Vertical"), 0.f);
  EXPECT_EQ(in.joystick(), 0.f);
  // Emptied first, so that whatever is found below comes from the second call. With nothing held
  // there is nothing to release.
  release.clear();
  in.release_events(release);
  EXPECT_TRUE(release.empty());
}

}  // namespace
}  // namespace gf
