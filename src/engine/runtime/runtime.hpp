// A running game: the world with every engine service and system wired in, the input of each
// frame (live, recorded or replayed) and the per-user files. The app, the frontend and the
// game's tests all start the game through this one place.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ads.hpp"
#include "engine/ads/local_ad_provider.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/world.hpp"
#include "engine/files/files.hpp"
#include "engine/input/input.hpp"
#include "engine/input/replay.hpp"
#include "engine/physics/physics.hpp"
#include "engine/settings/settings.hpp"
#include "engine/ui/ui.hpp"

namespace gf {

struct RuntimeSettings {
  std::string data_root = "data";
  // The per-user data folder; empty: the platform's default.
  std::string save_dir;
  std::uint64_t random_seed = 1;
  // Headless runs and tests script the advertising provider; a window shows placeholder videos.
  bool headless = true;
};

class Runtime {
 public:
  // The input buttons that work the menus without a mouse: focus up, down, left, right, press,
  // back out, and the menu key (a level's pause). Bound in data/input/bindings.json like every
  // other button.
  static constexpr std::array<std::string_view, 7> kNavButtons = {
      "UiUp", "UiDown", "UiLeft", "UiRight", "UiSubmit", "UiCancel", "UiMenu"};
  // In the per-user data folder: the player's own bindings, in the format of the game's.
  static constexpr std::string_view kPlayerBindings = "bindings.json";

  explicit Runtime(RuntimeSettings settings);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Loads what the game needs from data/ at start (settings, input bindings). False with a
  // one-line reason: a game with broken settings does not start.
  bool init(std::string* error);

  World& world() { return *world_; }
  Input& input() { return input_; }
  Files& files() { return files_; }
  AppServices& app() { return app_; }
  Ui& ui() { return ui_; }
  const Settings& settings() const { return game_settings_; }
  Settings& settings() { return game_settings_; }
  PhysicsWorld& physics() { return *physics_; }
  Audio& audio() { return audio_; }
  AnimationSystem& animation() { return *animation_; }
  LocalAdProvider& ads() { return *ads_; }

  // Input for the next frame (the frontend, tests). Ignored while a replay drives the game.
  void queue(const InputEvent& event);
  // Presses a UI button by object name before the next frame, as a click would.
  void queue_press(std::string object_name);

  // The replay's events replace live input, frame for frame.
  bool start_replay(const std::string& path, std::string* error);
  bool replaying() const { return replay_.has_value(); }
  // True once the replay's last frame has run, or once it has failed (see replay_fault).
  bool replay_finished() const;
  // "" while the replay fits the game. Once a replayed UI action cannot be taken, the replay
  // stops driving the game and this says why, in one line:
  //   "SOURCE:LINE: no button "NAME" in scene "Nivel1" at frame N" (no such control), or
  //   "replay out of step at frame N: the button "NAME" is hidden (SOURCE:LINE)" (a control
  //   that is there but hidden, not interactable, or not held for a release).
  // A run that replays must check it: a level that no longer fits its replay is a failure.
  const std::string& replay_fault() const { return replay_fault_; }
  void start_recording();
  // Writes what was recorded, ending at the last frame run, so that a run replaying a recording
  // while recording writes the same file again.
  bool save_recording(const std::string& path, std::string* error);

  // UI presses (queued, replayed or clicked since the last frame) apply first, then the frame.
  void step_frame(double seconds = World::kHeadlessFrame);
  // Frames since program start; the number a replay line carries for the next frame.
  std::uint64_t next_frame_index() const { return world_->frame_count(); }

 private:
  class InputStage;
  void begin_frame_input();
  void navigate_ui();
  void load_player_bindings(Bindings& bindings);
  void apply_presses();
  void apply_replayed(const ReplayUiAction& action, std::uint64_t frame);
  // A replay's "ad" line.
  void script_ads(const ReplayUiAction& action);
  void record_ads(std::uint64_t frame);
  bool ad_covers_game() const { return ads_->screen().showing; }

  RuntimeSettings settings_;
  Files files_;
  AppServices app_;
  Input input_;
  Settings game_settings_;
  Ui ui_;
  Audio audio_;
  std::unique_ptr<LocalAdProvider> ads_;
  std::unique_ptr<AdsSystem> ads_system_;
  std::vector<InputEvent> queued_;
  std::vector<std::string> queued_presses_;
  std::vector<UiEvent> ui_events_;
  bool covered_ = false;  // a video advertisement covered the game at the last frame
  int ads_requests_seen_ = 0, ads_finishes_seen_ = 0;
  std::uint64_t ad_asked_at_ = 0;
  std::array<ButtonId, kNavButtons.size()>
      nav_{};  // a video advertisement covered the game at the last frame
  std::optional<Replay> replay_;
  std::string replay_fault_;
  std::optional<ReplayRecorder> recorder_;
  std::unique_ptr<InputStage> input_stage_;
  // Last: the world goes first, so components may still use the services while removed.
  std::unique_ptr<World> world_;
  // Systems that hold on to the world: made after it, gone before it.
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<PhysicsWorld> physics_;
};

}  // namespace gf
