// The hint sign beside a lever: it shows while the player stands near the lever and hides when
// anything leaves its area.
#pragma once

#include "engine/core/component.hpp"

namespace gf {
class Sprite;
}

namespace gf::game {

// A non-player shape leaving hides the sign too, until the player's next stay report one physics
// step later (leaves are reported before the stays of their step, so that step's stay is not it).
class ActSenaleticaPalanca : public Component {
 public:
  void on_create() override;
  void on_trigger_stay(Shape& other) override;
  void on_trigger_leave(Shape& other) override;

 private:
  Sprite* sprite_ = nullptr;
  double hidden_at_ = -1;  // the physics step (its time) of the last leave
};

}  // namespace gf::game
