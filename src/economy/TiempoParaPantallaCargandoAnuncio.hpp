// The lifetime of the video loading screen: it goes away by itself after a while, so a video
// that never reports back does not leave the menu covered.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"

namespace gf::game {

class TiempoParaPantallaCargandoAnuncio : public Component {
 public:
  float TiempoDeVida = 13.f;
  bool SoloDesactivar = false;  // true: hide the screen when the time is up; false: remove it

  static void describe(TypeBuilder<TiempoParaPantallaCargandoAnuncio>& t);
  // Once per component: later showings of the screen start no new timer.
  void on_first_frame() override;

  void DesactivarTiempo();
  void ResetTimeForAdVideo();

 private:
  Routine Tiempo();
};

}  // namespace gf::game
