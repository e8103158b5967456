#include "engine/runtime/runtime.hpp"

#include "engine/core/object.hpp"

namespace gf {

// Latches each frame's input before anything else in the frame reads it.
class Runtime::InputStage : public System {
 public:
  explicit InputStage(Runtime& rt) : rt_(rt) {}
  void on_frame_begin(World&) override { rt_.begin_frame_input(); }

 private:
  Runtime& rt_;
};

Runtime::Runtime(RuntimeSettings settings)
    : settings_(std::move(settings)),
      files_(settings_.save_dir.empty() ? Files::default_data_folder() : settings_.save_dir) {
  WorldSettings ws;
  ws.data_root = settings_.data_root;
  ws.random_seed = settings_.random_seed;
  ads_ = std::make_unique<LocalAdProvider>(settings_.headless ? LocalAdProvider::Mode::Scripted
                                                              : LocalAdProvider::Mode::Placeholder);
  ads_system_ = std::make_unique<AdsSystem>(*ads_);
  world_ = std::make_unique<World>(ws);
  input_stage_ = std::make_unique<InputStage>(*this);
  world_->add_system(*input_stage_);
  world_->add_system(*ads_system_);
  world_->set_service(&files_);
  world_->set_service(&app_);
  world_->set_service(&input_);
  world_->set_service(&ui_);
  world_->set_service(&game_settings_);
  world_->set_service<Ads>(ads_.get());
  audio_.attach(*world_);
  animation_ = std::make_unique<AnimationSystem>(*world_);
  physics_ = std::make_unique<PhysicsWorld>(*world_);
}

Runtime::~Runtime() {
  // The scene goes while every system still exists; then the systems, then the world.
  world_->clear_scene();
  physics_.reset();
  animation_.reset();
  world_.reset();
}

bool Runtime::init(std::string* error) {
  SettingsResult loaded = load_settings_file(settings_.data_root + "/settings.json");
  if (!loaded) {
    if (error) *error = loaded.error;
    return false;
  }
  game_settings_ = *loaded.settings;
  PhysicsSettings physics;
  if (!load_physics_settings(settings_.data_root + "/physics.json", physics, error)) return false;
  physics_.reset();  // the one made with defaults leaves first: one physics world per world
  physics_ = std::make_unique<PhysicsWorld>(*world_, physics);
  Bindings bindings;
  std::string why;
  if (!Bindings::load_file(settings_.data_root + "/input/bindings.json", bindings, why)) {
    if (error) *error = why;
    return false;
  }
  input_.set_bindings(std::move(bindings));
  return true;
}

void Runtime::queue(const InputEvent& event) {
  if (!replay_) queued_.push_back(event);
}

void Runtime::queue_press(std::string object_name) {
  if (!replay_) queued_presses_.push_back(std::move(object_name));
}

bool Runtime::start_replay(const std::string& path, std::string* error) {
  Replay r;
  std::string why;
  if (!r.load(path, why, &input_)) {
    if (error) *error = why;
    return false;
  }
  replay_ = std::move(r);
  replay_fault_.clear();
  return true;
}

bool Runtime::replay_finished() const {
  return replay_ && (!replay_fault_.empty() || world_->frame_count() > replay_->end_frame());
}

void Runtime::start_recording() {
  recorder_.emplace();
}

bool Runtime::save_recording(const std::string& path, std::string* error) {
  if (!recorder_) {
    if (error) *error = "nothing was recorded";
    return false;
  }
  // frame_count() frames have run: the last one is the one before.
  const std::uint64_t run = world_->frame_count();
  recorder_->finish(run > 0 ? run - 1 : 0);
  std::string why;
  if (!recorder_->save(path, why)) {
    if (error) *error = why;
    return false;
  }
  return true;
}

void Runtime::step_frame(double seconds) {
  apply_presses();
  world_->step_frame(seconds);
}

namespace {
UiEvent to_ui_event(const ReplayUiAction& a, std::uint64_t frame) {
  UiEvent e;
  e.frame = frame;
  e.object = a.object;
  e.value = {a.x, a.y};
  switch (a.kind) {
    case ReplayUiAction::Kind::Press:
      e.kind = UiEvent::Kind::Click;
      break;
    case ReplayUiAction::Kind::TouchDown:
      e.kind = UiEvent::Kind::TouchDown;
      break;
    case ReplayUiAction::Kind::TouchUp:
      e.kind = UiEvent::Kind::TouchUp;
      break;
    case ReplayUiAction::Kind::Stick:
      e.kind = UiEvent::Kind::Joystick;
      break;
  }
  return e;
}

ReplayUiAction to_replay_action(const UiEvent& e) {
  ReplayUiAction a;
  a.object = e.object;
  a.x = e.value.x;
  a.y = e.value.y;
  switch (e.kind) {
    case UiEvent::Kind::Click:
      a.kind = ReplayUiAction::Kind::Press;
      break;
    case UiEvent::Kind::TouchDown:
      a.kind = ReplayUiAction::Kind::TouchDown;
      break;
    case UiEvent::Kind::TouchUp:
      a.kind = ReplayUiAction::Kind::TouchUp;
      break;
    case UiEvent::Kind::Joystick:
      a.kind = ReplayUiAction::Kind::Stick;
      break;
  }
  return a;
}
}  // namespace

void Runtime::apply_presses() {
  // Between frames, where a click or a touch lands too; replay lines number frames from 0,
  // which is the count of frames run so far.
  const std::uint64_t frame = world_->frame_count();
  if (replay_) {
    for (const ReplayUiAction& a : replay_->ui_actions(frame)) {
      if (!replay_fault_.empty()) break;
      apply_replayed(a, frame);
    }
  } else {
    for (const std::string& name : queued_presses_)
      ui_.press_button(*world_, name);
  }
  queued_presses_.clear();
  // Everything the controls took, however it came, goes into the recording.
  ui_.take_events(ui_events_);
  if (recorder_)
    for (const UiEvent& e : ui_events_)
      recorder_->record_ui(frame, to_replay_action(e));
  ui_events_.clear();
}

void Runtime::apply_replayed(const ReplayUiAction& a, std::uint64_t frame) {
  using Kind = ReplayUiAction::Kind;
  const char* what = a.kind == Kind::Press   ? "button"
                     : a.kind == Kind::Stick ? "joystick"
                                             : "touch control";
  // The shown object of that name, else a hidden one: a hidden control is out of step, a
  // missing one is a replay written for another scene.
  Object* o = world_->find(a.object);
  if (!o) o = world_->find_any(a.object);
  const Component* control = nullptr;
  if (o) {
    if (a.kind == Kind::Press)
      control = o->get<UiButton>();
    else if (a.kind == Kind::Stick)
      control = o->get<UiJoystick>();
    else
      control = o->get<UiTouchButton>();
  }
  auto named = [&] { return std::string(what) + " \"" + a.object + "\""; };
  if (!control) {
    replay_fault_ = replay_->where(a) + ": no " + named() + " in scene \"" + world_->scene_name() +
                    "\" at frame " + std::to_string(frame);
    return;
  }
  const char* why = nullptr;
  if (!o->active())
    why = "is hidden";
  else if (!control->live())
    why = "is switched off";
  else if (a.kind == Kind::Press && !static_cast<const UiButton*>(control)->interactable)
    why = "is not interactable";
  else if (a.kind == Kind::TouchDown && static_cast<const UiTouchButton*>(control)->held())
    why = "is held already";
  else if (a.kind == Kind::TouchUp && !static_cast<const UiTouchButton*>(control)->held())
    why = "is not held";
  if (why) {
    replay_fault_ = "replay out of step at frame " + std::to_string(frame) + ": the " + named() +
                    " " + why + " (" + replay_->where(a) + ")";
    return;
  }
  // A stick moved to where it already is changes nothing and is no fault.
  if (!ui_.apply(*world_, to_ui_event(a, frame)) && a.kind != Kind::Stick) {
    replay_fault_ = "replay out of step at frame " + std::to_string(frame) + ": the " + named() +
                    " did not take it (" + replay_->where(a) + ")";
  }
}

void Runtime::begin_frame_input() {
  // The world has counted this frame already.
  const std::uint64_t frame = world_->frame_count() - 1;
  // A replay that has failed drives nothing more.
  if (replay_ && replay_fault_.empty())
    queued_.assign(replay_->events(frame).begin(), replay_->events(frame).end());
  if (recorder_)
    for (const InputEvent& e : queued_)
      recorder_->record(frame, e);
  input_.feed(queued_);
  input_.begin_frame(static_cast<float>(world_->unscaled_delta_time()));
  queued_.clear();
}

}  // namespace gf
