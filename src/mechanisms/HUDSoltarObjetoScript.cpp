/*
 * Answers the notice message by starting a countdown that switches ObjetoHUD off; the message
 * handler itself does not switch it on.
 */
#include "mechanisms/HUDSoltarObjetoScript.hpp"

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "flow/Messages.hpp"

namespace gf::game {
namespace {
constexpr Name kDesactivarUINoSePuedeSoltarCubo{"DesactivarUINoSePuedeSoltarCubo"};
constexpr double kVisible = 5;
}  // namespace

void HUDSoltarObjetoScript::describe(TypeBuilder<HUDSoltarObjetoScript>& t) {
  t.field<&HUDSoltarObjetoScript::ObjetoHUD>("ObjetoHUD")
      .op<&HUDSoltarObjetoScript::ActivaDesactivaSoltarObjeto>(msg::ActivaDesactivaSoltarObjeto);
}

void HUDSoltarObjetoScript::ActivaDesactivaSoltarObjeto() {
  start_routine(DesactivarUINoSePuedeSoltarCubo(), kDesactivarUINoSePuedeSoltarCubo);
}

Routine HUDSoltarObjetoScript::DesactivarUINoSePuedeSoltarCubo() {
  // With notices at 0 s and 3 s, the first countdown still hides the object at 5 s.
  co_await wait(kVisible);
  set_active(ObjetoHUD, false);
}

}  // namespace gf::game
