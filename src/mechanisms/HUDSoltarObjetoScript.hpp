// The cannot-drop notice: shown when the hero tries to drop the cube into a wall, it hides
// itself a few seconds later.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace gf::game {

// Each notice starts its own countdown; a second one does not extend the first.
class HUDSoltarObjetoScript : public Component {
 public:
  ObjectRef ObjetoHUD;

  static void describe(TypeBuilder<HUDSoltarObjetoScript>& t);
  void ActivaDesactivaSoltarObjeto();

 private:
  Routine DesactivarUINoSePuedeSoltarCubo();
};

}  // namespace gf::game
