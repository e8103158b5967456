/*
 * Switches four light sets off as the player enters and starts a routine that switches two sets of
 * rays on after a wait. Nothing here reverses either change, so later entries only repeat the same
 * states.
 */
#include "presentation/DesactivadorDeLucesM1N7.hpp"

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr double kRayosDeSolDelay = 1;
}

void DesactivadorDeLucesM1N7::describe(TypeBuilder<DesactivadorDeLucesM1N7>& t) {
  t.field<&DesactivadorDeLucesM1N7::Chandeliers>("Chandeliers")
      .field<&DesactivadorDeLucesM1N7::SimplesCandles>("SimplesCandles")
      .field<&DesactivadorDeLucesM1N7::Adornos>("Adornos")
      .field<&DesactivadorDeLucesM1N7::Acido>("Acido")
      .field<&DesactivadorDeLucesM1N7::RayosDeSol1>("RayosDeSol1")
      .field<&DesactivadorDeLucesM1N7::RayosDeSol2>("RayosDeSol2");
}

void DesactivadorDeLucesM1N7::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::Player) return;
  set_active(Chandeliers, false);
  set_active(SimplesCandles, false);
  set_active(Adornos, false);
  set_active(Acido, false);
  // The routine carries the wait, so this handler returns at once: an entry at 10 s puts the
  // lights out then and brings the rays at about 11 s.
  start_routine(RayosDeSol());
}

Routine DesactivadorDeLucesM1N7::RayosDeSol() {
  co_await wait(kRayosDeSolDelay);
  set_active(RayosDeSol1, true);
  set_active(RayosDeSol2, true);
}

}  // namespace gf::game
