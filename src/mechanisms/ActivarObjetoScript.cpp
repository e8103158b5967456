/*
 * One trigger behaviour serves two components that differ only in the tag their constructors hand
 * over. Creation puts the target in its starting state; a matching entry then reaches switch_on
 * directly or through the Activar wait, and switch_on disables the area, so during a wait the area
 * still listens.
 */
#include "mechanisms/ActivarObjetoScript.hpp"

#include "economy/TriggerArea.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

ActivarObjetoScript::ActivarObjetoScript() : ActivarObjetoScript(tag::Player) {}
CambioDeBloque::CambioDeBloque() : ActivarObjetoScript(tag::CuboDeCompania) {}

// Defined in this file because both instantiations are here; a subclass described from another
// file would not link.
template <class T>
void ActivarObjetoScript::describe_fields(TypeBuilder<T>& t) {
  t.template field<&T::ObjetoParaActivar>("ObjetoParaActivar")
      .template field<&T::OnOff>("OnOff")
      .template field<&T::ConTiempo>("ConTiempo")
      .template field<&T::TimeParaActivar>("TimeParaActivar");
}

void ActivarObjetoScript::describe(TypeBuilder<ActivarObjetoScript>& t) {
  describe_fields(t);
}

void CambioDeBloque::describe(TypeBuilder<CambioDeBloque>& t) {
  describe_fields(t);
}

void ActivarObjetoScript::on_create() {
  area_ = own_trigger_area(object());
  set_active(ObjetoParaActivar, OnOff);
}

void ActivarObjetoScript::on_trigger_enter(Shape& other) {
  if (other.tag() != tag_) return;
  // Every entry during a wait starts a wait of its own; each ends the same way.
  if (ConTiempo)
    start_routine(Activar());
  else
    switch_on();
}

Routine ActivarObjetoScript::Activar() {
  co_await wait(TimeParaActivar);
  switch_on();
}

void ActivarObjetoScript::switch_on() {
  set_active(ObjetoParaActivar, true);
  if (area_) area_->set_enabled(false);
}

}  // namespace gf::game
