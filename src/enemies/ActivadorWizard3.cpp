/*
 * Switches the referenced object on when a shape tagged Player enters; nothing here switches it
 * off again, so a later entry repeats the log line and the same call.
 */
#include "enemies/ActivadorWizard3.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void ActivadorWizard3::describe(TypeBuilder<ActivadorWizard3>& t) {
  t.field<&ActivadorWizard3::Wizard3>("Wizard3");
}

void ActivadorWizard3::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::Player) return;
  log_line("Se Activo el Wizard 3");
  set_active(Wizard3, true);
}

}  // namespace gf::game
