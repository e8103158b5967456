// The stand-alone dynamic difficulty area: every time a player at three hearts or fewer passes,
// it switches its hidden heart on.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class DificultadDinamicaScript : public Component {
 public:
  // 0 until the first hit: a player never hit in the scene gets the heart.
  int Health = 0;
  ObjectRef Corazon;

  static void describe(TypeBuilder<DificultadDinamicaScript>& t);
  void on_trigger_enter(Shape& other) override;
  void VidaActualRecibidor(int amount);
};

}  // namespace gf::game
