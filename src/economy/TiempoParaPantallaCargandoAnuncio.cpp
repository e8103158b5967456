#include "economy/TiempoParaPantallaCargandoAnuncio.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "flow/Messages.hpp"

namespace gf::game {
namespace {
constexpr Name kTiempo{"Tiempo"};
constexpr float kTiempoTrasUnVideo = 13.f;
}  // namespace

void TiempoParaPantallaCargandoAnuncio::describe(
    TypeBuilder<TiempoParaPantallaCargandoAnuncio>& t) {
  using C = TiempoParaPantallaCargandoAnuncio;
  t.field<&C::TiempoDeVida>("TiempoDeVida")
      .field<&C::SoloDesactivar>("SoloDesactivar")
      .op<&C::DesactivarTiempo>("DesactivarTiempo")
      .op<&C::ResetTimeForAdVideo>(msg::ResetTimeForAdVideo)
      .routine<&C::Tiempo>(kTiempo);
}

void TiempoParaPantallaCargandoAnuncio::on_first_frame() {
  if (!SoloDesactivar) {
    world().remove(object(), TiempoDeVida);
    return;
  }
  start_routine(Tiempo(), kTiempo);
}

void TiempoParaPantallaCargandoAnuncio::DesactivarTiempo() {
  start_routine(Tiempo(), kTiempo);
}

void TiempoParaPantallaCargandoAnuncio::ResetTimeForAdVideo() {
  stop_all_routines();
  TiempoDeVida = kTiempoTrasUnVideo;
  object().set_active(false);
}

Routine TiempoParaPantallaCargandoAnuncio::Tiempo() {
  co_await wait(TiempoDeVida);
  object().set_active(false);
}

}  // namespace gf::game
