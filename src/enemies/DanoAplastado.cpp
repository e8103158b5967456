/*
 * Passes the player's entry on to the referenced platform as a CambiarTarget message; it deals no
 * damage itself, and each new entry sends the message again.
 */
#include "enemies/DanoAplastado.hpp"

#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void DanoAplastado::describe(TypeBuilder<DanoAplastado>& t) {
  t.field<&DanoAplastado::Plataforma>("Plataforma");
}

void DanoAplastado::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::Player) return;
  gf::send(Plataforma.get(), msg::CambiarTarget);
}

}  // namespace gf::game
