// A whole run driven through the runtime: live input and button presses recorded, then replayed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/runtime/runtime.hpp"

namespace gf {
namespace {

// Says what the input and its buttons did, so two runs can be compared by their logs.
class InputEcho : public Component {
 public:
  static void describe(TypeBuilder<InputEcho>& t) { t.op<&InputEcho::Clicked>("Clicked"); }
  // Ids are looked up once here, so on_frame works with ids and not with names.
  void on_create() override {
    input_ = world().service<Input>();
    jump_ = input_->button_id("Jump");
    horizontal_ = input_->axis_id("Horizontal");
  }
  // Runs inside the world's step, where frame_count() already counts the current frame: a key
  // queued before loop frame 3 is logged as 4.
  void on_frame() override {
    const auto f = std::to_string(world().frame_count());
    if (input_->went_down(jump_)) log_line("jump down " + f);
    if (input_->went_up(jump_)) log_line("jump up " + f);
    const float x = input_->axis_raw(horizontal_);
    // Logs changes only, so a held key gives one line and not one per frame. The cast drops the
    // fraction: a stick at 0.3 is logged as 0.
    if (x != last_x_) log_line("horizontal " + std::to_string(int(x)) + " " + f);
    last_x_ = x;
  }
  // Reached by name through the operation registered in describe, which is how a UiButton in the
  // scene text calls it. It runs before the world counts the frame, so a press queued at loop
  // frame 12 logs 12, where a key would log 13.
  void Clicked() { log_line("clicked " + std::to_string(world().frame_count())); }

 private:
  Input* input_ = nullptr;
  ButtonId jump_;
  AxisId horizontal_;
  float last_x_ = 0;
};

// The button's target is the id of the Echo object, and "component" and "operation" must match the
// registered names, or a press would leave no line in the log.
constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "Echo", "components": [{"type": "InputEcho"}]},
  {"id": 2, "name": "Boton", "components": [
    {"type": "UiRect"}, {"type": "UiButton", "target": 1, "component": "InputEcho", "operation": "Clicked"}]}
]})";

// Brings up a runtime with the echo scene loaded and an empty log. Both the recording and the
// replaying half of a test start from one of these, so that they begin in the same state.
struct RuntimeRun {
  std::unique_ptr<Runtime> rt;
  RuntimeRun() {
    // The registry outlives each runtime and several runs share one process, so the type is added
    // only the first time.
    if (!registry().find("InputEcho")) registry().add<InputEcho>("InputEcho");
    RuntimeSettings s;
    s.data_root = GEMFALL_DATA_DIR;
    s.save_dir = (std::filesystem::temp_directory_path() / "gemfall-runtime-test").string();
    rt = std::make_unique<Runtime>(s);
    std::string error;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(rt->init(&error)) << error;
    // Drops what init logged, so the tests can compare the whole log with an exact list.
    log().clear();
    EXPECT_TRUE(rt->world().load_scene_text(kScene, "runtime.json", "Runtime"));
  }
};

TEST(Runtime, ARecordedRunReplaysFrameForFrame) {
  const auto path = std::filesystem::temp_directory_path() / "gemfall-runtime-test.replay";
  // Copied out of the log because the log is shared by the process and the next RuntimeRun clears
  // it.
  std::vector<std::string> live;
  {
    RuntimeRun run;
    Runtime& rt = *run.rt;
    rt.start_recording();
    // Input is queued before step_frame, so it belongs to the frame about to run. The order of the
    // lines within the loop body does not matter across frames: the release at 20 stands above the
    // press at 12.
    for (int frame = 0; frame < 40; ++frame) {
      if (frame == 3) rt.queue(InputEvent::key_down(Key::Space));
      if (frame == 5) rt.queue(InputEvent::key_up(Key::Space));
      if (frame == 8) rt.queue(InputEvent::key_down(Key::Right));
      if (frame == 20) rt.queue(InputEvent::key_up(Key::Right));
      if (frame == 12) rt.queue_press("Boton");
      rt.step_frame();
    }
    std::string error;
    ASSERT_TRUE(rt.save_recording(path.string(), &error)) << error;
    live.assign(log().lines().begin(), log().lines().end());
  }
  // Checked against fixed text first, so that the replay is not compared with a log that is empty
  // or wrong. Keys at loop frames 3, 5, 8 and 20 read one higher, and the click at 12 reads 12.
  EXPECT_EQ(live, (std::vector<std::string>{"jump down 4", "jump up 6", "horizontal 1 9",
                                            "clicked 12", "horizontal 0 21"}));
  {
    RuntimeRun run;
    Runtime& rt = *run.rt;
    std::string error;
    ASSERT_TRUE(rt.start_replay(path.string(), &error)) << error;
    // If this key got through, the log would gain a line and the comparison with the live run
    // would fail.
    rt.queue(InputEvent::key_down(Key::Left));  // live input is ignored while replaying
    while (!rt.replay_finished())
      rt.step_frame();
    const std::vector<std::string> replayed(log().lines().begin(), log().lines().end());
    EXPECT_EQ(replayed, live);
  }
  std::filesystem::remove(path);
}

// Drives the on-screen stick and touch button through the UI instead of through input events. Both
// end in the same axis and button that InputEcho reads, so the log has the same form as for keys.
TEST(Runtime, OnScreenControlsAreRecordedAndReplayedToo) {
  const auto path = std::filesystem::temp_directory_path() / "gemfall-runtime-touch.replay";
  constexpr const char* kControls = R"({"objects": [
    {"id": 1, "name": "Echo", "components": [{"type": "InputEcho"}]},
    {"id": 2, "name": "Joystick", "components": [{"type": "UiRect"}, {"type": "UiJoystick"}]},
    {"id": 3, "name": "Salto", "components": [{"type": "UiRect"}, {"type": "UiTouchButton", "button": "Jump"}]}
  ]})";
  std::vector<std::string> live;
  {
    RuntimeRun run;
    Runtime& rt = *run.rt;
    // Takes the place of the scene RuntimeRun loaded. It has to happen before recording starts,
    // and the replaying half loads the same text, since UI actions are recorded by object name.
    ASSERT_TRUE(rt.world().load_scene_text(kControls, "touch.json", "Touch"));
    rt.start_recording();
    for (int frame = 0; frame < 30; ++frame) {
      // The push to the right stays in force until the stick is moved back at frame 20, so only
      // two horizontal lines appear: 1 at count 3 and 0 at count 21.
      if (frame == 2) rt.ui().move_joystick(rt.world(), "Joystick", {1, 0});
      if (frame == 10) rt.ui().press_touch(rt.world(), "Salto");
      if (frame == 12) rt.ui().release_touch(rt.world(), "Salto");
      if (frame == 20) rt.ui().move_joystick(rt.world(), "Joystick", {0, 0});
      rt.step_frame();
    }
    std::string error;
    ASSERT_TRUE(rt.save_recording(path.string(), &error)) << error;
    live.assign(log().lines().begin(), log().lines().end());
  }
  EXPECT_EQ(live, (std::vector<std::string>{"horizontal 1 3", "jump down 11", "jump up 13",
                                            "horizontal 0 21"}));
  {
    RuntimeRun run;
    Runtime& rt = *run.rt;
    ASSERT_TRUE(rt.world().load_scene_text(kControls, "touch.json", "Touch"));
    // Clears anything logged while the second scene was loaded, so only the replayed frames are
    // compared.
    log().clear();
    std::string error;
    ASSERT_TRUE(rt.start_replay(path.string(), &error)) << error;
    while (!rt.replay_finished())
      rt.step_frame();
    EXPECT_EQ(std::vector<std::string>(log().lines().begin(), log().lines().end()), live);
  }
  std::filesystem::remove(path);
}

// Reads in binary mode, so a difference in line ends is not hidden from the byte comparison. A
// file that cannot be opened gives an empty string.
std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Records a run, then replays it with recording switched on, and expects the second file to equal
// the first byte for byte. This is stricter than comparing logs: a value that lost a digit on its
// way through the text, or an action moved by one frame, shows up even if the game reacts the
// same.
TEST(Runtime, ReplayingARecordingWhileRecordingWritesTheSameFile) {
  namespace fs = std::filesystem;
  const fs::path first = fs::temp_directory_path() / "gemfall-runtime-again-1.replay";
  const fs::path second = fs::temp_directory_path() / "gemfall-runtime-again-2.replay";
  constexpr const char* kControls = R"({"objects": [
    {"id": 1, "name": "Echo", "components": [{"type": "InputEcho"}]},
    {"id": 2, "name": "Boton", "components": [
      {"type": "UiRect"}, {"type": "UiButton", "target": 1, "component": "InputEcho", "operation": "Clicked"}]},
    {"id": 3, "name": "Joystick", "components": [{"type": "UiRect"}, {"type": "UiJoystick"}]},
    {"id": 4, "name": "Salto", "components": [{"type": "UiRect"}, {"type": "UiTouchButton", "button": "Jump"}]}
  ]})";
  {
    RuntimeRun run;
    Runtime& rt = *run.rt;
    ASSERT_TRUE(rt.world().load_scene_text(kControls, "again.json", "Again"));
    rt.start_recording();
    for (int frame = 0; frame < 30; ++frame) {
      // Key, stick, button press, touch control and pad are mixed and overlap in time, so the file
      // holds several kinds of line at once.
      if (frame == 1) rt.queue(InputEvent::key_down(Key::Right));
      // Neither 0.3 nor 0.7 has an exact binary form, so these values test that numbers survive
      // being written and read back. The pad value at frame 13 does the same for input events.
      if (frame == 2) rt.ui().move_joystick(rt.world(), "Joystick", {0.3f, -0.7f});
      if (frame == 4) rt.ui().move_joystick(rt.world(), "Joystick", {3.f, 4.f});  // cut to 1
      if (frame == 5) rt.queue_press("Boton");
      if (frame == 10) rt.ui().press_touch(rt.world(), "Salto");
      if (frame == 12) rt.ui().release_touch(rt.world(), "Salto");
      if (frame == 13) rt.queue(InputEvent::pad_move(PadAxis::LeftX, -0.333333f));
      if (frame == 20) rt.queue(InputEvent::key_up(Key::Right));
      rt.step_frame();
    }
    std::string error;
    ASSERT_TRUE(rt.save_recording(first.string(), &error)) << error;
  }
  {
    RuntimeRun run;
    Runtime& rt = *run.rt;
    ASSERT_TRUE(rt.world().load_scene_text(kControls, "again.json", "Again"));
    std::string error;
    ASSERT_TRUE(rt.start_replay(first.string(), &error)) << error;
    // Recording starts after the replay is set up but before the first step, so that frame 0 falls
    // inside both.
    rt.start_recording();
    while (!rt.replay_finished())
      rt.step_frame();
    // An empty fault means that each replayed action found its control. Without this check a
    // replay that stopped early would be seen only as a shorter file.
    EXPECT_EQ(rt.replay_fault(), "");
    ASSERT_TRUE(rt.save_recording(second.string(), &error)) << error;
  }
  const std::string recorded = file_text(first);
  // The file counts frames from 0 as the loop does, so the key released at loop frame 20 is
  // written as 20, although the component sees 21. This also makes sure that the two files are not
  // equal just because both are empty.
  EXPECT_NE(recorded.find("\n20 key- right\n"), std::string::npos) << recorded;
  EXPECT_TRUE(recorded.ends_with("\nend 29\n")) << recorded;  // 30 frames: 0 to 29
  EXPECT_EQ(file_text(second), recorded);
  fs::remove(first);
  fs::remove(second);
}

// A replay whose UI actions no longer fit the scene stops with the reason, and drives nothing
// after it: a changed level fails its recorded playthrough instead of ending quietly.
TEST(Runtime, AReplayThatDoesNotFitTheSceneStopsWithTheReason) {
  namespace fs = std::filesystem;
  // Each object but the first two fails in its own way: Apagado is not interactable, Oculto sits
  // on an inactive object, Desactivado has its component disabled, Salto is a touch control and no
  // button, Joystick is inactive and Marco has only a rectangle.
  constexpr const char* kControls = R"({"objects": [
    {"id": 1, "name": "Echo", "components": [{"type": "InputEcho"}]},
    {"id": 2, "name": "Boton", "components": [
      {"type": "UiRect"}, {"type": "UiButton", "target": 1, "component": "InputEcho", "operation": "Clicked"}]},
    {"id": 3, "name": "Apagado", "components": [
      {"type": "UiRect"}, {"type": "UiButton", "interactable": false, "target": 1, "component": "InputEcho", "operation": "Clicked"}]},
    {"id": 4, "name": "Oculto", "active": false, "components": [
      {"type": "UiRect"}, {"type": "UiButton", "target": 1, "component": "InputEcho", "operation": "Clicked"}]},
    {"id": 5, "name": "Desactivado", "components": [
      {"type": "UiRect"}, {"type": "UiButton", "enabled": false, "target": 1, "component": "InputEcho", "operation": "Clicked"}]},
    {"id": 6, "name": "Salto", "components": [{"type": "UiRect"}, {"type": "UiTouchButton", "button": "Jump"}]},
    {"id": 7, "name": "Joystick", "active": false, "components": [{"type": "UiRect"}, {"type": "UiJoystick"}]},
    {"id": 8, "name": "Marco", "components": [{"type": "UiRect"}]}
  ]})";
  struct Case {
    const char* lines;  // between the header and "end 20"; every case presses Boton at frame 9
    // Empty when the replay should run to its end.
    std::string fault;
    std::vector<std::string> story = {};  // the log up to the fault
  };
  const std::string file = (fs::temp_directory_path() / "gemfall-runtime-fault.replay").string();
  const std::string late = file + ":3)";
  // Two kinds of fault are told apart. A name with no fitting control in the scene starts with
  // file and line, while a control that exists but is in the wrong state starts with "replay out
  // of step" and gives the place in brackets at the end. "press Salto" belongs to the first kind,
  // since a touch control is not a button.
  const Case cases[] = {
      {"", ""},
      {"4 press Botn\n", file + ":2: no button \"Botn\" in scene \"Fault\" at frame 4"},
      {"4 press Salto\n", file + ":2: no button \"Salto\" in scene \"Fault\" at frame 4"},
      {"4 press Marco\n", file + ":2: no button \"Marco\" in scene \"Fault\" at frame 4"},
      {"4 touch+ Boton\n", file + ":2: no touch control \"Boton\" in scene \"Fault\" at frame 4"},
      {"4 stick 1 0 Palanca\n", file + ":2: no joystick \"Palanca\" in scene \"Fault\" at frame 4"},
      {"4 press Oculto\n",
       "replay out of step at frame 4: the button \"Oculto\" is hidden (" + file + ":2)"},
      {"4 press Apagado\n",
       "replay out of step at frame 4: the button \"Apagado\" is not interactable (" + file +
           ":2)"},
      {"4 press Desactivado\n",
       "replay out of step at frame 4: the button \"Desactivado\" is "
       "switched off (" +
           file + ":2)"},
      {"4 stick 1 0 Joystick\n",
       "replay out of step at frame 4: the joystick \"Joystick\" is hidden (" + file + ":2)"},
      {"4 touch- Salto\n",
       "replay out of step at frame 4: the touch control \"Salto\" is not held (" + file + ":2)"},
      {"4 touch+ Salto\n5 touch+ Salto\n",
       "replay out of step at frame 5: the touch control \"Salto\" is held already (" + late,
       {"jump down 5"}},
  };
  for (const Case& c : cases) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before start_replay opens it.
    std::ofstream(file) << "gemfall-replay 1\n" << c.lines << "9 press Boton\nend 20\n";
    RuntimeRun run;
    Runtime& rt = *run.rt;
    ASSERT_TRUE(rt.world().load_scene_text(kControls, "fault.json", "Fault"));
    log().clear();
    std::string error;
    ASSERT_TRUE(rt.start_replay(file, &error)) << error;
    int frames = 0;
    // The limit of 100 makes a replay that does not finish fail the checks below instead of
    // hanging the test.
    while (!rt.replay_finished() && frames < 100) {
      rt.step_frame();
      ++frames;
    }
    EXPECT_EQ(rt.replay_fault(), c.fault) << c.lines;
    const std::vector<std::string> lines(log().lines().begin(), log().lines().end());
    if (c.fault.empty()) {
      // Frames 0 to 20 are 21 steps.
      EXPECT_EQ(frames, 21) << c.lines;
      EXPECT_EQ(lines, std::vector<std::string>{"clicked 9"});
    } else {
      // A fault at frame 4 or 5 must end the run before frame 9. The log proves it as well: there
      // is no "clicked 9", only what came before the fault, such as "jump down 5" from the touch
      // at frame 4.
      EXPECT_LT(frames, 9) << c.lines;  // it stopped at the fault
      EXPECT_EQ(lines, c.story) << c.lines;
    }
  }
  fs::remove(file);
}

// Builds a data folder with good bindings and a bad settings file, and expects init to fail with a
// message that starts with the path of the bad file.
TEST(Runtime, BrokenStartDataStopsTheGame) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / "gemfall-runtime-bad-data";
  fs::create_directories(root / "input");
  // The real bindings are copied so that settings.json is the file at fault. Overwriting lets the
  // test run again over a folder left by an aborted run.
  fs::copy_file(fs::path(GEMFALL_DATA_DIR) / "input" / "bindings.json",
                root / "input" / "bindings.json", fs::copy_options::overwrite_existing);
  std::ofstream(root / "settings.json") << "{\"unlock_sequence\": 3}";
  RuntimeSettings s;
  s.data_root = root.string();
  s.save_dir = (root / "save").string();
  Runtime rt(s);
  std::string error;
  EXPECT_FALSE(rt.init(&error));
  EXPECT_TRUE(error.starts_with((root / "settings.json").string())) << error;
  fs::remove_all(root);
}

}  // namespace
}  // namespace gf

namespace gf {
namespace {

// The windowed game's provider: a placeholder video of 5 s that covers the game.
TEST(Runtime, WhileAVideoShowsTheGameHearsNothingAndIsNotHeard) {
  RuntimeSettings s;
  s.data_root = GEMFALL_DATA_DIR;
  s.save_dir = (std::filesystem::temp_directory_path() / "gemfall-runtime-ad-test").string();
  // Selects the windowed game's behaviour, in which a video covers the game for a while.
  s.headless = false;
  Runtime rt(s);
  std::string error;
  ASSERT_TRUE(rt.init(&error)) << error;
  ASSERT_TRUE(rt.world().load_scene_text(R"({"objects": []})", "ad.json", "Menu"));
  rt.queue(InputEvent::key_down(Key::Right));
  rt.step_frame();
  // The key must be held before the video starts, or the check that it is let go would pass
  // without proving anything.
  ASSERT_TRUE(rt.input().held("Horizontal"));
  rt.ads().initialise("1234567", true);
  rt.ads().show("Rewarded_Android");
  ASSERT_TRUE(rt.ads().screen().showing);
  // show was called between frames, so the runtime acts on the covered screen, letting go of input
  // and holding the audio, in this step.
  rt.step_frame();
  EXPECT_FALSE(rt.input().held("Horizontal")) << "what was held is let go";
  EXPECT_TRUE(rt.audio().held());
  EXPECT_FALSE(rt.audio().paused()) << "the game's own pause is not touched";
  // This press comes while the game is covered and no release follows it. The last check depends
  // on it being dropped: if it had left Jump held, the later press would not count as going down.
  rt.queue(InputEvent::key_down(Key::Space));
  rt.step_frame();
  EXPECT_FALSE(rt.input().held("Jump"));
  // Stops as soon as the video ends and gives up after 300 steps. The assertion after the loop
  // tells the two apart.
  for (int i = 0; i < 5 * 60 && rt.ads().screen().showing; ++i)
    rt.step_frame();
  ASSERT_FALSE(rt.ads().screen().showing);
  // Gives the runtime one frame without the video in which to release the audio.
  rt.step_frame();
  EXPECT_FALSE(rt.audio().held());
  rt.queue(InputEvent::key_down(Key::Space));
  rt.step_frame();
  EXPECT_TRUE(rt.input().went_down("Jump")) << "input reaches the game again";
}

// Asks for a video during the frame it is told, as the game's video button does.
class AdAsker : public Component {
 public:
  int at = 10;
  static void describe(TypeBuilder<AdAsker>& t) { t.field<&AdAsker::at>("at"); }
  void on_frame() override {
    // frame_count() is one ahead of a loop that starts at 0, so at = 10 asks during loop frame 10,
    // when the count is 11. Testing for equality asks once and not on each later frame.
    if (static_cast<int>(world().frame_count()) == at + 1)
      world().service<Ads>()->show("Rewarded_Android");
  }
};

TEST(Runtime, AVideoSkippedInTheWindowReplaysJustAsLongWithTheSameOutcome) {
  if (!registry().find("AdAsker")) registry().add<AdAsker>("AdAsker");
  const auto path = std::filesystem::temp_directory_path() / "gemfall-runtime-ad-rec.replay";
  RuntimeSettings s;
  s.data_root = GEMFALL_DATA_DIR;
  s.save_dir = (std::filesystem::temp_directory_path() / "gemfall-runtime-ad-test").string();
  // What the game saw each frame: covered or not, and the reports.
  struct Seen {
    // One entry per loop step, so equal lists mean that the video began and ended on the same
    // frames.
    std::vector<int> covered;
    std::vector<std::string> reports;
  };
  struct Listener : AdListener {
    // Both pointers are borrowed from the run that sets them and must be set before the first
    // report arrives.
    Runtime* rt;
    Seen* seen;
    void on_ad_finish(std::string_view, AdResult r) override {
      // The frame count is part of the text, so a report with the right result at the wrong time
      // still makes the lists differ.
      seen->reports.push_back(std::string(to_string(r)) + " " +
                              std::to_string(rt->world().frame_count()));
    }
  };
  // Plays the same 200 frames twice: in a window with recording on, where the video is skipped by
  // hand, and headless from the recording, where nobody calls skip. The recording alone must carry
  // the outcome and the length.
  const auto run = [&](bool window, Seen& seen) {
    s.headless = !window;
    Runtime rt(s);
    std::string error;
    EXPECT_TRUE(rt.init(&error)) << error;
    if (!window) {
      EXPECT_TRUE(rt.start_replay(path.string(), &error)) << error;
    }
    EXPECT_TRUE(rt.world().load_scene_text(
        R"({"objects": [{"id": 1, "name": "Boton", "components": [{"type": "AdAsker"}]}]})",
        "ad.json", "Menu"));
    Listener l;
    l.rt = &rt;
    l.seen = &seen;
    rt.ads().add_listener(l);
    rt.ads().initialise("1234567", true);
    if (window) {
      rt.ads().set_video(5, 1);
      rt.start_recording();
    }
    for (int frame = 0; frame < 200; ++frame) {
      rt.step_frame();
      // The video is asked for in frame 10 and skipped after the step of frame 100, so it covers
      // the game over many frames that the replay has to match.
      if (window && frame == 100) {
        EXPECT_TRUE(rt.ads().skip());
      }
      seen.covered.push_back(rt.ads().screen().showing);
    }
    // The listener is declared after the runtime and so is destroyed before it; it is taken out
    // while both still exist.
    rt.ads().remove_listener(l);
    if (window) {
      EXPECT_TRUE(rt.save_recording(path.string(), &error)) << error;
    }
  };
  Seen live, replayed;
  run(true, live);
  // Makes sure that there is a report to compare, since two empty lists would also be equal.
  ASSERT_EQ(live.reports.size(), 1u);
  run(false, replayed);
  EXPECT_EQ(replayed.reports, live.reports);
  EXPECT_EQ(replayed.covered, live.covered);
  std::filesystem::remove(path);
}

TEST(Runtime, AReplaysAdLineScriptsTheProvider) {
  const auto path = std::filesystem::temp_directory_path() / "gemfall-runtime-ad.replay";
  // The replay is written by hand: one ad line takes effect at frame 2 and another at frame 5,
  // with the end at 10, so the test stays inside the replay throughout.
  std::ofstream(path) << "gemfall-replay 1\n2 ad skipped\n5 ad unready\nend 10\n";
  RuntimeSettings s;
  s.data_root = GEMFALL_DATA_DIR;
  s.save_dir = (std::filesystem::temp_directory_path() / "gemfall-runtime-ad-test").string();
  Runtime rt(s);
  std::string error;
  ASSERT_TRUE(rt.init(&error)) << error;
  ASSERT_TRUE(rt.start_replay(path.string(), &error)) << error;
  ASSERT_TRUE(rt.world().load_scene_text(R"({"objects": []})", "ad.json", "Menu"));
  rt.ads().initialise("1234567", false);
  // Three steps cover frames 0 to 2, so the first ad line has been reached and the second has not.
  for (int i = 0; i < 3; ++i)
    rt.step_frame();
  EXPECT_TRUE(rt.ads().is_ready("Rewarded_Android"));
  EXPECT_TRUE(rt.ads().is_ready());
  rt.ads().show("Rewarded_Android");
  EXPECT_EQ(rt.ads().shows(), 1);
  // Three more steps cover frames 3 to 5 and reach the "unready" line.
  for (int i = 0; i < 3; ++i)
    rt.step_frame();
  EXPECT_FALSE(rt.ads().is_ready("Rewarded_Android"));
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace gf
