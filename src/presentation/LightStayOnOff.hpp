// A light that burns only while the player is near it: on while the player stands in its area,
// out the moment the player leaves.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace gf {
class Animator;
}

namespace gf::game {

class LightStayOnOff : public Component {
 public:
  ObjectRef Luz;               // the light
  bool TieneAnimator = false;  // this object's animator runs (a flicker) only while lit

  static void describe(TypeBuilder<LightStayOnOff>& t);
  void on_create() override;
  void on_trigger_stay(Shape& other) override;
  void on_trigger_leave(Shape& other) override;

 private:
  void lit(bool on);

  Animator* animator_ = nullptr;
};

}  // namespace gf::game
