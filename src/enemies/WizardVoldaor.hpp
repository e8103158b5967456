// The flying wizard: hovers until the hero comes near, then flies its waypoint path and, eight
// seconds later, plays its death and vanishes.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"

namespace gf {
class Animator;
}

namespace gf::game {

class Waypoint;

// On the wizard's object, with its animator ("Fly", "Death"), Waypoint follower and the trigger
// area that wakes it.
class WizardVoldaor : public Component {
 public:
  static constexpr double kFlightSeconds = 8;
  static constexpr double kDeathSeconds = 1.2;

  static void describe(TypeBuilder<WizardVoldaor>& t);
  void on_create() override;
  void on_first_frame() override;
  void on_trigger_stay(Shape& other) override;

  Routine TiempoParaMorir();
  Routine TiempoParaMorir2();

 private:
  Animator* _animator = nullptr;
  Waypoint* waypoint_ = nullptr;
  // Every contact would start another countdown; the first one always ends first and removes
  // the wizard, so one is all that is needed.
  bool dying_ = false;
};

}  // namespace gf::game
