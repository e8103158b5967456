/*
 * Rotates three pictures in a routine that LoopImg starts and that has no end of its own.
 */
#include "flow/CambioDeMiniatura.hpp"

#include "engine/core/object.hpp"
#include "flow/Messages.hpp"

namespace gf::game {
namespace {
constexpr Name kCiclo{"Ciclo"};
}

void CambioDeMiniatura::describe(TypeBuilder<CambioDeMiniatura>& t) {
  t.field<&CambioDeMiniatura::TiempoParaRotar>("TiempoParaRotar")
      .field<&CambioDeMiniatura::I1>("I1")
      .field<&CambioDeMiniatura::I2>("I2")
      .field<&CambioDeMiniatura::I3>("I3")
      .op<&CambioDeMiniatura::LoopImg>(msg::LoopImg);
}

void CambioDeMiniatura::LoopImg() {
  start_routine(Ciclo(), kCiclo);
}

// Waits before the first change, so what the scene shows at the start stays for one period. I1, I2
// and I3 then follow, a round taking 7.5 s at 2.5 s each.
Routine CambioDeMiniatura::Ciclo() {
  for (;;) {
    co_await wait(TiempoParaRotar);
    set_active(I3, false);
    set_active(I1, true);
    co_await wait(TiempoParaRotar);
    set_active(I1, false);
    set_active(I2, true);
    co_await wait(TiempoParaRotar);
    set_active(I1, false);
    set_active(I2, false);
    set_active(I3, true);
  }
}

}  // namespace gf::game
