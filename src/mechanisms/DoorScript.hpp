// The key door: when the key is pushed into it the key bursts, and a moment later the door
// breaks apart, its pieces go and the way is open.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace gf {
class Animator;
class Shape;
class SoundSource;
}  // namespace gf

namespace gf::game {

// Reacts to the first shape tagged "Key" only; a chest key is not its key. The breaking goes on
// by itself once started, whatever happens to the key.
class DoorScript : public Component {
 public:
  ObjectRef Puerta1, Puerta2, Puerta3, Puerta4, Puerta5, Puerta6, Puerta7, Puerta8, Puerta9,
      Puerta10, Puerta11, Puerta12, Puerta13, Puerta14;
  bool TieneLuz = false;
  ObjectRef Luz;

  static void describe(TypeBuilder<DoorScript>& t);
  void on_create() override;
  void on_trigger_enter(Shape& other) override;

 private:
  Routine DestruiPuerta();

  Animator* animator_ = nullptr;
  Shape* area_ = nullptr;
  Shape* capsule_ = nullptr;
  SoundSource* audio_ = nullptr;
  // Two shapes of one key can enter in the same step, before the area is off.
  bool opening_ = false;
};

}  // namespace gf::game
