// The purple light beside a door's pressure plate: it rises with the platform that opens the
// door.
#pragma once

#include "engine/core/component.hpp"

namespace gf {
class Animator;
}

namespace gf::game {

class LuzPurpuraAnim : public Component {
 public:
  static void describe(TypeBuilder<LuzPurpuraAnim>& t);
  void on_create() override;

  // ---- named messages
  // Plays the "Sube" animation.
  void AnimatorSubeySubePlataforma();

 private:
  Animator* animator_ = nullptr;
};

}  // namespace gf::game
