/*
 * Moves the spikes on Hide: up at once, then down step by step in a timed routine.
 */
#include "enemies/PinchosHideScript.hpp"

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "flow/Messages.hpp"

namespace gf::game {
namespace {
constexpr Name kTiempoBajar{"TiempoBajar"};
constexpr double kAntes = 0.5;
constexpr double kEntrePasos = 0.05;
}  // namespace

void PinchosHideScript::describe(TypeBuilder<PinchosHideScript>& t) {
  t.op<&PinchosHideScript::Hide>(msg::Hide).routine<&PinchosHideScript::TiempoBajar>(kTiempoBajar);
}

void PinchosHideScript::Hide() {
  object().translate_own({0, kSube});
  start_routine(kTiempoBajar);
}

Routine PinchosHideScript::TiempoBajar() {
  co_await wait(kAntes);
  // Ten steps have nine waits between them, so the last comes 0.5 + 9 x 0.05 = 0.95 s after Hide.
  // The net move is 0.02 - 10 x 0.05 = -0.48.
  for (int i = 0; i < kPasos; ++i) {
    if (i > 0) co_await wait(kEntrePasos);
    object().translate_own({0, -kBaja});
  }
}

}  // namespace gf::game
