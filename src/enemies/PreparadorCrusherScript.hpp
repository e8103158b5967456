// The crusher's get-ready area: while the player is near, the crusher shows that it is about
// to strike.
#pragma once

#include "engine/core/component.hpp"

namespace gf {
class Animator;
}

namespace gf::game {

// Any shape leaving clears "PreparaAttack", even with the player still inside; the next step
// with the player inside sets it again.
class PreparadorCrusherScript : public Component {
 public:
  static void describe(TypeBuilder<PreparadorCrusherScript>&) {}
  void on_first_frame() override;
  void on_trigger_stay(Shape& other) override;
  void on_trigger_leave(Shape& other) override;

 private:
  Animator* _animator = nullptr;  // the crusher's
};

}  // namespace gf::game
