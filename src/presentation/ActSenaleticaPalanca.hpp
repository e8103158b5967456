// The hint sign beside a lever: it shows while the player stands near the lever and hides when
// anything leaves its area.
#pragma once

#include "engine/core/component.hpp"

namespace gf {
class Sprite;
}

namespace gf::game {

// A non-player shape leaving hides the sign too, until the player's next stay report one physics
// step later.
class ActSenaleticaPalanca : public Component {
 public:
  void on_create() override;
  void on_trigger_stay(Shape& other) override;
  void on_trigger_leave(Shape& other) override;

 private:
  Sprite* sprite_ = nullptr;
};

}  // namespace gf::game
