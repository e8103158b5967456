// The pressure plate that takes the companion cube: the cube breaks on it, the lift door rises,
// the purple light plays and the plate itself rises.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace gf {
class Animator;
}

namespace gf::game {

// No guard of its own: every cube shape that enters runs the whole sequence again.
class PlataformaActivadoraDePuertaScript : public Component {
 public:
  ObjectRef PuertaLevadiza;  // the lift door
  ObjectRef CuboCompania;
  ObjectRef LuzPurpura;
  ObjectRef Senaletica;  // the plate's sign, hidden when the cube arrives

  static void describe(TypeBuilder<PlataformaActivadoraDePuertaScript>& t);
  void on_create() override;
  void on_trigger_enter(Shape& other) override;

 private:
  Routine SubePlataforma();

  Animator* animator_ = nullptr;
};

}  // namespace gf::game
