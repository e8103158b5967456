// A purple portal: the hero who steps in vanishes and comes out at the arrival point, a carried
// cube with him; the portal closes and forms again for the next one.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace gf {
class Animator;
class SoundSource;
}  // namespace gf

namespace gf::game {

// No one-shot guard: every entry teleports again.
class TeleportScript : public Component {
 public:
  ObjectRef Target;  // the arrival point
  ObjectRef Player;
  bool TieneCubo = false;  // the level's cube still exists
  ObjectRef Cubo;

  static void describe(TypeBuilder<TeleportScript>& t);
  void on_create() override;
  void on_trigger_enter(Shape& other) override;

  void CuboDestrudioParaFalseTieneCubo();

 private:
  Routine TeleTeime();

  Animator* animator_ = nullptr;
  SoundSource* audio_ = nullptr;
};

}  // namespace gf::game
