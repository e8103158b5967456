/*
 * Moves the object every frame toward one destination, chosen on the first frame, with steps
 * scaled by the frame time.
 */
#include "mechanisms/PlataformaAutomaticaScript.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "mechanisms/Markers.hpp"

namespace gf::game {

void PlataformaAutomaticaScript::describe(TypeBuilder<PlataformaAutomaticaScript>& t) {
  t.field<&PlataformaAutomaticaScript::speed>("speed")
      .field<&PlataformaAutomaticaScript::targetGo>("targetGo")
      .field<&PlataformaAutomaticaScript::targetBack>("targetBack");
}

void PlataformaAutomaticaScript::on_first_frame() {
  // Must come before the first move: as a child, the marker would be carried along and stay out of
  // reach.
  detach_marker(targetGo);
  detach_marker(targetBack);
  current_ = targetGo;
}

void PlataformaAutomaticaScript::on_frame() {
  move_toward(object(), current_, speed * static_cast<float>(world().delta_time()));
}

}  // namespace gf::game
