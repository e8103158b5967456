/*
 * Shuttles the object by moving its marker: the platform heads for the marker in each physics
 * step, and on arrival the marker jumps to the opposite end.
 */
#include "mechanisms/Plataforma1.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "mechanisms/Markers.hpp"

namespace gf::game {

void Plataforma1::describe(TypeBuilder<Plataforma1>& t) {
  t.field<&Plataforma1::target>("target").field<&Plataforma1::speed>("speed");
}

void Plataforma1::on_first_frame() {
  Object* marker = target.get();
  if (!marker) return;
  // Still a child, the marker would travel with the platform and never be reached.
  detach_marker(target);
  start = object().position();
  end = marker->position();
}

void Plataforma1::on_physics_step() {
  Object* marker = target.get();
  if (!marker) return;
  move_toward(object(), target, speed * static_cast<float>(world().delta_time()));
  // Exact equality: a leg ends only when the step lands right on the marker.
  if (object().position() == marker->position())
    marker->set_position(marker->position() == start ? end : start);
}

}  // namespace gf::game
