#include "engine/runtime/runtime.hpp"

#include "engine/core/log.hpp"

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
  world_ = std::make_unique<World>(ws);
  input_stage_ = std::make_unique<InputStage>(*this);
  world_->add_system(*input_stage_);
  world_->set_service(&files_);
  world_->set_service(&app_);
  world_->set_service(&input_);
}

Runtime::~Runtime() {
  world_.reset();
}

bool Runtime::init(std::string* error) {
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
  return true;
}

bool Runtime::replay_finished() const {
  return replay_ && world_->frame_count() > replay_->end_frame();
}

void Runtime::start_recording() {
  recorder_.emplace();
}

bool Runtime::save_recording(const std::string& path, std::string* error) {
  if (!recorder_) {
    if (error) *error = "nothing was recorded";
    return false;
  }
  recorder_->finish(world_->frame_count());
  std::string why;
  if (!recorder_->save(path, why)) {
    if (error) *error = why;
    return false;
  }
  return true;
}

void Runtime::begin_frame_input() {
  // The world has counted this frame already; replay lines number frames from 0.
  const std::uint64_t frame = world_->frame_count() - 1;
  if (replay_) {
    queued_.assign(replay_->events(frame).begin(), replay_->events(frame).end());
    queued_presses_.assign(replay_->presses(frame).begin(), replay_->presses(frame).end());
  }
  if (recorder_) {
    for (const InputEvent& e : queued_)
      recorder_->record(frame, e);
    for (const std::string& p : queued_presses_)
      recorder_->record_press(frame, p);
  }
  input_.feed(queued_);
  input_.begin_frame(static_cast<float>(world_->unscaled_delta_time()));
  queued_.clear();
  for (const std::string& name : queued_presses_) {
    if (!press_handler_ || !press_handler_(name))
      log_line("Button '" + name + "' cannot be pressed now");
  }
  queued_presses_.clear();
}

}  // namespace gf
