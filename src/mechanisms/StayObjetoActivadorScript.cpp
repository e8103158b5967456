/*
 * Hides the chosen objects at creation and shows them while a shape tagged as the hero is in the
 * area; both go through show, so the same flags decide what is hidden and what is revealed.
 */
#include "mechanisms/StayObjetoActivadorScript.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void StayObjetoActivadorScript::describe(TypeBuilder<StayObjetoActivadorScript>& t) {
  t.field<&StayObjetoActivadorScript::Objeto1>("Objeto1")
      .field<&StayObjetoActivadorScript::Objeto2>("Objeto2")
      .field<&StayObjetoActivadorScript::Objeto3>("Objeto3")
      .field<&StayObjetoActivadorScript::Objeto4>("Objeto4")
      .field<&StayObjetoActivadorScript::UnObjeto>("UnObjeto")
      .field<&StayObjetoActivadorScript::DosObjetos>("DosObjetos")
      .field<&StayObjetoActivadorScript::TresObjetos>("TresObjetos")
      .field<&StayObjetoActivadorScript::CuatroObjetos>("CuatroObjetos");
}

void StayObjetoActivadorScript::on_create() {
  show(false);
}

void StayObjetoActivadorScript::on_trigger_stay(Shape& other) {
  // Leaving does nothing: what was shown stays shown.
  if (other.tag() == tag::Player) show(true);
}

void StayObjetoActivadorScript::show(bool on) {
  // Each flag stands for its own slot and is not a count: TresObjetos alone affects only Objeto3,
  // and using three objects takes the first three flags. A slot whose flag is off keeps the state
  // the level gave it.
  if (UnObjeto) set_active(Objeto1, on);
  if (DosObjetos) set_active(Objeto2, on);
  if (TresObjetos) set_active(Objeto3, on);
  if (CuatroObjetos) set_active(Objeto4, on);
}

}  // namespace gf::game
