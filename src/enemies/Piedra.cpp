/*
 * Answers Caer by starting the CaerPared routine, which hands over to the fade inherited from
 * PiezaQueCae.
 */
#include "enemies/Piedra.hpp"

#include "engine/core/registry.hpp"
#include "flow/Messages.hpp"

namespace gf::game {
namespace {
constexpr Name kCaerPared{"CaerPared"};
constexpr double kAntes = 0.3;
constexpr double kEspera = 2;
}  // namespace

void Piedra::describe(TypeBuilder<Piedra>& t) {
  t.op<&Piedra::Caer>(msg::Caer).routine<&Piedra::CaerPared>(kCaerPared);
}

void Piedra::Caer() {
  start_routine(kCaerPared);
}

// From message to removal: 0.3 + 2 + 21 tints of 0.05 s, about 3.35 s.
Routine Piedra::CaerPared() {
  co_await wait(kAntes);
  desaparecer(kEspera);
}

}  // namespace gf::game
