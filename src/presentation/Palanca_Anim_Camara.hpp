// A lever that only plays a camera shot: touched with the interact pose, the rig shows what it
// works while the player is held for 3 s. It plays again on every new touch.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace gf::game {

class Palanca_Anim_Camara : public Component {
 public:
  ObjectRef cam;     // the rig object: CamRN4, Cam_Palanca or CamraPared answers "Ani"
  ObjectRef player;  // receives the lever freeze

  static void describe(TypeBuilder<Palanca_Anim_Camara>& t);
  void on_trigger_enter(Shape& other) override;
};

}  // namespace gf::game
