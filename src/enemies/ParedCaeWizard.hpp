// The wall of the wizard's encounter: struck by the sword, its eight stones come down while the
// camera plays the wall's shot and the hero is held still for it.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

// On the wall, whose shape is tagged "Enemy" so that the sword (and a deflected bullet) hits it.
class ParedCaeWizard : public Component {
 public:
  ObjectRef Piedra, Piedra2, Piedra3, Piedra4, Piedra5, Piedra6, Piedra7, Piedra8;
  ObjectRef Cam;
  ObjectRef Player;

  static void describe(TypeBuilder<ParedCaeWizard>& t);
  // No state: every hit sends everything again; stones already gone are skipped.
  void AddDamage();
};

}  // namespace gf::game
