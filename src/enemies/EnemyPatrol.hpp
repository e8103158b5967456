// The common ground enemy: walks its platform, turns at walls and when the hero comes up behind,
// and while the hero is in sight stops, aims and fires a slow bullet the way it faces.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"

namespace gf {
class Animator;
class PhysicsWorld;
class Body;
class SoundSource;
}  // namespace gf

namespace gf::game {

class Weapon;

// On the enemy's root, with its body, animator ("Idle", "Shoot"), shot sound and the trigger
// area that is its sight. The "Shoot" clip calls CanShoot at its firing frame.
class EnemyPatrol : public Component {
 public:
  float speed = 1;  // 0 stops the walk (death)
  float wallAware = 0.5f;
  // The two wall probes: rays from the enemy's origin along its facing, one per mask. A ray
  // does not see shapes that contain its origin, so the enemy's own body, its sight and a wall
  // it already stands in are never taken for a wall ahead; everything else on these layers,
  // trigger areas included, is. Put only walls on them: the ground layer for solid walls, the
  // enemy-wall layer for the invisible edges that keep an enemy on its platform.
  LayerMask groundLayer;
  LayerMask transgroundLayer;
  float aimingTime = 0.5f;
  float shootingTime = 1.5f;
  ObjectRef FlipBack;  // the back sensor, hidden for a moment after a turn or a shot

  static void describe(TypeBuilder<EnemyPatrol>& t);
  void on_create() override;
  void on_enable() override;
  void on_first_frame() override;
  void on_frame() override;
  void on_after_frame() override;
  void on_trigger_stay(Shape& other) override;

  void Flip();
  void CanShoot();
  Routine AimAndShoot();
  Routine DesaFlip();

  bool facing_right() const { return _facingRight; }
  bool attacking() const { return _isAttacking; }

 private:
  bool probe(Vec2 origin, Vec2 d, LayerMask mask) const;

  Body* _rigidbody = nullptr;
  Animator* _animator = nullptr;
  Weapon* _weapon = nullptr;
  SoundSource* _audio = nullptr;
  PhysicsWorld* physics_ = nullptr;
  bool _facingRight = false;
  bool _isAttacking = false;
};

}  // namespace gf::game
