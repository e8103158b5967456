/*
 * Two paths break the vase: a player shape entering from high enough above, and the AddDamage
 * message. Both run AddDamage, which does its work at once and leaves a one second routine to
 * switch the vase off. The stomp path also disables the sensor's own box and DanoPorTocar first.
 */
#include "enemies/DanoPorSaltarSobreJarron.hpp"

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

void DanoPorSaltarSobreJarron::describe(TypeBuilder<DanoPorSaltarSobreJarron>& t) {
  t.field<&DanoPorSaltarSobreJarron::Enemigo>("Enemigo")
      .field<&DanoPorSaltarSobreJarron::capsuleHurt>("capsuleHurt")
      .field<&DanoPorSaltarSobreJarron::DanoPorTocar>("DanoPorTocar")
      .field<&DanoPorSaltarSobreJarron::SonidoWizardDie>("SonidoWizardDie")
      .field<&DanoPorSaltarSobreJarron::GeneraMoneda>("GeneraMoneda")
      .field<&DanoPorSaltarSobreJarron::DiferenciaDeResta>("DiferenciaDeResta")
      .op<&DanoPorSaltarSobreJarron::AddDamage>(msg::AddDamage)
      .routine<&DanoPorSaltarSobreJarron::TiempoParaMorir>(kTiempoParaMorir);
}

void DanoPorSaltarSobreJarron::on_create() {
  // This object is a child of the vase, so the animator is looked for up the parents; the box is
  // its own.
  _animator = object().get_in_parents<Animator>();
  box_ = object().get<BoxShape>();
}

// With the sensor at y = 2 and DiferenciaDeResta 0.5, the player's origin must be above 2.5;
// exactly 2.5 does nothing.
void DanoPorSaltarSobreJarron::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::Player) return;
  // The hero's shape sits at the hero's origin (its hurt box is not offset as an object).
  if (!(other.object().position().y > object().position().y + DiferenciaDeResta)) return;
  if (box_) box_->set_enabled(false);
  set_active(DanoPorTocar, false);
  AddDamage();
  log_line("Jarron Destruido Por Saltar Sobre el");
}

void DanoPorSaltarSobreJarron::AddDamage() {
  gf::send(GeneraMoneda.get(), msg::GeneradorDeMoneda);
  if (Object* vase = Enemigo.get()) vase->set_layer(layer::DeadThings);
  world().instantiate(SonidoWizardDie);
  set_active(capsuleHurt, false);
  if (_animator) _animator->set_trigger(kEnemyDie);
  start_routine(kTiempoParaMorir);
}

Routine DanoPorSaltarSobreJarron::TiempoParaMorir() {
  co_await wait(kBrokenSeconds);
  // Looked up again after the wait, because the vase may have been removed meanwhile. The layer is
  // put back before the switch-off.
  if (Object* vase = Enemigo.get()) {
    vase->set_layer(layer::Enemies);
    vase->set_active(false);
  }
}

}  // namespace gf::game
