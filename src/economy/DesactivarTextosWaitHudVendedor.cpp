/*
 * Starts a named wait, from a flag polled each frame or from a bound call, whose end swaps the two
 * shop messages. pendiente_ is true while the wait runs, so polling does not start another.
 */
#include "economy/DesactivarTextosWaitHudVendedor.hpp"

#include "engine/core/object.hpp"

namespace gf::game {
namespace {
constexpr Name kEsperar{"Esperar"};
constexpr double kMensajeVisible = 4.0;
}  // namespace

void DesactivarTextosWaitHudVendedor::describe(TypeBuilder<DesactivarTextosWaitHudVendedor>& t) {
  using C = DesactivarTextosWaitHudVendedor;
  t.field<&C::TextoGastarMonedas>("TextoGastarMonedas")
      .field<&C::TextoNoQuedanMonedas>("TextoNoQuedanMonedas")
      .field<&C::EsNoyHayMonedas>("EsNoyHayMonedas")
      .op<&C::NoQuedanMonedasDesactivar>("NoQuedanMonedasDesactivar")
      .routine<&C::Esperar>(kEsperar);
}

void DesactivarTextosWaitHudVendedor::on_frame() {
  if (EsNoyHayMonedas && !pendiente_) Empezar();
}

void DesactivarTextosWaitHudVendedor::on_disable() {
  // Switching the object off ends its routines; a component switched off alone ends its own.
  stop_routine(kEsperar);
  // Without this, a component disabled mid-wait would come back with pendiente_ still true, and
  // on_frame would not start a new timer.
  pendiente_ = false;
}

void DesactivarTextosWaitHudVendedor::NoQuedanMonedasDesactivar() {
  // Dropping the running wait makes the four seconds count from the latest call: called again at 3
  // s, the swap comes at 7 s, not 4 s.
  stop_routine(kEsperar);
  Empezar();
}

void DesactivarTextosWaitHudVendedor::Empezar() {
  pendiente_ = true;
  start_routine(Esperar(), kEsperar);
}

Routine DesactivarTextosWaitHudVendedor::Esperar() {
  co_await wait(kMensajeVisible);
  pendiente_ = false;
  set_active(TextoGastarMonedas, true);
  set_active(TextoNoQuedanMonedas, false);
}

}  // namespace gf::game
