// The revive button of the game-over panel: when the coins do not pay for revival it sounds a
// refusal, looks disabled and cannot be pressed for a second.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/ui_button.hpp"

namespace gf {
class Animator;
}

namespace gf::game {

class BotonRevivr : public Component {
 public:
  Ref<UiButton> _button;
  Template NoSound;  // the refusal sound

  static void describe(TypeBuilder<BotonRevivr>& t);
  void on_create() override;
  // "NoQuedanMonedas", from the game manager's revival when the coins do not suffice.
  void NoQuedanMonedas();

 private:
  Routine Reactivar();

  Animator* animator_ = nullptr;
};

}  // namespace gf::game
