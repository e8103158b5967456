// A stone of the wizard's wall: told to fall by the wall, it fades out shortly after; whether
// it drops on the way is up to how the level built it.
#pragma once

#include "enemies/PiezaQueCae.hpp"

namespace gf::game {

class Piedra : public PiezaQueCae {
 public:
  static void describe(TypeBuilder<Piedra>& t);
  void Caer();
  // Waits 0.3 s, then the fade with its 2 s wait.
  Routine CaerPared();
};

}  // namespace gf::game
