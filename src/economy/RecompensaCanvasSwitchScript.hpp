// The reward panel of the menu: opens, with a shower of coins, when a watched video left a
// pending reward; its controls grant the coins, save, and retire the video after six rewards.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/ui_text.hpp"

namespace gf::game {

// Sits on the pending-reward label.
class RecompensaCanvasSwitchScript : public Component {
 public:
  Ref<UiText> TxtPoints;  // its own label, found at creation: the pending reward, "0" for none
  int puntos = 0;
  int AnunRepe = 0;  // rewards granted in this menu visit
  ObjectRef CanvasRecompesa, GridRecompesa;
  Template Monedas;          // the coin shower
  ObjectRef MonedasEnScena;  // its clone, looked up every frame
  ObjectRef Moneda, Flecha;  // hidden while the panel shows
  ObjectRef CnvasSelectorDeNiveles, GridSelectorDeNiveles;
  ObjectRef BotonVideoRecompensa, BotonRecompensaNoDisponible;
  bool IniciarmonedasPrueba = false;  // test switch: one coin shower without a video

  static void describe(TypeBuilder<RecompensaCanvasSwitchScript>& t);
  void on_create() override;
  void on_frame() override;

  void EliminarMonedas();
  void DesabilitarBotonRecompensa();
  void PruebaDeMonedas();

 private:
  Routine Recompensa();
  Routine MonedasDePrueba();

  // The number's log line, rebuilt only when the number changes.
  std::string puntos_line_ = "0";
  int puntos_line_for_ = 0;
};

}  // namespace gf::game
