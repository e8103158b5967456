/*
 * Breaks the vase when AddDamage arrives: the coin message, layer change, sound and animation
 * trigger all happen within that call, and a routine puts the vase away a second later. The root
 * stays active until then, since both the routine and the animation run on it.
 */
#include "enemies/JarronHealth.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kEnemyDie{"EnemyDie"};
constexpr Name kTiempoParaMorir{"TiempoParaMorir"};
constexpr double kBrokenSeconds = 1;
}  // namespace

void JarronHealth::describe(TypeBuilder<JarronHealth>& t) {
  t.field<&JarronHealth::SonidoWizardDie>("SonidoWizardDie")
      .field<&JarronHealth::DanoPorTocar>("DanoPorTocar")
      .field<&JarronHealth::BoxDelSalto>("BoxDelSalto")
      .field<&JarronHealth::BoxPararseSobre>("BoxPararseSobre")
      .field<&JarronHealth::GeneraMoneda>("GeneraMoneda")
      .op<&JarronHealth::AddDamage>(msg::AddDamage)
      .routine<&JarronHealth::TiempoParaMorir>(kTiempoParaMorir);
}

void JarronHealth::on_create() {
  _animator = object().get<Animator>();
  capsule_ = object().get_in_children<CapsuleShape>(true);
}

void JarronHealth::AddDamage() {
  gf::send(GeneraMoneda.get(), msg::GeneradorDeMoneda);
  object().set_layer(layer::DeadThings);
  world().instantiate(SonidoWizardDie);
  // The capsule and the three helper objects go off now rather than with the vase, so they are out
  // of play while the breaking animation runs.
  if (capsule_) capsule_->set_enabled(false);
  set_active(DanoPorTocar, false);
  set_active(BoxDelSalto, false);
  set_active(BoxPararseSobre, false);
  if (_animator) _animator->set_trigger(kEnemyDie);
  log_line("Jarron Destruido");
  start_routine(kTiempoParaMorir);
}

Routine JarronHealth::TiempoParaMorir() {
  co_await wait(kBrokenSeconds);
  // Put back before the switch-off, so that a vase activated again is not still on the dead layer.
  object().set_layer(layer::Enemies);
  object().set_active(false);
}

}  // namespace gf::game
