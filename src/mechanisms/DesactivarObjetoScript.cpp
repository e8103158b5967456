/*
 * The hero's touch works two independent switches, Desativar and Destruir, each with its own
 * object, and then turns off the area cached in on_create.
 */
#include "mechanisms/DesactivarObjetoScript.hpp"

#include "economy/TriggerArea.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void DesactivarObjetoScript::describe(TypeBuilder<DesactivarObjetoScript>& t) {
  t.field<&DesactivarObjetoScript::ObjetoParaDesactivadr>("ObjetoParaDesactivadr")
      .field<&DesactivarObjetoScript::Desativar>("Desativar")
      .field<&DesactivarObjetoScript::ObjetoParaDestruir>("ObjetoParaDestruir")
      .field<&DesactivarObjetoScript::Destruir>("Destruir");
}

void DesactivarObjetoScript::on_create() {
  area_ = own_trigger_area(object());
}

void DesactivarObjetoScript::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::Player) return;
  if (Desativar) set_active(ObjetoParaDesactivadr, false);
  if (Destruir)
    if (Object* target = ObjetoParaDestruir.get()) world().remove(*target);
  // Outside both flags, so the touch uses up the area even when neither effect is chosen.
  if (area_) area_->set_enabled(false);
}

}  // namespace gf::game
