/*
 * Reacts to the entry of a shape tagged Interactuar and ignores shapes with another tag: it
 * switches the dialogue panel on, then sends the player the freeze message.
 */
#include "language/ActivadorDialogo.hpp"

#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void ActivadorDialogo::describe(TypeBuilder<ActivadorDialogo>& t) {
  t.field<&ActivadorDialogo::Dialogo>("Dialogo").field<&ActivadorDialogo::player>("player");
}

void ActivadorDialogo::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::Interactuar) return;
  set_active(Dialogo, true);
  gf::send(player.get(), msg::PlayerFreezeGeneral);
}

}  // namespace gf::game
