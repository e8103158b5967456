// A breakable vase: the first hit breaks it, shows the coin hidden in it and puts it away a
// second later.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"

namespace gf {
class Animator;
class CapsuleShape;
}  // namespace gf

namespace gf::game {

// On the vase's root; its capsule is the hurt shape the sword strikes.
class JarronHealth : public Component {
 public:
  Template SonidoWizardDie;
  ObjectRef DanoPorTocar;
  ObjectRef BoxDelSalto;
  ObjectRef BoxPararseSobre;
  ObjectRef GeneraMoneda;

  static void describe(TypeBuilder<JarronHealth>& t);
  void on_create() override;

  void AddDamage();
  Routine TiempoParaMorir();

 private:
  Animator* _animator = nullptr;
  CapsuleShape* capsule_ = nullptr;
};

}  // namespace gf::game
