// The world's animation step: every animator of the world, in creation order, after the frame's
// routines and timed calls, by the frame's game time. Also the world's cache of controllers.
//
//   gf::World world(settings);
//   gf::AnimationSystem animation(world);  // after the world, so that it goes first
//
// The system joins the world as a system and as the service that animators look up, and leaves
// it when destroyed; it must be destroyed before its world.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/world.hpp"

namespace gf {

class Animator;
namespace anim {
struct Controller;
}

class AnimationSystem final : public System {
 public:
  explicit AnimationSystem(World& world);
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  World& world() const { return world_; }

  // The controller of that name: parsed from <data>/animators/<name>.json the first time, then
  // shared. Null when it cannot load; the reason is logged once, naming the file and the entry.
  std::shared_ptr<const anim::Controller> controller(std::string_view name);
  // The same without logging: the reason in *error (loaders report it in their own line).
  std::shared_ptr<const anim::Controller> controller(std::string_view name, std::string* error);
  // A controller from JSON text under `name`, for tests and tools; replaces nothing already
  // loaded under that name. False (and logged) when it does not parse or the name is taken.
  bool add_controller_text(std::string_view name, std::string_view json);

  void on_after_update(World& world, double dt) override;

  std::size_t animator_count() const { return animators_.size() - free_slots_; }

 private:
  friend class Animator;
  void add(Animator& a);
  void remove(Animator& a);
  void compact();

  World& world_;
  std::unordered_map<std::string, std::shared_ptr<const anim::Controller>> controllers_;
  std::unordered_map<std::string, std::string> errors_;  // of the controllers that failed
  std::vector<Animator*> animators_;  // null where one left; compacted between updates
  std::size_t free_slots_ = 0;
};

// Reads <data_root>/animators/<name>.json; null with the reason in *error. Not cached: tools and
// worlds without an AnimationSystem.
std::shared_ptr<const anim::Controller> load_controller(const std::string& data_root,
                                                        std::string_view name, std::string* error);

}  // namespace gf
