// The teleporter's arrival point: it rises into view with a sound and a light when the hero is
// sent there, and sinks away again.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"

namespace gf {
class Animator;
class SoundSource;
}  // namespace gf

namespace gf::game {

class TargetScript : public Component {
 public:
  bool TieneLuz = false;
  ObjectRef Luz;

  static void describe(TypeBuilder<TargetScript>& t);
  void on_create() override;

  void TargetAparece();

 private:
  Routine Secuencia();  // several may run at once; each ends on its own time

  Animator* animator_ = nullptr;
  SoundSource* sound_ = nullptr;
};

}  // namespace gf::game
