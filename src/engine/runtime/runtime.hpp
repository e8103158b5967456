// A running game: the world with every engine service and system wired in, the input of each
// frame (live, recorded or replayed) and the per-user files. The app, the frontend and the
// game's tests all start the game through this one place.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/files/files.hpp"
#include "engine/input/input.hpp"
#include "engine/input/replay.hpp"

namespace gf {

struct RuntimeSettings {
  std::string data_root = "data";
  // The per-user data folder; empty: the platform's default.
  std::string save_dir;
  std::uint64_t random_seed = 1;
};

class Runtime {
 public:
  explicit Runtime(RuntimeSettings settings);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Loads what the engine needs from data/ (input bindings). False with a one-line reason.
  bool init(std::string* error);

  World& world() { return *world_; }
  Input& input() { return input_; }
  Files& files() { return files_; }
  AppServices& app() { return app_; }

  // Input for the next frame (the frontend, tests). Ignored while a replay drives the game.
  void queue(const InputEvent& event);
  // A UI button press by object name for the next frame.
  void queue_press(std::string object_name);
  // Who delivers a press by object name (the UI layer); returns whether a button took it.
  void set_press_handler(std::function<bool(std::string_view)> handler) {
    press_handler_ = std::move(handler);
  }

  // The replay's events replace live input, frame for frame.
  bool start_replay(const std::string& path, std::string* error);
  bool replaying() const { return replay_.has_value(); }
  // True once the replay's last frame has run.
  bool replay_finished() const;
  void start_recording();
  bool save_recording(const std::string& path, std::string* error);

  void step_frame(double seconds = World::kHeadlessFrame) { world_->step_frame(seconds); }
  // Frames since program start; the number a replay line carries for the next frame.
  std::uint64_t next_frame_index() const { return world_->frame_count(); }

 private:
  class InputStage;
  void begin_frame_input();

  RuntimeSettings settings_;
  Files files_;
  AppServices app_;
  Input input_;
  std::vector<InputEvent> queued_;
  std::vector<std::string> queued_presses_;
  std::function<bool(std::string_view)> press_handler_;
  std::optional<Replay> replay_;
  std::optional<ReplayRecorder> recorder_;
  std::unique_ptr<InputStage> input_stage_;
  // Last: the world goes first, so components may still use the services while removed.
  std::unique_ptr<World> world_;
};

}  // namespace gf
