// A world's thumbnail in the level selector: three pictures of its levels shown in turn, for as
// long as the thumbnail is on.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"

namespace gf::game {

class CambioDeMiniatura : public Component {
 public:
  float TiempoParaRotar = 2.5f;  // seconds per picture
  ObjectRef I1, I2, I3;

  static void describe(TypeBuilder<CambioDeMiniatura>& t);

  // Starts one more cycle beside any already running (each world button sends one).
  void LoopImg();

 private:
  Routine Ciclo();
};

}  // namespace gf::game
