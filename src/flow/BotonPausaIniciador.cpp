/*
 * On creation hides BotonPausa and starts a routine that shows it again after kEspera.
 */
#include "flow/BotonPausaIniciador.hpp"

#include "engine/core/object.hpp"

namespace gf::game {
namespace {
constexpr Name kMostrarBoton{"MostrarBoton"};
constexpr double kEspera = 3.0;
}  // namespace

void BotonPausaIniciador::describe(TypeBuilder<BotonPausaIniciador>& t) {
  t.field<&BotonPausaIniciador::BotonPausa>("BotonPausa");
}

void BotonPausaIniciador::on_create() {
  set_active(BotonPausa, false);
  start_routine(MostrarBoton(), kMostrarBoton);
}

// Runs once and ends; nothing here hides the button a second time.
Routine BotonPausaIniciador::MostrarBoton() {
  co_await wait(kEspera);
  set_active(BotonPausa, true);
}

}  // namespace gf::game
