// The blue enemy under the falling rocks: the player arriving sets the rocks off, and the enemy
// dies under them a second later.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace gf {
class Animator;
class BoxShape;
class SoundSource;
}  // namespace gf

namespace gf::game {

// Fires once: it switches its own box trigger off.
class MuertePorRocas : public Component {
 public:
  ObjectRef Blue;  // the enemy the rocks kill

  static void describe(TypeBuilder<MuertePorRocas>& t);
  void on_create() override;
  void on_trigger_stay(Shape& other) override;
  // 0.5 s, then the death sound and animation, then TiempoParaMorir2.
  Routine TiempoParaMorir();
  // 0.5 s, then Blue is removed.
  Routine TiempoParaMorir2();

 private:
  Animator* animator_ = nullptr;
  SoundSource* audio_ = nullptr;
  BoxShape* box_ = nullptr;
};

}  // namespace gf::game
