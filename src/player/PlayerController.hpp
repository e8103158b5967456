// Walks, turns and jumps the hero from the keyboard or the touch controls, starts sword swings,
// raises the shield and the interact pose, and carries the hero along on moving platforms.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/template.hpp"
#include "engine/input/input.hpp"

namespace gf {
class Animator;
class Body;
class UiJoystick;
}  // namespace gf

namespace gf::game {

// On the player's object, beside PlayerHealth, PlayerAttack and FreezeInAni, which switch it off
// and on and set its speed and jump force.
class PlayerController : public Component {
 public:
  // What every freeze and revival gives back, whatever the scene had set.
  static constexpr float kResumeSpeed = 1.2f;
  static constexpr float kResumeJumpForce = 3.7f;

  // ---- scene fields
  float longIdleTime = 5;
  float speed = 2.5f;  // world units per second
  float jumpForce = 2.5f;
  ObjectRef OriginPoint;  // the level's spawn point
  Ref<UiJoystick> _joystick;
  bool EsTouch = false;  // the joystick walks the hero instead of the keyboard axis
  ObjectRef groundCheck;
  LayerMask groundLayer;
  float groundCheckRadius = 0.1f;
  Template SonidoDeSalto;

  static void describe(TypeBuilder<PlayerController>& t);

  void on_create() override;
  void on_first_frame() override;
  void on_frame() override;
  void on_physics_step() override;
  void on_after_frame() override;
  void on_trigger_stay(Shape& other) override;
  void on_trigger_leave(Shape& other) override;

  // ---- the touch build's on-screen buttons
  void SaltarTouch();
  void AtacarTouch();
  void BloquearDownTouch();
  void BloquearUpTouch();
  void InteractuarTouchDown();
  // Also a named message: vendors and signs end the pose when they open their panel.
  void InteractuarTouchUp();
  // A horizontal key going down / up.
  void Horizontal();
  void HorizontalJoy();

  // ---- named messages
  // The trampoline's push: 1.8 times the jump force, in the air too.
  void Impulso();
  void Flip();

  // ---- state, for tests and tools
  Vec2 movement() const { return _movement; }
  bool facing_right() const { return _facingRight; }
  bool grounded() const { return _isGrounded; }
  bool attacking() const { return _isAttacking; }
  float long_idle_timer() const { return _longIdleTimer; }

 private:
  void jump();
  void attack();
  void block(bool raised);
  void interact(bool held);
  void lock_horizontal_if_attacking();

  Body* _rigidbody = nullptr;
  Animator* _animator = nullptr;
  float _longIdleTimer = 0;
  Vec2 _movement;
  bool _facingRight = true;
  bool _isGrounded = false;
  bool _isAttacking = false;

  AxisId horizontal_axis_;
  ButtonId horizontal_button_, jump_button_, attack_button_, block_button_, interact_button_;
};

}  // namespace gf::game
