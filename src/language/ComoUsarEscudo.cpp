/*
 * Stay reports keep the hint shown, and the first one also starts the single routine that hides it
 * and removes this object.
 */
#include "language/ComoUsarEscudo.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kTiempoParaMorir{"TiempoParaMorir"};
constexpr double kVisible = 7.0;
}  // namespace

void AreaDeAyuda::on_trigger_stay(Shape& other) {
  if (other.tag() != tag::Player) return;
  log_line(miembro_.linea);
  Mostrar(true);
  if (contando_) return;
  contando_ = true;
  start_routine(TiempoParaMorir(), kTiempoParaMorir);
}

Routine AreaDeAyuda::TiempoParaMorir() {
  co_await wait(kVisible);
  // The hint's parts are objects of their own, held by reference, so they are switched off before
  // this one goes.
  Mostrar(false);
  world().remove(object());
}

void AreaDeAyuda::Mostrar(bool on) {
  set_active(Texto, on);
  set_active(Imagen, on);
  if (miembro_.tiene_anim) set_active(Anim, on);
}

}  // namespace gf::game
