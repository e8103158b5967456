/*
 * Switches the lever in Palanca on whenever a shape tagged as the hero enters, keeping no record
 * of earlier entries.
 */
#include "mechanisms/RestablecerPlataformaPorScript.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void RestablecerPlataformaPorScript::describe(TypeBuilder<RestablecerPlataformaPorScript>& t) {
  t.field<&RestablecerPlataformaPorScript::Palanca>("Palanca");
}

void RestablecerPlataformaPorScript::on_trigger_enter(Shape& other) {
  if (other.tag() == tag::Player) set_active(Palanca, true);
}

}  // namespace gf::game
