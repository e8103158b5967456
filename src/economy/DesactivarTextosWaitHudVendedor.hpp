// The shop's message timer: a few seconds after the no-coins message shows, the shop goes back
// to its spend-your-coins message.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"

namespace gf::game {

class DesactivarTextosWaitHudVendedor : public Component {
 public:
  ObjectRef TextoGastarMonedas;    // the default message
  ObjectRef TextoNoQuedanMonedas;  // the no-coins message
  bool EsNoyHayMonedas = false;    // the timer starts by itself while the component runs

  static void describe(TypeBuilder<DesactivarTextosWaitHudVendedor>& t);
  void on_frame() override;
  void on_disable() override;

  // Bound by the scene: the message goes back to the default 4 s from now.
  void NoQuedanMonedasDesactivar();

 private:
  Routine Esperar();
  void Empezar();

  // One timer at a time: with the shop open the clock stands still, and a timer started every
  // frame would pile up without end for the same visible effect.
  bool pendiente_ = false;
};

}  // namespace gf::game
