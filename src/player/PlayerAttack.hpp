// Turns the hero's sword swing into hits: enemies, vases, the wizard's wall and enemy bullets that
// come into the sword's reach during an attack each get one "AddDamage".
#pragma once

#include "engine/core/component.hpp"

namespace gf {
class Animator;
}

namespace gf::game {

// Hears the trigger area of its own object. The player prefab puts it on the sword, the child
// that the attack animation switches on, so that switching the reach on hits whatever is
// already inside it; the animator is the player's, found up the parents when the sword has none.
class PlayerAttack : public Component {
 public:
  static void describe(TypeBuilder<PlayerAttack>&) {}

  void on_create() override;
  // The sword's object is off between swings: catch up on the animator's state when it comes on.
  void on_enable() override;
  void on_after_frame() override;
  void on_trigger_enter(Shape& other) override;

  bool attacking() const { return _isattacking; }

 private:
  void refresh();

  Animator* _anim = nullptr;
  bool _isattacking = false;
};

}  // namespace gf::game
