/*
 * Shows one of two guide objects and hides the other, as EsTouch says at creation; changing the
 * field later has no effect here.
 */
#include "flow/CambiarBotonesTeclasGuiaScript.hpp"

#include "engine/core/object.hpp"

namespace gf::game {

void CambiarBotonesTeclasGuiaScript::describe(TypeBuilder<CambiarBotonesTeclasGuiaScript>& t) {
  t.field<&CambiarBotonesTeclasGuiaScript::EsTouch>("EsTouch")
      .field<&CambiarBotonesTeclasGuiaScript::Touch>("Touch")
      .field<&CambiarBotonesTeclasGuiaScript::Botones>("Botones");
}

void CambiarBotonesTeclasGuiaScript::on_create() {
  set_active(Touch, EsTouch);
  set_active(Botones, !EsTouch);
}

}  // namespace gf::game
