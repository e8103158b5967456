/*
 * Adds to the inherited lifetime timer a message that ends the current showing early and restores
 * the full time for the next.
 */
#include "economy/TiempoParaPantallaCargandoAnuncio.hpp"

#include "engine/core/object.hpp"
#include "flow/Messages.hpp"

namespace gf::game {
namespace {
constexpr float kTiempoTrasUnVideo = 13.f;
}  // namespace

void TiempoParaPantallaCargandoAnuncio::describe(
    TypeBuilder<TiempoParaPantallaCargandoAnuncio>& t) {
  describe_timer(t);
  t.op<&TiempoParaPantallaCargandoAnuncio::ResetTimeForAdVideo>(msg::ResetTimeForAdVideo);
}

void TiempoParaPantallaCargandoAnuncio::ResetTimeForAdVideo() {
  // Ends the routines still running, so nothing from this showing carries over into the next.
  stop_all_routines();
  TiempoDeVida = kTiempoTrasUnVideo;
  object().set_active(false);
}

}  // namespace gf::game
