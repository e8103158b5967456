/*
 * Runs a shot from its first frame to its removal by time, hit or burst. The physics step rewrites
 * the velocity from direction and speed, so turning the shot back only takes a negated direction.
 * Contacts are sorted by tag and by whether the shot has been turned back, and struck_ closes the
 * handler after the first one that counts. Walls and shields lead to burst(), which leaves the
 * removal to the BumBullet routine.
 */
#include "enemies/Bullet.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/shape.hpp"
#include "engine/render/sprite.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kBum{"Bum"};
constexpr Name kBumBullet{"BumBullet"};
}  // namespace

void Bullet::describe(TypeBuilder<Bullet>& t) {
  t.field<&Bullet::Damage>("Damage")
      .field<&Bullet::speed>("speed")
      .field<&Bullet::direction>("direction")
      .field<&Bullet::livingTime>("livingTime")
      .field<&Bullet::initialColor>("initialColor")
      .field<&Bullet::finalColor>("finalColor")
      .field<&Bullet::TiempoParaExplotar>("TiempoParaExplotar")
      .field<&Bullet::SonidoDesbiarEspada>("SonidoDesbiarEspada")
      .op<&Bullet::AddDamage>(msg::AddDamage)
      .routine<&Bullet::BumBullet>(kBumBullet);
}

void Bullet::on_create() {
  _renderer = object().get<Sprite>();
  _rigidbody = object().get<Body>();
  box_ = object().get<BoxShape>();
  circle_ = object().get_in_children<CircleShape>(true);
  _animator = object().get_in_children<Animator>(true);
  _audio = object().get_in_children<SoundSource>(true);
}

void Bullet::on_first_frame() {
  _startingTime = world().time();
  // The time limit is set once and not renewed: a shot turned back at 2 s of a 3 s life has 1 s
  // left.
  world().remove(object(), livingTime);
}

Color Bullet::tint_at(Color from, Color to, double elapsed, float life) {
  // With a life of 3, elapsed 1.5 gives f = 0.5, and elapsed 4 is clamped to 1. A life of 0 takes
  // the other branch and avoids the division.
  const float f = life > 0 ? std::clamp(float(elapsed / double(life)), 0.f, 1.f) : 1.f;
  // Weighted so that the ends are the two colours exactly.
  const float g = 1.f - f;
  return {from.r * g + to.r * f, from.g * g + to.g * f, from.b * g + to.b * f,
          from.a * g + to.a * f};
}

void Bullet::on_frame() {
  if (_renderer)
    _renderer->color =
        tint_at(initialColor, finalColor, world().time() - _startingTime, livingTime);
}

void Bullet::on_physics_step() {
  // A burst holds it in place; a struck one is gone at the end of the frame.
  if (_rigidbody && !struck_) _rigidbody->set_velocity(direction.normalized() * speed);
}

void Bullet::AddDamage() {
  _isreturning = true;
  direction = -direction;
  world().instantiate(SonidoDesbiarEspada);
}

void Bullet::on_trigger_enter(Shape& other) {
  if (struck_) return;
  const Name tag = other.tag();
  // Player counts only before the turn and Enemy only after it; the other two pairings fall
  // through and leave struck_ unset, so the shot flies on.
  if (!_isreturning && tag == tag::Player) {
    struck_ = true;
    gf::send_upward(other.object(), msg::AddDamage, Damage);
    world().remove(object());
  } else if (_isreturning && tag == tag::Enemy) {
    struck_ = true;
    gf::send_upward(other.object(), msg::AddDamage);
    world().remove(object());
  } else if (tag == tag::Wall) {
    burst();
  } else if (tag == tag::Shield) {
    _isreturning = true;
    if (_audio) _audio->play();
    burst();
  }
}

void Bullet::burst() {
  // Set first, so that on_physics_step does not write a velocity over the zero below and further
  // contacts are ignored.
  struck_ = true;
  if (_rigidbody) {
    _rigidbody->set_velocity({});
    _rigidbody->set_freeze(true, true, true);
  }
  // Shapes and sprite go but the object stays, because the burst animation and the BumBullet
  // routine still need it.
  if (box_) box_->set_enabled(false);
  if (circle_) circle_->set_enabled(false);
  if (_renderer) _renderer->set_enabled(false);
  if (_animator) _animator->set_bool(kBum, true);
  start_routine(kBumBullet);
}

Routine Bullet::BumBullet() {
  // The removal scheduled in on_first_frame still runs: a burst at 2.8 s of a 3 s life lasts 0.2
  // s, not the default 0.5.
  co_await wait(TiempoParaExplotar);
  if (_animator) _animator->set_bool(kBum, false);
  world().remove(object());
}

}  // namespace gf::game
