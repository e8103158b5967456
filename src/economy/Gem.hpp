// The gem that ends a level: taking it freezes the player, may show an interstitial, and opens
// the level-complete panel whose continue button unlocks the next level and returns to the menu.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/ui_image.hpp"

namespace gf {
class Animator;
class Sprite;
}  // namespace gf

namespace gf::game {

class GameManager;

class Gem : public Component {
 public:
  // ---- scene fields
  Ref<UiPanel> HUDMenu;            // hidden at the end
  Ref<UiPanel> NivelCompletoMenu;  // shown at the end; its continue button calls ContinuarNivel
  ObjectRef GridNivelCompleto;
  Template TomarRubySound;
  ObjectRef Players;  // receives "PlayerFreezeGeneral"
  ObjectRef Explotion2;
  Template AudioCompletarNivel;
  bool EsVersionMovil = false;  // the touch build: the on-screen controls go at the end
  ObjectRef ControlesMoviles;
  ObjectRef AdManagerNiveles;  // receives "ShowInterstitial"
  bool EsElNivel1 = false;     // no interstitial in the first level

  // The component of the object named "GameManager", found at creation.
  Ref<GameManager> gameManager;

  static void describe(TypeBuilder<Gem>& t);
  void on_create() override;
  void on_trigger_enter(Shape& other) override;

  // Bound to the continue button. Only the first press counts: the menu loads after the frame,
  // and a second press before that would unlock a level that was never played.
  void ContinuarNivel();

 private:
  Routine TomarLaGema();

  Sprite* sprite_ = nullptr;
  Shape* area_ = nullptr;
  Animator* animator_ = nullptr;
  bool continued_ = false;
};

}  // namespace gf::game
