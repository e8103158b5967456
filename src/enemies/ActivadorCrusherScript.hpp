// The crusher's tripwire: a capsule trigger along its path that sets the crusher off when the
// player walks in, once per cycle.
#pragma once

#include "engine/core/component.hpp"

namespace gf {
class CapsuleShape;
}

namespace gf::game {

class CrusherPatrol;

// On a child of the crusher. Its capsule goes off at the start and the cycle turns it back on
// at its end: no second start during a cycle.
class ActivadorCrusherScript : public Component {
 public:
  static void describe(TypeBuilder<ActivadorCrusherScript>&) {}
  void on_first_frame() override;
  void on_trigger_enter(Shape& other) override;

 private:
  CrusherPatrol* _crusherPatrol = nullptr;
  CapsuleShape* capsule_ = nullptr;
};

}  // namespace gf::game
