// An enemy's hits: a red flash on each, and at the last one the death — put on the dead layer,
// stopped, made harmless, the death animation, switched off a second later.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"

namespace gf {
class Animator;
class Body;
class BoxShape;
class CapsuleShape;
class Sprite;
}  // namespace gf

namespace gf::game {

class EnemyPatrol;

// On the enemy's root beside EnemyPatrol. Switched on again after a death (the pool hands the
// enemy out once more), it is alive again: whatever the death changed is put back.
class EnemyHealth : public Component {
 public:
  int VidaTotal = 1;
  int Health = 1;  // hits left; VidaTotal at creation
  Template SonidoWizardDie;
  ObjectRef DanoPorTocar;
  ObjectRef Capsule;
  ObjectRef FlipBack;

  static void describe(TypeBuilder<EnemyHealth>& t);
  void on_create() override;
  void on_enable() override;

  void AddDamage();
  Routine VisualFeedback();
  Routine TiempoParaMorir();

  bool dead() const { return died_; }

 private:
  void revive();

  Sprite* _renderer = nullptr;
  Animator* _animator = nullptr;
  EnemyPatrol* enemyPatrol = nullptr;
  CapsuleShape* capsule_ = nullptr;
  BoxShape* box_ = nullptr;
  Body* _rigidbody = nullptr;
  // What a death changes, as it was before the first one.
  bool died_ = false;
  float living_speed_ = 0;
  bool freeze_x_ = false, freeze_y_ = false, freeze_rotation_ = false;
};

}  // namespace gf::game
