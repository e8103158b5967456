/*
 * Counts an enemy's hits down and runs its death and its return. The hit that brings Health to
 * zero saves the patrol speed and the body's freezes, switches shapes and sensors off, and starts
 * the routine that deactivates the object a second later. The next on_enable sees died_ and undoes
 * this through revive, so the two must be changed together: what the death alters, revive has to
 * restore.
 */
#include "enemies/EnemyHealth.hpp"

#include "enemies/EnemyPatrol.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/shape.hpp"
#include "engine/render/sprite.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kEnemyDie{"EnemyDie"};
constexpr Name kVisualFeedback{"VisualFeedback"};
constexpr Name kTiempoParaMorir{"TiempoParaMorir"};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr double kFlashSeconds = 0.1;
constexpr double kDeathSeconds = 1;
}  // namespace

void EnemyHealth::describe(TypeBuilder<EnemyHealth>& t) {
  t.field<&EnemyHealth::VidaTotal>("VidaTotal")
      .field<&EnemyHealth::SonidoWizardDie>("SonidoWizardDie")
      .field<&EnemyHealth::DanoPorTocar>("DanoPorTocar")
      .field<&EnemyHealth::Capsule>("Capsule")
      .field<&EnemyHealth::FlipBack>("FlipBack")
      .op<&EnemyHealth::AddDamage>(msg::AddDamage)
      .routine<&EnemyHealth::VisualFeedback>(kVisualFeedback)
      .routine<&EnemyHealth::TiempoParaMorir>(kTiempoParaMorir);
}

void EnemyHealth::on_create() {
  _animator = object().get<Animator>();
  _renderer = object().get<Sprite>();
  enemyPatrol = object().get<EnemyPatrol>();
  _rigidbody = object().get<Body>();
  capsule_ = object().get_in_children<CapsuleShape>(true);
  box_ = object().get_in_children<BoxShape>(true);
  Health = VidaTotal;
}

// Only a death refills Health. With VidaTotal 3 and one hit left, a plain switch off and on leaves
// one; after a death it is 3 again.
void EnemyHealth::on_enable() {
  if (died_) revive();
}

void EnemyHealth::AddDamage() {
  Health -= 1;
  world().instantiate(SonidoWizardDie);
  if (Health <= 0) {
    if (!died_) {
      // Kept for the enemy's next life; a second fatal hit would record the dead values.
      if (enemyPatrol) living_speed_ = enemyPatrol->speed;
      if (_rigidbody) {
        freeze_x_ = _rigidbody->freeze_x();
        freeze_y_ = _rigidbody->freeze_y();
        freeze_rotation_ = _rigidbody->freeze_rotation();
      }
    }
    died_ = true;
    Health = 0;
    object().set_layer(layer::DeadThings);
    set_active(FlipBack, false);
    // The arguments are x, y and rotation, as in revive. Only y is held, so the body cannot drop
    // once its shapes are off.
    if (_rigidbody) _rigidbody->set_freeze(false, true, false);
    if (enemyPatrol) enemyPatrol->speed = 0;
    if (capsule_) capsule_->set_enabled(false);
    set_active(Capsule, false);
    if (box_) box_->set_enabled(false);
    world().instantiate(SonidoWizardDie);
    set_active(DanoPorTocar, false);
    if (_animator) _animator->set_trigger(kEnemyDie);
    log_line("Enemigo Murio");
    start_routine(kTiempoParaMorir);
  }
  // Runs on the fatal hit too: the flash lasts 0.1 s and the death wait 1 s, so the colour is back
  // before the object goes off.
  start_routine(kVisualFeedback);
}

void EnemyHealth::revive() {
  died_ = false;
  Health = VidaTotal;
  object().set_layer(layer::Enemies);
  if (_rigidbody) _rigidbody->set_freeze(freeze_x_, freeze_y_, freeze_rotation_);
  if (enemyPatrol) enemyPatrol->speed = living_speed_;
  if (capsule_) capsule_->set_enabled(true);
  if (box_) box_->set_enabled(true);
  set_active(Capsule, true);
  set_active(DanoPorTocar, true);
  set_active(FlipBack, true);
  if (_renderer) _renderer->color = kWhite;
  // Takes the animator out of the death animation that kEnemyDie set off.
  if (_animator) _animator->restart();
}

Routine EnemyHealth::VisualFeedback() {
  if (_renderer) _renderer->color = kRed;
  co_await wait(kFlashSeconds);
  if (_renderer) _renderer->color = kWhite;
}

Routine EnemyHealth::TiempoParaMorir() {
  co_await wait(kDeathSeconds);
  object().set_active(false);
}

}  // namespace gf::game
