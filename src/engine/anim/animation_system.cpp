/*
 * Steps the animators that joined through add(), and hands out controllers from a cache keyed by
 * name. The animators sit in a vector and each knows its own index, so leaving costs one write:
 * the slot turns null and stays until compact() closes the gaps. An animator can therefore leave
 * or join from inside the step without moving the ones still to be visited.
 */
#include "engine/anim/animation_system.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/anim/controller.hpp"
#include "engine/core/log.hpp"

namespace gf {

AnimationSystem::AnimationSystem(World& world) : world_(world) {
  world_.add_system(*this);
  world_.set_service<AnimationSystem>(this);
}

// Animators may outlive the system: clearing their pointer keeps their destructors from calling
// remove() on a system that is gone.
AnimationSystem::~AnimationSystem() {
  for (Animator* a : animators_)
    if (a) a->system_ = nullptr;
  world_.remove_system(*this);
  // Another system may have taken over the service since; it then keeps it.
  if (world_.service<AnimationSystem>() == this) world_.set_service<AnimationSystem>(nullptr);
}

std::shared_ptr<const anim::Controller> AnimationSystem::controller(std::string_view name,
                                                                    std::string* error) {
  const std::string key(name);
  auto it = controllers_.find(key);
  if (it == controllers_.end()) {
    std::string why;
    auto c = load_controller(world_.settings().data_root, name, &why);
    if (!c) errors_[key] = why;
    it = controllers_.emplace(key, std::move(c)).first;  // a failure too: the file is read once
  }
  if (!it->second && error) *error = errors_[key];
  return it->second;
}

std::shared_ptr<const anim::Controller> AnimationSystem::controller(std::string_view name) {
  // Looked up before the call below, which caches failures as well and would make every name look
  // known.
  const bool known = controllers_.count(std::string(name)) > 0;
  std::string error;
  auto c = controller(name, &error);
  if (!c && !known) log_line(error);  // reported once
  return c;
}

std::shared_ptr<const anim::Controller> load_controller(const std::string& data_root,
                                                        std::string_view name, std::string* error) {
  if (!anim::valid_controller_name(name)) {
    if (error) *error = "Animator controller name '" + std::string(name) + "' is not a valid name";
    return nullptr;
  }
  return anim::load_controller_file(data_root + "/animators/" + std::string(name) + ".json", error);
}

bool AnimationSystem::add_controller_text(std::string_view name, std::string_view json) {
  const std::string key(name);
  if (controllers_.count(key)) {
    log_line("Animator controller '" + key + "' is already loaded");
    return false;
  }
  std::string error;
  auto c = anim::parse_controller(json, key, &error);
  if (!c) {
    log_line(error);
    return false;
  }
  controllers_.emplace(key, std::move(c));
  return true;
}

void AnimationSystem::add(Animator& a) {
  a.system_ = this;
  a.system_index_ = animators_.size();
  animators_.push_back(&a);
}

void AnimationSystem::remove(Animator& a) {
  if (a.system_ != this) return;
  animators_[a.system_index_] = nullptr;
  ++free_slots_;
  a.system_ = nullptr;
}

void AnimationSystem::compact() {
  if (free_slots_ == 0) return;
  // Keeps the order of the rest: [A, null, C] becomes [A, C], and C's index goes from 2 to 1,
  // which remove() relies on.
  std::erase(animators_, nullptr);
  for (std::size_t i = 0; i < animators_.size(); ++i)
    animators_[i]->system_index_ = i;
  free_slots_ = 0;
}

void AnimationSystem::on_after_update(World& world, double dt) {
  if (&world != &world_ || dt <= 0) return;  // a time scale of 0 holds every animator
  compact();
  // Animators that appear during the step (an event cloning a prefab) start next frame.
  const std::size_t n = animators_.size();
  // By index, since an add() during the step can reallocate the vector; the null test skips
  // animators that left earlier in the step.
  for (std::size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]; a && a->live()) a->advance(dt);
  compact();
}

}  // namespace gf
