// The sensor on top of a vase: the hero landing on it from above breaks the vase.
// A hit that reaches the sensor breaks it too.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"

namespace gf {
class Animator;
class BoxShape;
}  // namespace gf

namespace gf::game {

// On a child of the vase with its own box trigger area.
class DanoPorSaltarSobreJarron : public Component {
 public:
  ObjectRef Enemigo;  // the vase's root
  ObjectRef capsuleHurt;
  ObjectRef DanoPorTocar;
  Template SonidoWizardDie;
  ObjectRef GeneraMoneda;
  // How far above the sensor's origin the hero's origin must be for a stomp.
  float DiferenciaDeResta = 0;

  static void describe(TypeBuilder<DanoPorSaltarSobreJarron>& t);
  void on_create() override;
  void on_trigger_enter(Shape& other) override;

  void AddDamage();
  Routine TiempoParaMorir();

 private:
  Animator* _animator = nullptr;
  BoxShape* box_ = nullptr;
};

}  // namespace gf::game
