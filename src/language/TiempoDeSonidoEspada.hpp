// The lifetime of a short-lived object (a sound effect, a burst): after a set time it removes
// itself, or only switches itself off. The video loading screen's timer is the same one.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"

namespace gf::game {

class TiempoDeSonidoEspada : public Component {
 public:
  TiempoDeSonidoEspada() = default;

  float TiempoDeVida = 0.f;     // seconds
  bool SoloDesactivar = false;  // true: switch the object off when the time is up; false: remove

  static void describe(TypeBuilder<TiempoDeSonidoEspada>& t) { describe_timer(t); }
  // Once per component: showing the object again starts no new timer.
  void on_first_frame() override;
  // Starts the switch-off timer again.
  void DesactivarTiempo();

 protected:
  explicit TiempoDeSonidoEspada(float vida) : TiempoDeVida(vida) {}

  template <class T>
  static void describe_timer(TypeBuilder<T>& t) {
    t.template field<&T::TiempoDeVida>("TiempoDeVida", Range::at_least(0, 86400))
        .template field<&T::SoloDesactivar>("SoloDesactivar")
        .template op<&T::DesactivarTiempo>("DesactivarTiempo")
        .template routine<&T::Tiempo>("Tiempo");
  }
  Routine Tiempo();
};

}  // namespace gf::game
