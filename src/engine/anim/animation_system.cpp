/*
 * Steps the animators of one world and keeps the controllers they share, cached by name. Each
 * animator remembers its slot in the list, so remove() can null that slot at once, even while the
 * step is walking the list. compact() closes the gaps before and after the walk, never during it.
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

AnimationSystem::~AnimationSystem() {
  // Animators may outlive the system; without this their destructors would call remove() on a
  // destroyed one.
  for (Animator* a : animators_)
    if (a) a->system_ = nullptr;
  world_.remove_system(*this);
  // If another system has since become the service, its registration stays.
  if (world_.service<AnimationSystem>() == this) world_.set_service<AnimationSystem>(nullptr);
}

std::shared_ptr<const anim::Controller> AnimationSystem::controller(std::string_view name) {
  const std::string key(name);
  if (auto it = controllers_.find(key); it != controllers_.end()) return it->second;
  std::shared_ptr<const anim::Controller> c;
  std::string error;
  // Checked first because the name becomes part of a file path.
  if (!anim::valid_controller_name(name)) {
    error = "Animator controller name '" + key + "' is not a valid name";
  } else {
    const std::string path = world_.settings().data_root + "/animators/" + key + ".json";
    c = anim::load_controller_file(path, &error);
  }
  if (!c) log_line(error);
  controllers_.emplace(key, c);  // a failure too, so it is reported once
  return c;
}

bool AnimationSystem::add_controller_text(std::string_view name, std::string_view json) {
  const std::string key(name);
  // A name whose file failed to load is in the cache as null, so it counts as taken too.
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
  // system_index_ means something only while the animator belongs to this system.
  if (a.system_ != this) return;
  animators_[a.system_index_] = nullptr;
  ++free_slots_;
  a.system_ = nullptr;
}

void AnimationSystem::compact() {
  if (free_slots_ == 0) return;
  std::erase(animators_, nullptr);
  // remove() relies on these indices, so they must follow every shift of the list.
  for (std::size_t i = 0; i < animators_.size(); ++i)
    animators_[i]->system_index_ = i;
  free_slots_ = 0;
}

void AnimationSystem::on_after_update(World& world, double dt) {
  if (&world != &world_ || dt <= 0) return;  // a time scale of 0 holds every animator
  compact();
  // Animators that appear during the step (an event cloning a prefab) start next frame.
  const std::size_t n = animators_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]; a && a->live()) a->advance(dt);
  compact();
}

}  // namespace gf
