// The camera rig of level 4: the crusher's short cinematic, started by a scene event.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace gf {
class Animator;
}

namespace gf::game {

class AnimacionesCamNivel4 : public Component {
 public:
  static void describe(TypeBuilder<AnimacionesCamNivel4>& t);
  void on_create() override;
  // Bound in the scene; runs PlayAnimacionCrusher.
  void AnimacionCrusher();
  // 0.5 s, then "CinematicCrusher" on for 5.3 s.
  Routine PlayAnimacionCrusher();

 private:
  Animator* animator_ = nullptr;
};

}  // namespace gf::game
