/*
 * Drives a walking enemy by setting its body's horizontal velocity each frame from its facing and
 * speed. on_frame first casts the wall rays and turns on a hit; on_trigger_stay starts
 * AimAndShoot, whose _isAttacking flag holds back both probes and walking until its waits are
 * over. The routine only sets the animation trigger: the bullet leaves when CanShoot is called.
 */
#include "enemies/EnemyPatrol.hpp"

#include "enemies/Weapon.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kIdle{"Idle"};
constexpr Name kShoot{"Shoot"};
constexpr Name kAimAndShoot{"AimAndShoot"};
constexpr Name kDesaFlip{"DesaFlip"};
constexpr double kBackSensorPause = 0.2;
}  // namespace

void EnemyPatrol::describe(TypeBuilder<EnemyPatrol>& t) {
  t.field<&EnemyPatrol::speed>("speed")
      .field<&EnemyPatrol::wallAware>("wallAware")
      .field<&EnemyPatrol::groundLayer>("groundLayer")
      .field<&EnemyPatrol::transgroundLayer>("transgroundLayer")
      .field<&EnemyPatrol::aimingTime>("aimingTime")
      .field<&EnemyPatrol::shootingTime>("shootingTime")
      .field<&EnemyPatrol::FlipBack>("FlipBack")
      .op<&EnemyPatrol::Flip>(msg::Flip)
      .op<&EnemyPatrol::CanShoot>(msg::CanShoot)
      .routine<&EnemyPatrol::AimAndShoot>(kAimAndShoot)
      .routine<&EnemyPatrol::DesaFlip>(kDesaFlip);
}

void EnemyPatrol::on_create() {
  _rigidbody = object().get<Body>();
  _animator = object().get<Animator>();
  _audio = object().get<SoundSource>();
  _weapon = object().get_in_children<Weapon>(true);
  physics_ = world().service<PhysicsWorld>();
}

// An attack cut short by switching the object off never reaches the line that clears the flag;
// without this the enemy would come back standing still and unable to attack.
void EnemyPatrol::on_enable() {
  _isAttacking = false;
}

// Facing starts from the sign of the placed scale, and Flip changes both together, so they stay in
// step. A scale of 0 keeps the default, left.
void EnemyPatrol::on_first_frame() {
  const float sx = object().local_scale().x;
  if (sx < 0)
    _facingRight = false;
  else if (sx > 0)
    _facingRight = true;
}

bool EnemyPatrol::probe(Vec2 origin, Vec2 d, LayerMask mask) const {
  return physics_ && physics_->raycast(origin, d, wallAware, mask).has_value();
}

void EnemyPatrol::on_frame() {
  // One direction for both probes, even when the first one turns the enemy.
  const Vec2 d = _facingRight ? Vec2(1, 0) : Vec2(-1, 0);
  if (!_isAttacking) {
    const Vec2 origin = object().position();
    if (probe(origin, d, groundLayer)) {
      start_routine(kDesaFlip);
      Flip();
    }
    if (!_isAttacking && probe(origin, d, transgroundLayer)) {
      start_routine(kDesaFlip);
      Flip();
    }
  }
  if (!_rigidbody) return;
  const float vx = _isAttacking ? 0.f : (_facingRight ? speed : -speed);
  // Only x is driven; y is passed through so that a fall goes on undisturbed.
  _rigidbody->set_velocity({vx, _rigidbody->velocity().y});
}

// Both axes must be exactly zero, so an enemy that falls while attacking is not idle.
void EnemyPatrol::on_after_frame() {
  if (_animator && _rigidbody) _animator->set_bool(kIdle, _rigidbody->velocity() == Vec2());
}

// Stay rather than enter, so a player still in sight when one attack ends sets off the next.
void EnemyPatrol::on_trigger_stay(Shape& other) {
  if (other.tag() != tag::Player || _isAttacking) return;
  start_routine(kAimAndShoot);
}

void EnemyPatrol::Flip() {
  _facingRight = !_facingRight;
  Vec2 s = object().local_scale();
  s.x = -s.x;
  object().set_local_scale(s);
}

void EnemyPatrol::CanShoot() {
  if (_weapon) {
    _weapon->Shoot();
    if (_audio) _audio->play();
  }
  start_routine(kDesaFlip);
}

// With the defaults the trigger is set at 0.5 s and walking resumes at 0.5 + 1.5 = 2 s.
Routine EnemyPatrol::AimAndShoot() {
  _isAttacking = true;
  co_await wait(aimingTime);
  if (_animator) _animator->set_trigger(kShoot);
  co_await wait(shootingTime);
  _isAttacking = false;
}

// A turn mirrors the sensor to the enemy's other side, where it could meet the player and turn the
// enemy straight back; the pause prevents that.
Routine EnemyPatrol::DesaFlip() {
  set_active(FlipBack, false);
  co_await wait(kBackSensorPause);
  set_active(FlipBack, true);
}

}  // namespace gf::game
