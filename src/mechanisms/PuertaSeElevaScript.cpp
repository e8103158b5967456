/*
 * Answers its message by starting a routine, so the sender does not wait; after the delay the
 * routine triggers the door's animation and clones the sound template.
 */
#include "mechanisms/PuertaSeElevaScript.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "flow/Messages.hpp"

namespace gf::game {
namespace {
constexpr Name kSubePuerta{"SubePuerta"};
constexpr Name kTiempoParaSubirPuerta{"TiempoParaSubirPuerta"};
constexpr double kEspera = 2;
}  // namespace

void PuertaSeElevaScript::describe(TypeBuilder<PuertaSeElevaScript>& t) {
  t.field<&PuertaSeElevaScript::SonidoPlatafromaSube>("SonidoPlatafromaSube")
      .op<&PuertaSeElevaScript::PuertaSeActivaYSube>(msg::PuertaSeActivaYSube);
}

void PuertaSeElevaScript::on_create() {
  animator_ = object().get<Animator>();
}

void PuertaSeElevaScript::PuertaSeActivaYSube() {
  start_routine(TiempoParaSubirPuerta(), kTiempoParaSubirPuerta);
}

Routine PuertaSeElevaScript::TiempoParaSubirPuerta() {
  co_await wait(kEspera);
  // Without an animator only the movement is skipped; the sound is still cloned.
  if (animator_) animator_->set_trigger(kSubePuerta);
  // The clone gets the template object's own position and rotation; with no object to read them
  // from, it is made without a given place.
  if (const Object* at = SonidoPlatafromaSube.object())
    world().instantiate(SonidoPlatafromaSube, at->position(), at->rotation());
  else
    world().instantiate(SonidoPlatafromaSube);
}

}  // namespace gf::game
