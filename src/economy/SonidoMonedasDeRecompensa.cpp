/*
 * Plays the same coin sound three times from one routine, started on the first frame and again
 * whenever SonidoInciador is called. The waits sit between the sounds, so they start at about 0,
 * 0.4 and 0.8 s.
 */
#include "economy/SonidoMonedasDeRecompensa.hpp"

#include "engine/core/world.hpp"

namespace gf::game {
namespace {
constexpr Name kSonidos{"Sonidos"};
constexpr double kEntreMonedas = 0.4;
}  // namespace

void SonidoMonedasDeRecompensa::describe(TypeBuilder<SonidoMonedasDeRecompensa>& t) {
  t.field<&SonidoMonedasDeRecompensa::SonidoMoneda>("SonidoMoneda")
      .op<&SonidoMonedasDeRecompensa::SonidoInciador>("SonidoInciador");
}

void SonidoMonedasDeRecompensa::on_first_frame() {
  SonidoInciador();
}

void SonidoMonedasDeRecompensa::SonidoInciador() {
  start_routine(Sonidos(), kSonidos);
}

Routine SonidoMonedasDeRecompensa::Sonidos() {
  world().instantiate(SonidoMoneda);
  co_await wait(kEntreMonedas);
  world().instantiate(SonidoMoneda);
  co_await wait(kEntreMonedas);
  world().instantiate(SonidoMoneda);
}

}  // namespace gf::game
