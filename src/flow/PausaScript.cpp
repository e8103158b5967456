/*
 * Pausing shows the two panel objects and sets the time scale to 0; resuming restores only the
 * scale and leaves both objects as they are.
 */
#include "flow/PausaScript.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace gf::game {

void PausaScript::describe(TypeBuilder<PausaScript>& t) {
  t.field<&PausaScript::CanvasPausa>("CanvasPausa")
      .field<&PausaScript::GridPausa>("GridPausa")
      .op<&PausaScript::ActivataBotonPausa>("ActivataBotonPausa")
      .op<&PausaScript::Reanudar>("Reanudar");
}

void PausaScript::ActivataBotonPausa() {
  set_active(CanvasPausa, true);
  set_active(GridPausa, true);
  world().set_time_scale(0);
}

void PausaScript::Reanudar() {
  world().set_time_scale(1);
}

}  // namespace gf::game
