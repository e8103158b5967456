// Keeps a level's pause button hidden for its first 3 s of game time, so that it cannot be hit
// while the level fades in.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"

namespace gf::game {

class BotonPausaIniciador : public Component {
 public:
  ObjectRef BotonPausa;

  static void describe(TypeBuilder<BotonPausaIniciador>& t);
  void on_create() override;

 private:
  Routine MostrarBoton();
};

}  // namespace gf::game
