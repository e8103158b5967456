/*
 * Stands still until CambiarTarget sets Inicio, then moves every frame toward current_, which each
 * further message switches to the other marker.
 */
#include "mechanisms/PlataformaMovediza.hpp"

#include <utility>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "flow/Messages.hpp"
#include "mechanisms/Markers.hpp"

namespace gf::game {

void PlataformaMovediza::describe(TypeBuilder<PlataformaMovediza>& t) {
  t.field<&PlataformaMovediza::speed>("speed")
      .field<&PlataformaMovediza::targetGo>("targetGo")
      .field<&PlataformaMovediza::targetBack>("targetBack")
      .field<&PlataformaMovediza::Palanca>("Palanca")
      .field<&PlataformaMovediza::LaPalancaSePega>("LaPalancaSePega")
      .op<&PlataformaMovediza::CambiarTarget>(msg::CambiarTarget);
}

void PlataformaMovediza::on_first_frame() {
  detach_marker(targetGo);
  detach_marker(targetBack);
  if (LaPalancaSePega) detach_marker(Palanca);
}

void PlataformaMovediza::on_frame() {
  if (Inicio) move_toward(object(), current_, speed * static_cast<float>(world().delta_time()));
}

void PlataformaMovediza::CambiarTarget() {
  Inicio = true;
  // current_ must be taken before the swap. With markers A and B, the first message heads for A
  // and leaves B in targetGo, the second heads for B, the third for A again.
  current_ = targetGo;
  std::swap(targetGo, targetBack);
}

}  // namespace gf::game
