// Replay files: what is recorded reads back event for event and drives the input the same way;
// hand-edited files with mistakes are refused at the line that is wrong.
#include "engine/input/replay.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/input/input.hpp"

namespace gf {
namespace {

// Builds an input from the game's own bindings file, so the button and axis names used in these
// tests have to exist there. A load failure is reported with EXPECT because ASSERT cannot be used
// in a function that returns a value.
Input shipped_input() {
  Bindings b;
  std::string error;
  EXPECT_TRUE(Bindings::load_file(std::string(GEMFALL_DATA_DIR) + "/input/bindings.json", b, error))
      << error;
  return Input(std::move(b));
}

// What a replay should give back, keyed by frame. A frame without input has no entry, so readers
// look it up with find and treat a miss as an empty list.
struct Recorded {
  std::map<std::uint64_t, std::vector<InputEvent>> events;
  std::map<std::uint64_t, std::vector<std::string>> presses;
};

// A short session: walking, a tap, pad, stick and joystick values that are not round in
// decimal, on-screen buttons and UI presses (one with spaces in its name).
Recorded sample_session(ReplayRecorder& rec) {
  Recorded r;
  // Each event goes both to the recorder and to the expected list, so the two cannot drift apart.
  // Calls must be in frame order, because the recorder refuses a frame lower than the last one.
  auto add = [&](std::uint64_t frame, InputEvent e) {
    EXPECT_TRUE(rec.record(frame, e));
    r.events[frame].push_back(e);
  };
  auto press = [&](std::uint64_t frame, const char* name) {
    EXPECT_TRUE(rec.record_press(frame, name));
    r.presses[frame].push_back(name);
  };
  press(0, "BotonJugar");
  add(3, InputEvent::key_down(Key::Right));
  // Down and up fall in the same frame, so their order within the frame has to survive as well;
  // sorting or merging events would lose the tap.
  add(20, InputEvent::key_down(Key::Space));
  add(20, InputEvent::key_up(Key::Space));
  add(21, InputEvent::pointer_down(0));
  press(21, "Boton Nivel (2)");
  add(22, InputEvent::pointer_up(0));
  add(30, InputEvent::key_up(Key::Right));
  add(31, InputEvent::pad_move(PadAxis::LeftX, -0.333333f));
  add(32, InputEvent::pad_down(PadButton::X));
  add(33, InputEvent::pad_up(PadButton::X));
  add(34, InputEvent::pad_move(PadAxis::LeftX, 0.f));
  // 0.1 has no exact binary form. The tests compare floats for equality, so the text must hold
  // enough digits to read back as the very same float.
  add(40, InputEvent::joystick(0.1f));
  add(41, InputEvent::joystick(-1.f));
  add(42, InputEvent::joystick(0.f));
  add(50, InputEvent::screen_down(Name("Fire2")));
  add(55, InputEvent::screen_up(Name("Fire2")));
  add(60, InputEvent::key_down(Key::F11));
  add(60, InputEvent::key_up(Key::F11));
  return r;
}

TEST(InputReplay, RecordedSessionReadsBackWithTheSameEventsPerFrame) {
  ReplayRecorder rec;
  ASSERT_TRUE(rec.set_meta("scene", "Nivel1"));
  const Recorded session = sample_session(rec);
  // The end lies 30 frames after the last event at frame 60, so the replay's length comes from
  // finish and not from the last input.
  ASSERT_TRUE(rec.finish(90));

  Replay replay;
  std::string error;
  // Passing an input makes the parser check on-screen button names, here Fire2, against the
  // bindings.
  const Input names = shipped_input();
  ASSERT_TRUE(replay.parse(rec.text(), "run.replay", error, &names)) << error;
  EXPECT_EQ(replay.meta("scene"), "Nivel1");
  EXPECT_EQ(replay.meta("missing"), "");
  EXPECT_EQ(replay.end_frame(), 90u);
  // Walks every frame, not just those with input, so an event that landed on the wrong frame fails
  // twice: missing in one and extra in another.
  for (std::uint64_t frame = 0; frame <= 90; ++frame) {
    const auto events = replay.events(frame);
    auto want = session.events.find(frame);
    const std::vector<InputEvent> got(events.begin(), events.end());
    EXPECT_EQ(got, want == session.events.end() ? std::vector<InputEvent>{} : want->second)
        << "frame " << frame;
    // UI presses are kept apart from input events and come back through ui_actions, so they are
    // compared separately.
    std::vector<std::string> presses;
    for (const ReplayUiAction& a : replay.ui_actions(frame))
      presses.push_back(a.object);
    auto want_presses = session.presses.find(frame);
    EXPECT_EQ(presses, want_presses == session.presses.end() ? std::vector<std::string>{}
                                                             : want_presses->second)
        << "frame " << frame;
  }
  // A frame past the end gives an empty list and is not an error.
  EXPECT_TRUE(replay.events(1000).empty());
}

TEST(InputReplay, AdvertisingOutcomesRoundTripAndUnknownOnesAreNotWritten) {
  ReplayRecorder rec;
  ASSERT_TRUE(rec.record_ui(4, {ReplayUiAction::Kind::Ad, "finished"}));
  // A press shares frame 4 with the ad outcome, to show that different kinds keep the order in
  // which they were recorded.
  ASSERT_TRUE(rec.record_ui(4, {ReplayUiAction::Kind::Press, "BotonVideo"}));
  ASSERT_TRUE(rec.record_ui(9, {ReplayUiAction::Kind::Ad, "failed"}));
  // The refused outcome must leave nothing in the text, which is why frame 9 has exactly one
  // action below.
  EXPECT_FALSE(rec.record_ui(9, {ReplayUiAction::Kind::Ad, "maybe"}));
  Replay replay;
  std::string error;
  ASSERT_TRUE(replay.parse(rec.text(), "ad.replay", error)) << error;
  ASSERT_EQ(replay.ui_actions(4).size(), 2u);
  EXPECT_EQ(replay.ui_actions(4)[0], (ReplayUiAction{ReplayUiAction::Kind::Ad, "finished"}));
  EXPECT_EQ(replay.ui_actions(4)[1].object, "BotonVideo");
  ASSERT_EQ(replay.ui_actions(9).size(), 1u);
  EXPECT_EQ(replay.ui_actions(9)[0].object, "failed");
  // An outcome recorded without a number of frames reads back as not timed, which differs from one
  // timed at zero.
  EXPECT_FALSE(replay.ui_actions(9)[0].timed);
  // A recorded video's line goes in at the frame it was asked for, before later lines.
  ASSERT_TRUE(rec.record_ui(20, {ReplayUiAction::Kind::Press, "Otro"}));
  // The recorder has already reached frame 20, yet this line for frame 6 is accepted: record_ad
  // inserts at its own frame, while the other record calls refuse to go back.
  ASSERT_TRUE(rec.record_ad(6, "skipped", 240));
  // unready cannot take a number of frames; the parser refuses it too.
  EXPECT_FALSE(rec.record_ad(7, "unready", 1));
  // Taking the text does not close the recorder, so it could be added to and read a second time.
  // parse replaces what the replay held before.
  ASSERT_TRUE(replay.parse(rec.text(), "ad.replay", error)) << error;
  ASSERT_EQ(replay.ui_actions(6).size(), 1u);
  // The last two values are the timed flag and the 240 frames given to record_ad.
  EXPECT_EQ(replay.ui_actions(6)[0],
            (ReplayUiAction{ReplayUiAction::Kind::Ad, "skipped", 0, 0, true, 240}));
  EXPECT_EQ(replay.ui_actions(20).size(), 1u);
}

TEST(InputReplay, SavedFileLoadsBackAndReplacesAnOldOne) {
  // The process id in the name keeps test runs going on at the same time from sharing a file.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("gemfall_input_replay_" + std::to_string(getpid()) + ".replay"))
                               .string();
  std::string error;
  ReplayRecorder old_run;
  // The older recording has its only event at frame 5, a frame the sample session leaves empty, so
  // any trace of it in the new file would show there.
  ASSERT_TRUE(old_run.record(5, InputEvent::key_down(Key::A)));
  ASSERT_TRUE(old_run.save(path, error)) << error;

  ReplayRecorder rec;
  sample_session(rec);
  ASSERT_TRUE(rec.save(path, error)) << error;
  // Nothing may be left under the temporary name after a successful save.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  Replay replay;
  ASSERT_TRUE(replay.load(path, error)) << error;
  EXPECT_TRUE(replay.events(5).empty());
  ASSERT_EQ(replay.events(20).size(), 2u);
  EXPECT_EQ(replay.events(20)[1], InputEvent::key_up(Key::Space));
  EXPECT_EQ(replay.end_frame(), 60u);  // no finish(): the "end" line is the last frame with input
  std::remove(path.c_str());

  // The file is gone now. A failed load must also drop the session read just before, so the replay
  // ends up empty and not holding old events.
  EXPECT_FALSE(replay.load(path, error));
  EXPECT_EQ(error, "cannot open " + path + ": No such file or directory");
  EXPECT_TRUE(replay.empty());
}

// Feeding a live run and its replay into two inputs gives the same state on every frame.
TEST(InputReplay, ReplayDrivesTheInputExactlyAsTheRecordedRun) {
  Input live = shipped_input();
  ReplayRecorder rec;
  // Only the input events matter in this test. The UI presses in the session are not fed to either
  // input.
  const Recorded session = sample_session(rec);
  Replay replay;
  std::string error;
  ASSERT_TRUE(replay.parse(rec.text(), "run.replay", error)) << error;
  Input replayed = shipped_input();

  const char* names[] = {"Jump", "Fire1", "Fire2", "Horizontal"};
  // Runs ten frames past the last event at frame 60, so the states after the final release are
  // compared too.
  for (std::uint64_t frame = 0; frame <= 70; ++frame) {
    // The live input is fed only on frames that have events, the replayed one on every frame with
    // a list that may be empty. Both must come to the same result.
    if (auto it = session.events.find(frame); it != session.events.end()) live.feed(it->second);
    replayed.feed(replay.events(frame));
    // Events are fed before begin_frame, and both inputs get the same time step. Any value that
    // builds up over time would otherwise differ between the two.
    live.begin_frame(1 / 60.f);
    replayed.begin_frame(1 / 60.f);
    for (const char* n : names) {
      EXPECT_EQ(live.went_down(n), replayed.went_down(n)) << n << " frame " << frame;
      EXPECT_EQ(live.held(n), replayed.held(n)) << n << " frame " << frame;
      EXPECT_EQ(live.went_up(n), replayed.went_up(n)) << n << " frame " << frame;
    }
    // Exact equality is meant: the same events and the same steps must give the same floats, with
    // no tolerance.
    EXPECT_EQ(live.axis("Horizontal"), replayed.axis("Horizontal")) << "frame " << frame;
    EXPECT_EQ(live.axis_raw("Horizontal"), replayed.axis_raw("Horizontal")) << frame;
    EXPECT_EQ(live.pointer_held(0), replayed.pointer_held(0)) << "frame " << frame;
  }
}

TEST(InputReplay, HandWrittenFileWithCommentsBlankLinesAndCrlfReads) {
  // Spaces before, between and after the words are skipped, and a carriage return at the end of a
  // line does not become part of the last word.
  const std::string text =
      "# a level walked by hand\r\n"
      "gemfall-replay 1\r\n"
      "meta scene Nivel2\r\n"
      "\r\n"
      "120 key+ space\r\n"
      "  # jump held for five frames\r\n"
      "125   key-   space  \r\n"
      "300 joy 0.50\r\n"
      "400 press BotonNivel1\r\n"
      "410 btn+ Jump\r\n"
      "410 axis left_y -1\r\n"
      "end 500\r\n";
  Replay replay;
  std::string error;
  ASSERT_TRUE(replay.parse(text, "walk.replay", error)) << error;
  EXPECT_EQ(replay.meta("scene"), "Nivel2");
  ASSERT_EQ(replay.events(120).size(), 1u);
  EXPECT_EQ(replay.events(120)[0], InputEvent::key_down(Key::Space));
  EXPECT_EQ(replay.events(125)[0], InputEvent::key_up(Key::Space));
  // Numbers are compared by value, so 0.50 reads the same as 0.5.
  EXPECT_EQ(replay.events(300)[0], InputEvent::joystick(0.5f));
  ASSERT_EQ(replay.ui_actions(400).size(), 1u);
  EXPECT_EQ(replay.ui_actions(400)[0],
            (ReplayUiAction{ReplayUiAction::Kind::Press, "BotonNivel1"}));
  // A press is a UI action, so the frame has one of those and no input event.
  EXPECT_TRUE(replay.events(400).empty());
  // Copied into a vector so the whole frame can be compared at once, in file order: the button
  // first, then the axis.
  const std::vector<InputEvent> at410(replay.events(410).begin(), replay.events(410).end());
  EXPECT_EQ(at410, (std::vector<InputEvent>{InputEvent::screen_down(Name("Jump")),
                                            InputEvent::pad_move(PadAxis::LeftY, -1.f)}));
  EXPECT_EQ(replay.end_frame(), 500u);
}

TEST(InputReplay, MalformedLinesAreRefusedWithTheirLineNumber) {
  const std::string head = "gemfall-replay 1\n";
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"", "r.replay:1: expected the header line \"gemfall-replay 1\""},
      {"# only a comment\n", "r.replay:1: expected the header line \"gemfall-replay 1\""},
      {"10 key+ space\n", "r.replay:1: expected the header line \"gemfall-replay 1\""},
      {"gemfall-replay 2\n", "r.replay:1: unsupported replay version \"2\" (this build reads 1)"},
      {head + "10 key+ spcae\n", "r.replay:2: unknown key name \"spcae\""},
      {head + "10 kye+ space\n",
       "r.replay:2: unknown event \"kye+\" (expected one of key+, key-, ptr+, ptr-, pad+, pad-, "
       "axis, joy, btn+, btn-, press, touch+, touch-, stick, ad)"},
      {head + "10 key+\n", "r.replay:2: \"key+\" needs an argument"},
      {head + "10 ad\n", "r.replay:2: \"ad\" needs one of finished, skipped, failed, unready"},
      {head + "10 ad won\n", "r.replay:2: \"ad\" needs one of finished, skipped, failed, unready"},
      {head + "10 ad finished twice\n",
       "r.replay:2: \"ad finished\" takes a number of frames after it, found \"twice\""},
      {head + "10 ad unready 5\n",
       "r.replay:2: \"ad unready\" takes a number of frames after it, found \"5\""},
      {head + "10 ad skipped 5 6\n",
       "r.replay:2: \"ad\" needs one of finished, skipped, failed, unready"},
      {head + "10 key+ space left\n", "r.replay:2: unexpected \"left\" after the event"},
      {head + "10\n", "r.replay:2: missing event after frame 10"},
      {head + "ten key+ space\n",
       "r.replay:2: expected a frame number, \"meta\" or \"end\", found \"ten\""},
      {head + "-1 key+ space\n",
       "r.replay:2: expected a frame number, \"meta\" or \"end\", found \"-1\""},
      {head + "99999999999999999999999 key+ space\n",
       "r.replay:2: expected a frame number, \"meta\" or \"end\", found "
       "\"99999999999999999999999\""},
      {head + "10 key+ a\n\n12 key- a\n11 key+ b\n",
       "r.replay:5: frame 11 comes after frame 12: frame numbers must not go backwards"},
      {head + "10 ptr+ 3\n", "r.replay:2: pointer button must be 0, 1 or 2, found \"3\""},
      {head + "10 pad+ z\n", "r.replay:2: unknown pad button name \"z\""},
      {head + "10 axis left_z 0.5\n", "r.replay:2: unknown pad axis name \"left_z\""},
      {head + "10 axis left_x\n",
       "r.replay:2: axis value must be a number from -1 to 1, found \"\""},
      {head + "10 joy 1.5\n",
       "r.replay:2: joystick value must be a number from -1 to 1, found "
       "\"1.5\""},
      {head + "10 joy nan\n",
       "r.replay:2: joystick value must be a number from -1 to 1, found "
       "\"nan\""},
      {head + "10 joy 0.5x\n",
       "r.replay:2: joystick value must be a number from -1 to 1, found "
       "\"0.5x\""},
      {head + "10 press\n", "r.replay:2: \"press\" needs a UI object name"},
      {head + "10 touch+\n", "r.replay:2: \"touch+\" needs a UI object name"},
      {head + "10 stick 0.5 Joystick\n",
       "r.replay:2: \"stick\" needs X and Y from -1 to 1, then the joystick's object name"},
      {head + "10 stick 0.5 2 Joystick\n",
       "r.replay:2: \"stick\" needs X and Y from -1 to 1, then the joystick's object name"},
      {head + "10 stick 0.5 0\n", "r.replay:2: \"stick\" needs a UI object name"},
      {head + "10 press Boton\tJugar\n",
       "r.replay:2: the UI object name holds a control character"},
      {head + "10 touch+ Boton\rSalto\n",
       "r.replay:2: the UI object name holds a control character"},
      {head + "10 key+ a\nmeta scene Nivel1\n",
       "r.replay:3: \"meta\" lines must come before the first frame line"},
      {head + "meta\n", "r.replay:2: \"meta\" needs a key"},
      {head + "20 key+ a\nend 10\n", "r.replay:3: end frame 10 is before frame 20"},
      {head + "end x\n", "r.replay:2: \"end\" needs one frame number, found \"x\""},
      {head + "end 30\n40 key+ a\n", "r.replay:3: nothing may follow the \"end\" line"},
      // Cut short: the recorder always ends with "end", so a file without it lost its tail.
      {head,
       "r.replay:1: no \"end\" line: the replay was cut short (a recording ends with "
       "\"end FRAME\")"},
      {head + "10 key+ a\n# more\n\n",
       "r.replay:4: no \"end\" line: the replay was cut short (a recording ends with \"end "
       "FRAME\")"},
      {head + "10 key+ a\n20 ke",
       "r.replay:3: unknown event \"ke\" (expected one of key+, key-, "
       "ptr+, ptr-, pad+, pad-, axis, joy, btn+, btn-, press, touch+, "
       "touch-, stick, ad)"},
      {head + "10 key+ a\nen",
       "r.replay:3: expected a frame number, \"meta\" or \"end\", found "
       "\"en\""},
      {head + "end 5184001\n",
       "r.replay:2: end frame 5184001 is beyond the limit of 5184000 "
       "frames (a day at 60 frames a second)"},
      {head + "5184001 key+ a\nend 5184001\n",
       "r.replay:2: frame 5184001 is beyond the limit of 5184000 frames (a day at 60 frames a "
       "second)"},
      {head + "18446744073709551615 key+ a\n",
       "r.replay:2: frame 18446744073709551615 is beyond the limit of 5184000 frames (a day at "
       "60 frames a second)"},
  };
  for (const Case& c : cases) {
    Replay replay;
    std::string error;
    // A good file is read first so that the replay holds an event at frame 0. The refused file
    // must then clear it; with a new replay the emptiness checks below would prove nothing.
    ASSERT_TRUE(replay.parse(head + "0 key+ a\nend 0\n", "r.replay", error)) << error;
    EXPECT_FALSE(replay.parse(c.text, "r.replay", error)) << c.text;
    // The whole message is compared, so rewording one in the parser means changing it here too.
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_TRUE(replay.empty()) << "a refused file must leave no events behind";
    EXPECT_TRUE(replay.events(0).empty());
  }
}

TEST(InputReplay, OnScreenButtonsMustExistWhenTheInputIsGiven) {
  const Input names = shipped_input();
  Replay replay;
  std::string error;
  // The same text is refused with an input and accepted without one: names are checked only when
  // there are bindings to check against.
  EXPECT_FALSE(replay.parse("gemfall-replay 1\n5 btn+ Jmp\nend 5\n", "r.replay", error, &names));
  EXPECT_EQ(error, "r.replay:2: no input button or axis is named \"Jmp\"");
  EXPECT_TRUE(replay.parse("gemfall-replay 1\n5 btn+ Jmp\nend 5\n", "r.replay", error)) << error;
  // An axis name is accepted for btn+ as well as a button name.
  EXPECT_TRUE(
      replay.parse("gemfall-replay 1\n5 btn+ Horizontal\nend 5\n", "r.replay", error, &names))
      << error;
  // The last frame a replay may name.
  EXPECT_TRUE(replay.parse("gemfall-replay 1\n5184000 key+ a\nend 5184000\n", "r.replay", error))
      << error;
}

// The recorder turns down anything the parser would refuse or read differently, and says so by
// returning false. The calls refused here must leave no trace in the text read back at the end.
TEST(InputReplay, RecorderRefusesWhatCouldNotBeReadBack) {
  ReplayRecorder rec;
  EXPECT_TRUE(rec.record(10, InputEvent::key_down(Key::A)));
  EXPECT_FALSE(rec.record(9, InputEvent::key_up(Key::A)));  // frames never go back
  EXPECT_FALSE(rec.record_press(9, "BotonJugar"));
  EXPECT_FALSE(rec.record(11, InputEvent::key_down(Key::Unknown)));
  EXPECT_FALSE(rec.record(11, InputEvent::pointer_down(3)));
  EXPECT_FALSE(rec.record(11, InputEvent::screen_down(Name())));
  EXPECT_FALSE(rec.record_press(11, ""));
  // Spaces separate the words of a line, so a leading one could not be told from the separator.
  EXPECT_FALSE(rec.record_press(11, " Boton"));
  EXPECT_FALSE(rec.record_press(11, "Boton\nJugar"));
  // The key of a meta line is a single word; with a space in it, the second word would be read as
  // part of the value.
  EXPECT_FALSE(rec.set_meta("two words", "x"));
  // A line break in the value would start a new line in the file.
  EXPECT_FALSE(rec.set_meta("scene", "a\nb"));
  // The end cannot come before frame 10, which is already recorded. The refused call leaves the
  // recorder open, so finish(12) still works.
  EXPECT_FALSE(rec.finish(9));
  EXPECT_TRUE(rec.finish(12));
  EXPECT_FALSE(rec.record(13, InputEvent::key_up(Key::A)));  // after the end
  // Frame 12 is the end frame itself and still takes input; only later frames are refused.
  EXPECT_TRUE(rec.record(12, InputEvent::key_up(Key::A)));
  // Out-of-range values are stored as the input state takes them.
  ReplayRecorder values;
  // 3 is outside the range -1 to 1. It is recorded as 1 rather than refused, so the file stays
  // readable.
  EXPECT_TRUE(values.record(0, InputEvent::joystick(3.f)));
  Replay replay;
  std::string error;
  ASSERT_TRUE(replay.parse(values.text(), "v.replay", error)) << error;
  EXPECT_EQ(replay.events(0)[0], InputEvent::joystick(1.f));

  ASSERT_TRUE(replay.parse(rec.text(), "r.replay", error)) << error;
  const std::vector<InputEvent> at10(replay.events(10).begin(), replay.events(10).end());
  // Frame 10 holds the single accepted event, without the release that was refused for frame 9.
  EXPECT_EQ(at10, std::vector<InputEvent>{InputEvent::key_down(Key::A)});
  EXPECT_EQ(replay.end_frame(), 12u);
}

TEST(InputReplay, TouchControlsAndJoystickMovesRoundTrip) {
  using K = ReplayUiAction::Kind;
  // One name holds a space, so a name has to run to the end of its line. That is why a stick line
  // puts its two numbers before the name.
  const std::vector<ReplayUiAction> actions = {{K::TouchDown, "Boton Salto"},
                                               {K::Stick, "Joystick", 0.5f, -0.25f},
                                               {K::TouchUp, "Boton Salto"},
                                               {K::Press, "BotonContinuar"}};
  ReplayRecorder rec;
  for (const ReplayUiAction& a : actions)
    ASSERT_TRUE(rec.record_ui(7, a));
  // Each axis is clamped on its own: 3 becomes 1 and -9 becomes -1.
  EXPECT_TRUE(rec.record_ui(8, {K::Stick, "Joystick", 3.f, -9.f}));  // clamped to -1..1
  Replay replay;
  std::string error;
  ASSERT_TRUE(replay.parse(rec.text(), "r.replay", error)) << error;
  const auto got = replay.ui_actions(7);
  // Four actions of three kinds share frame 7 and must come back in the order they were made, or a
  // release could be replayed before its touch.
  EXPECT_EQ(std::vector<ReplayUiAction>(got.begin(), got.end()), actions);
  ASSERT_EQ(replay.ui_actions(8).size(), 1u);
  EXPECT_EQ(replay.ui_actions(8)[0], (ReplayUiAction{K::Stick, "Joystick", 1.f, -1.f}));
}

}  // namespace
}  // namespace gf
