#include "mechanisms/NubeMove.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void NubeMove::describe(TypeBuilder<NubeMove>& t) {
  t.field<&NubeMove::PuntoDeReinicio>("PuntoDeReinicio");
}

void NubeMove::on_frame() {
  // Along the cloud's own horizontal axis: a tilted cloud drifts along its tilt.
  const float r = object().rotation() * kDegToRad;
  const float d = -kDrift * static_cast<float>(world().delta_time());
  object().translate({std::cos(r) * d, std::sin(r) * d});
}

void NubeMove::on_trigger_enter(Shape& other) {
  if (other.tag() == tag::Nubes) object().set_position(PuntoDeReinicio);
}

}  // namespace gf::game
