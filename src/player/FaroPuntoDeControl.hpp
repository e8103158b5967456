// A lighthouse checkpoint: the hero passing it lights it up and moves the level's spawn point
// there, so that a revival starts from the last lighthouse reached.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace gf {
class Animator;
}

namespace gf::game {

// On the lighthouse, beside its trigger area and its animator (trigger "Prende").
class FaroPuntoDeControl : public Component {
 public:
  bool TieneLuz = false;
  ObjectRef Luz;
  ObjectRef OriginPoint;  // the spawn point the player's components share
  float PosX = 0, PosY = 0, PosZ = 0;

  static void describe(TypeBuilder<FaroPuntoDeControl>& t);
  void on_create() override;
  // Every entry counts: walking back to an earlier lighthouse makes it the spawn point again.
  void on_trigger_enter(Shape& other) override;

 private:
  Animator* _animator = nullptr;
};

}  // namespace gf::game
