// An enemy's slow bullet: flies, fades, hurts the hero, bursts on walls and shields, and flies
// back to hurt enemies once the hero's sword has struck it.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"

namespace gf {
class Animator;
class Body;
class BoxShape;
class CircleShape;
class SoundSource;
class Sprite;
}  // namespace gf

namespace gf::game {

// On the bullet template's root (tagged "Big Bullet"), with a body, a box trigger area and a
// sprite; a circle shape, the burst animator ("Bum") and the shield sound may sit on children.
class Bullet : public Component {
 public:
  int Damage = 1;
  float speed = 2;
  Vec2 direction;  // set by the weapon; used normalised
  float livingTime = 3;
  Color initialColor{1, 1, 1, 1};
  Color finalColor{0, 0, 0, 0};
  float TiempoParaExplotar = 0.5f;
  Template SonidoDesbiarEspada;  // cloned when the sword turns it back

  static void describe(TypeBuilder<Bullet>& t);
  void on_create() override;
  void on_first_frame() override;
  void on_frame() override;
  void on_physics_step() override;
  void on_trigger_enter(Shape& other) override;

  // The sword's hit: it flies back and hurts enemies instead of the hero.
  void AddDamage();
  Routine BumBullet();

  bool returning() const { return _isreturning; }
  // Its tint at `elapsed` seconds of its life; a life of 0 or less is already over.
  static Color tint_at(Color from, Color to, double elapsed, float life);

 private:
  void burst();

  Sprite* _renderer = nullptr;
  BoxShape* box_ = nullptr;
  CircleShape* circle_ = nullptr;
  Body* _rigidbody = nullptr;
  Animator* _animator = nullptr;
  SoundSource* _audio = nullptr;
  double _startingTime = 0;
  bool _isreturning = false;
  // Set by its first hit, burst or removal: two shapes touched before the removal takes effect
  // must not cost the hero two hearts.
  bool struck_ = false;
};

}  // namespace gf::game
