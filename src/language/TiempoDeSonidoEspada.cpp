/*
 * On the first frame either books the object's removal with the world or starts the Tiempo
 * routine, which DesactivarTiempo can also start, whatever SoloDesactivar says.
 */
#include "language/TiempoDeSonidoEspada.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace gf::game {
namespace {
constexpr Name kTiempo{"Tiempo"};
}  // namespace

void TiempoDeSonidoEspada::on_first_frame() {
  if (!SoloDesactivar) {
    world().remove(object(), TiempoDeVida);
    return;
  }
  start_routine(Tiempo(), kTiempo);
}

void TiempoDeSonidoEspada::DesactivarTiempo() {
  start_routine(Tiempo(), kTiempo);
}

Routine TiempoDeSonidoEspada::Tiempo() {
  co_await wait(TiempoDeVida);
  object().set_active(false);
}

}  // namespace gf::game
