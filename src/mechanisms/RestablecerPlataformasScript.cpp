/*
 * Clones the platform template at the spawn point on the first frame and at each later request,
 * and separately switches the template's own object on in every frame that finds the hero.
 */
#include "mechanisms/RestablecerPlataformasScript.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void RestablecerPlataformasScript::describe(TypeBuilder<RestablecerPlataformasScript>& t) {
  t.field<&RestablecerPlataformasScript::Plataforma1>("Plataforma1")
      .field<&RestablecerPlataformasScript::PuntoDeGeneracion>("PuntoDeGeneracion")
      .field<&RestablecerPlataformasScript::Player>("Player")
      .op<&RestablecerPlataformasScript::VolverActivarLasPlataformas>(
          "VolverActivarLasPlataformas");
}

void RestablecerPlataformasScript::on_first_frame() {
  VolverActivarLasPlataformas();
}

void RestablecerPlataformasScript::on_frame() {
  // Overwrites the field each frame, so a value set in the level does not last.
  Player = world().find_with_tag(tag::Player);
  // A dead hero is switched off and is not found: nothing happens until the revival.
  if (Player) set_active(Plataforma1.object(), true);
}

void RestablecerPlataformasScript::VolverActivarLasPlataformas() {
  const Object* spawn = PuntoDeGeneracion.get();
  if (!spawn) return;
  // Each call makes a new clone, with rotation 0 whatever the spawn point's own turn.
  world().instantiate(Plataforma1, spawn->position(), 0.f);
}

}  // namespace gf::game
