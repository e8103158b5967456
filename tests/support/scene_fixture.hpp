// The one fixture of the game's tests: the game's runtime (world, physics, animators, UI, input,
// audio, ads, files) over a data folder that is the real one plus scenes a test writes, a save
// folder of its own, stepping at 1/60 s, lookups that fail the test instead of crashing it, and a
// tap that records every named-message delivery.
//
//   class LeverTest : public gf::test::SceneFixture {};
//   TEST_F(LeverTest, Pulls) {
//     load(R"({"objects": [...]})");
//     frames(3);
//     EXPECT_EQ(heard("Activar").size(), 1u);
//   }
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/runtime/runtime.hpp"

namespace gf::test {

// One operation called by a message or a call, as the tap saw it.
struct Heard {
  std::string message;
  Arg::Kind kind = Arg::Kind::None;
  int number = 0;
  bool flag = false;
  std::string text;
  std::string sender;         // the sending component's object, "" from outside the scene
  std::string receiver;       // the receiving component's object
  std::string receiver_type;  // its registered type
  double time = 0;            // game time
  std::uint64_t frame = 0;
};

// What one object received, in order.
struct Received {
  std::vector<Heard> calls;
  int count(std::string_view message) const;
  std::vector<std::string> names() const;
};

// Records deliveries while it lives (the tap is process-wide; one recorder at a time).
class MessageRecorder : public MessageTap {
 public:
  explicit MessageRecorder(const World& world);
  ~MessageRecorder() override;
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  void delivered(const Delivery& d) override;
  const std::vector<Heard>& all() const { return heard_; }
  void clear() { heard_.clear(); }

 private:
  const World& world_;
  std::vector<Heard> heard_;
};

// Thrown by the fixture's lookups; the test fails with its message and goes no further.
struct LookupFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The systems and data a test asks for; the defaults are the game's.
struct SceneOptions {
  // Scene name the inline scenes load under (components read "Menu" or "NivelN").
  std::string scene_name = "Nivel1";
  // Frame length of frames() and seconds(); 1/60 s as the headless game runs.
  double frame_seconds = World::kHeadlessFrame;
};

// Public throughout: table steps and helper functions of a test reach in.
class SceneFixture : public ::testing::Test {
 public:
  explicit SceneFixture(SceneOptions options = {});
  ~SceneFixture() override;

  // ---- scenes
  // A scene from JSON text: a whole file ({"objects": [...]}) or just its objects, joined.
  // Fails the test with the loader's line when it does not load. Loads clear the tap.
  void load(std::string_view json);
  // A scene of the data folder (or one written with write_scene), by name.
  void load_scene(std::string_view name);
  // A scene file that scene loads by name find; it hides a shipped scene of that name.
  void write_scene(std::string_view name, std::string_view json);
  // A file below the test's data folder (prefabs/X.json, animators/X.json...).
  void write_data(std::string_view relative_path, std::string_view text);
  // A new runtime on the same data and save folders: the next program start when the statics
  // are reset too. The old scene is gone.
  void restart();
  // Ends the runtime and its scene (the old program run is over); restart() starts the next.
  void stop();

  // ---- time
  void frames(int n = 1);
  // Whole frames until `s` more seconds of game time have passed.
  void seconds(double s);
  // Frames until `done` holds or `max_seconds` of game time passed; false (and a test failure
  // naming `what`) when it never held.
  bool run_until(const std::function<bool()>& done, double max_seconds, std::string_view what);

  // ---- input (counts from the next frame)
  void key_down(Key k);
  void key_up(Key k);
  void tap(Key k);  // down for one frame
  // Presses a UI button by object name before the next frame and runs that frame; fails the
  // test when the button is missing, hidden or not interactable.
  void press(std::string_view button);

  // ---- lookups: fail the test (LookupFailure) when there is none
  // Any object by name, switched off or not (oldest first); an object path "A/B/C" follows
  // children below the first.
  Object& obj(std::string_view name_or_path);
  template <class T>
  T& get(std::string_view object_name) {
    Object& o = obj(object_name);
    if (T* c = o.get<T>()) return *c;
    fail_lookup("object '" + o.name() + "' has no such component");
  }
  Object* find_any(std::string_view name) { return world().find_any(name); }
  bool exists(std::string_view name) { return find_any(name) != nullptr; }
  // Exists and is active in the hierarchy.
  bool active(std::string_view name);
  // Clones of a template ("X(Clone)") anywhere in the scene.
  int clones(std::string_view template_name);

  // ---- the message tap
  const std::vector<Heard>& deliveries() const { return tap_->all(); }
  std::vector<Heard> heard(std::string_view message) const;
  std::vector<Heard> heard(std::string_view message, std::string_view receiver) const;
  int count(std::string_view message) const { return static_cast<int>(heard(message).size()); }
  Received received(std::string_view receiver) const;
  void clear_heard() { tap_->clear(); }

  // ---- the log
  static std::vector<std::string> log_lines() {
    return {log().lines().begin(), log().lines().end()};
  }
  static bool logged(std::string_view line);
  static int log_count(std::string_view line);

  // ---- the runtime and its services
  Runtime& rt() { return *rt_; }
  World& world() { return rt_->world(); }
  Input& input() { return rt_->input(); }
  Files& files() { return rt_->files(); }
  const std::filesystem::path& data_dir() const { return data_; }
  const std::filesystem::path& save_dir() const { return save_; }
  const SceneOptions& options() const { return options_; }

  [[noreturn]] static void fail_lookup(const std::string& what);

 private:
  void make_runtime();

  SceneOptions options_;
  std::filesystem::path root_, data_, save_;
  std::unique_ptr<Runtime> rt_;
  std::unique_ptr<MessageRecorder> tap_;
};

// The log's last line, for assertion messages.
std::string last_log_line();

}  // namespace gf::test
