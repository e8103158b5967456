#include "engine/runtime/runtime.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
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

// files_ reads settings_, not the parameter, which has been moved from by then. This relies on
// settings_ being declared before files_.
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
  // The type is spelled out so the provider is registered as Ads, not as its concrete class.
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
  // The services, ads system and input stage need no reset here: they are declared before world_,
  // so they are destroyed after this body ends.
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
  load_player_bindings(bindings);
  input_.set_bindings(std::move(bindings));
  for (std::size_t i = 0; i < kNavButtons.size(); ++i)
    nav_[i] = input_.button_id(kNavButtons[i]);
  return true;
}

void Runtime::load_player_bindings(Bindings& bindings) {
  // The player's own file, in the per-user folder, replaces the entries it names; a broken one
  // is reported and changes nothing.
  if (files_.data_folder().empty()) return;
  const std::string path = files_.data_path(kPlayerBindings);
  if (!files_.exists(path)) return;
  Bindings own;
  std::string why;
  if (!Bindings::load_file(path, own, why)) {
    log_line("Your key bindings were not used (the game's own stay): " + why);
    return;
  }
  for (AxisBinding& a : own.axes) {
    auto it = std::find_if(bindings.axes.begin(), bindings.axes.end(),
                           [&](const AxisBinding& b) { return b.name == a.name; });
    if (it != bindings.axes.end())
      *it = std::move(a);
    else
      bindings.axes.push_back(std::move(a));
  }
  for (ButtonBinding& b : own.buttons) {
    auto it = std::find_if(bindings.buttons.begin(), bindings.buttons.end(),
                           [&](const ButtonBinding& x) { return x.name == b.name; });
    if (it != bindings.buttons.end())
      *it = std::move(b);
    else
      bindings.buttons.push_back(std::move(b));
  }
  log_line("Key bindings from " + path);
}

void Runtime::navigate_ui() {
  // Menus without a mouse: the UI's own buttons, named in the bindings so players can move them.
  if (input_.went_down(nav_[0])) ui_.navigate(*world_, Ui::Move::Up);
  if (input_.went_down(nav_[1])) ui_.navigate(*world_, Ui::Move::Down);
  if (input_.went_down(nav_[2])) ui_.navigate(*world_, Ui::Move::Left);
  if (input_.went_down(nav_[3])) ui_.navigate(*world_, Ui::Move::Right);
  if (input_.went_down(nav_[4])) ui_.submit(*world_);
  // Back first: the menu key that Escape also holds finds the pause button covered by the panel
  // it would close, or shown again after it closed and not pressed twice in one frame.
  const bool backed = input_.went_down(nav_[5]) && ui_.cancel(*world_);
  if (!backed && input_.went_down(nav_[6])) ui_.menu(*world_);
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
  // Its "ad" lines say how each video goes: no placeholder video of the window's own.
  ads_->set_mode(LocalAdProvider::Mode::Scripted);
  return true;
}

bool Runtime::replay_finished() const {
  return replay_ && (!replay_fault_.empty() || world_->frame_count() > replay_->end_frame());
}

void Runtime::start_recording() {
  // Replaces an earlier recorder, dropping what it held.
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
  const std::uint64_t frame = world_->frame_count();
  world_->step_frame(seconds);
  record_ads(frame);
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
    case ReplayUiAction::Kind::Ad:  // not a UI event; handled before
      e.kind = UiEvent::Kind::Joystick;
      break;
  }
  return e;
}

// Mirror of to_ui_event(): Joystick is stored as Stick and comes back as Joystick with the same x
// and y. A new kind needs a case in both.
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
  if (ad_covers_game()) {
    queued_presses_.clear();  // the video takes every press
  } else if (replay_) {
    for (const ReplayUiAction& a : replay_->ui_actions(frame)) {
      if (!replay_fault_.empty()) break;
      if (a.kind == ReplayUiAction::Kind::Ad)
        script_ads(a);
      else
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

void Runtime::script_ads(const ReplayUiAction& a) {
  const std::string_view outcome = a.object;
  const AdResult result = outcome == "finished"  ? AdResult::Finished
                          : outcome == "skipped" ? AdResult::Skipped
                                                 : AdResult::Failed;
  if (a.timed) {
    ads_->script_next(result, a.frames);
    return;
  }
  ads_->set_all_ready(outcome != "unready");
  ads_->set_outcome(result);
}

void Runtime::record_ads(std::uint64_t frame) {
  // A video's outcome goes in at the frame it was asked for, with its length, once it ends: a
  // replay then covers the game just as long and ends it the same way.
  if (ads_->requests() > ads_requests_seen_) {
    ads_requests_seen_ = ads_->requests();
    ad_asked_at_ = frame;
  }
  if (ads_->finishes() == ads_finishes_seen_) return;
  ads_finishes_seen_ = ads_->finishes();
  if (recorder_)
    recorder_->record_ad(ad_asked_at_, to_string(ads_->last_result()), ads_->last_frames());
}

void Runtime::begin_frame_input() {
  // The world has counted this frame already.
  const std::uint64_t frame = world_->frame_count() - 1;
  // A replay that has failed drives nothing more.
  if (replay_ && replay_fault_.empty())
    queued_.assign(replay_->events(frame).begin(), replay_->events(frame).end());
  // While a video advertisement covers the game, the game hears nothing and is not heard: what
  // was held is let go when the video comes up, and only let-gos pass until it ends.
  const bool covered = ad_covers_game();
  if (covered != covered_) {
    covered_ = covered;
    audio_.hold(covered);
    if (covered) input_.release_events(queued_);
  }
  if (covered)
    std::erase_if(queued_, [](const InputEvent& e) {
      using K = InputEvent::Kind;
      const bool let_go = e.kind == K::KeyUp || e.kind == K::PointerUp || e.kind == K::PadUp ||
                          e.kind == K::ScreenUp ||
                          ((e.kind == K::PadAxis || e.kind == K::Joystick) && e.value == 0.f);
      return !let_go;
    });
  if (recorder_)
    for (const InputEvent& e : queued_)
      recorder_->record(frame, e);
  input_.feed(queued_);
  input_.begin_frame(static_cast<float>(world_->unscaled_delta_time()));
  queued_.clear();
  if (!covered) navigate_ui();
}

}  // namespace gf
