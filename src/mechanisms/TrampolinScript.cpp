/*
 * A shape tagged Player that enters the trigger makes the object in the player field receive
 * Impulso, which PlayerController answers with an upward impulse.
 */
#include "mechanisms/TrampolinScript.hpp"

#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void TrampolinScript::describe(TypeBuilder<TrampolinScript>& t) {
  t.field<&TrampolinScript::player>("player");
}

void TrampolinScript::on_trigger_enter(Shape& other) {
  if (other.tag() == tag::Player) gf::send(player.get(), msg::Impulso);
}

}  // namespace gf::game
