// A bat hanging asleep until the hero comes near; then it flies its waypoint path, squeaking,
// and is gone twelve seconds after it woke.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class Animator;
class SoundSource;
}  // namespace gf

namespace gf::game {

class Waypoint;

// On the bat's object, with its animator ("Fly"), Waypoint follower, sound and the trigger area
// that wakes it.
class Bat : public Component {
 public:
  static constexpr double kFlightSeconds = 12;

  static void describe(TypeBuilder<Bat>&) {}
  void on_create() override;
  void on_first_frame() override;
  void on_trigger_stay(Shape& other) override;

 private:
  Animator* _animator = nullptr;
  Waypoint* waypoint_ = nullptr;
  SoundSource* _audio = nullptr;
  // The first contact's removal is the one that counts; later ones would come after it.
  bool removal_scheduled_ = false;
};

}  // namespace gf::game
