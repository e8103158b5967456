// A light whose look an animator changes when a dark zone is entered: the global light darkens,
// the player's and the key's lights come up.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace gf {
class Animator;
}

namespace gf::game {

class GlobalLightUpScript : public Component {
 public:
  // Stops the light's animation 4 s after it starts; the light keeps the look it reached.
  bool DesactivarLuegoDeCaerNivel5 = false;

  static void describe(TypeBuilder<GlobalLightUpScript>& t);
  void on_create() override;

  // ---- named messages
  // Plays the "Dark" animation; sent by dark zones and by a revival with the key.
  void ActivaElAnimator();

 private:
  Routine Detener();

  Animator* animator_ = nullptr;
};

}  // namespace gf::game
