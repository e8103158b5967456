/*
 * Switches on three referenced objects when a shape tagged Player is in the area, and has no path
 * that switches them off. It works from the stay callback, so the log line and calls repeat while
 * the hero remains.
 */
#include "mechanisms/ActivarLaPlataforma.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void ActivarLaPlataforma::describe(TypeBuilder<ActivarLaPlataforma>& t) {
  t.field<&ActivarLaPlataforma::Cadenas1>("Cadenas1")
      .field<&ActivarLaPlataforma::Cadenas2>("Cadenas2")
      .field<&ActivarLaPlataforma::LaPlataforma2>("LaPlataforma2");
}

void ActivarLaPlataforma::on_trigger_stay(Shape& other) {
  if (other.tag() != tag::Player) return;
  log_line("Se Activa La Plataforma");
  set_active(Cadenas1, true);
  set_active(Cadenas2, true);
  set_active(LaPlataforma2, true);
}

}  // namespace gf::game
