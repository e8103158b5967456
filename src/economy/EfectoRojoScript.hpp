// The red glow that brings the level's gem out: the first time the player stands in its area the
// effect plays and, a second later, the gem appears.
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

class EfectoRojoScript : public Component {
 public:
  ObjectRef Ruby;  // the switched-off gem

  static void describe(TypeBuilder<EfectoRojoScript>& t);
  void on_create() override;
  void on_trigger_stay(Shape& other) override;

 private:
  Routine AparecerGema();

  Animator* animator_ = nullptr;  // off in the scene until the effect fires
  SoundSource* sound_ = nullptr;
  Shape* area_ = nullptr;
  bool fired_ = false;  // two shapes of the player in one step fire it once
};

}  // namespace gf::game
