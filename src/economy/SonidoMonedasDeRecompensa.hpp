// The coin sounds of a video reward: three coins heard 0.4 s apart when the coin shower starts.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"

namespace gf::game {

class SonidoMonedasDeRecompensa : public Component {
 public:
  Template SonidoMoneda;

  static void describe(TypeBuilder<SonidoMonedasDeRecompensa>& t);
  void on_first_frame() override;
  void SonidoInciador();

 private:
  Routine Sonidos();
};

}  // namespace gf::game
