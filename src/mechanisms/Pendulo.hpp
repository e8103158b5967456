// The swinging platform or blade: a body on a hinge that gravity swings, kept going by topping up
// its turning speed while it swings within its limits.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class Body;
}

namespace gf::game {

class Pendulo : public Component {
 public:
  // Limits of the swing as half_turn_sine of the body's turn (engine/core/math.hpp).
  float LeftLimit = 0, RightLimit = 0;
  float Speed = 0;  // degrees per second

  static void describe(TypeBuilder<Pendulo>& t);
  void on_first_frame() override;
  void on_frame() override;

  // The first push, in degrees per second.
  static constexpr float kInitialSpin = 500.f;

 private:
  Body* body_ = nullptr;
};

}  // namespace gf::game
