/*
 * Turns input into motion in stages: on_frame reads the controls and probes the ground,
 * on_physics_step writes the velocity, and on_after_frame reports to the animator and reads back
 * whether a swing is running. _isAttacking thus follows the animator's state tag, not the button,
 * and holds back walking, turning, jumping and new swings. Keys and touch buttons end in the same
 * private actions. Speed doubles as a brake: blocking, interacting and outside freezes set it to
 * 0, and a release sets it to kResumeSpeed.
 */
#include "player/PlayerController.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/shape.hpp"
#include "engine/ui/ui_controls.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {

constexpr Name kIdle{"Idle"};
constexpr Name kIsGrounded{"IsGrounded"};
constexpr Name kVerticalVelocity{"VerticalVelocity"};
constexpr Name kBlock{"Block"};
constexpr Name kInteract{"Interact"};
constexpr Name kAttack{"Attack"};
constexpr Name kLongIdle{"LongIdle"};

// Compared with axis times frame time, not with the axis alone: at 60 frames a second a full push
// gives about 0.0167, and only pushes below roughly 0.0006 count as still.
constexpr float kStill = 0.00001f;
constexpr float kImpulsoFactor = 1.8f;

bool still(Vec2 v) {
  return v.length() < kStill;
}

}  // namespace

void PlayerController::describe(TypeBuilder<PlayerController>& t) {
  t.field<&PlayerController::longIdleTime>("longIdleTime")
      .field<&PlayerController::speed>("speed", Range::at_least(0, 1000))
      .field<&PlayerController::jumpForce>("jumpForce", Range::at_least(0, 1000))
      .field<&PlayerController::OriginPoint>("OriginPoint")
      .field<&PlayerController::_joystick>("_joystick")
      .field<&PlayerController::EsTouch>("EsTouch")
      .field<&PlayerController::groundCheck>("groundCheck")
      .field<&PlayerController::groundLayer>("groundLayer")
      .field<&PlayerController::groundCheckRadius>("groundCheckRadius", Range::positive(100))
      .field<&PlayerController::SonidoDeSalto>("SonidoDeSalto");
  // Bound to the touch build's buttons.
  t.op<&PlayerController::SaltarTouch>("SaltarTouch")
      .op<&PlayerController::AtacarTouch>("AtacarTouch")
      .op<&PlayerController::BloquearDownTouch>("BloquearDownTouch")
      .op<&PlayerController::BloquearUpTouch>("BloquearUpTouch")
      .op<&PlayerController::InteractuarTouchDown>("InteractuarTouchDown")
      .op<&PlayerController::InteractuarTouchUp>(msg::InteractuarTouchUp)
      .op<&PlayerController::Horizontal>("Horizontal")
      .op<&PlayerController::HorizontalJoy>("HorizontalJoy");
  // Named messages.
  t.op<&PlayerController::Impulso>(msg::Impulso).op<&PlayerController::Flip>(msg::Flip);
}

void PlayerController::on_create() {
  _rigidbody = object().get<Body>();
  _animator = object().get<Animator>();
  // The ids are resolved once. Without an input service they keep their initial values, which
  // on_frame never uses because it tests the service first.
  if (const Input* in = world().service<Input>()) {
    horizontal_axis_ = in->axis_id("Horizontal");
    horizontal_button_ = in->button_id("Horizontal");
    jump_button_ = in->button_id("Jump");
    attack_button_ = in->button_id("Fire1");
    block_button_ = in->button_id("Fire2");
    interact_button_ = in->button_id("Interactuar");
  }
}

// The scene's own placement of the hero counts only when OriginPoint is unset.
void PlayerController::on_first_frame() {
  if (Object* origin = OriginPoint.get()) object().set_position(origin->position());
}

void PlayerController::on_frame() {
  // Without an input service (some tools) the hero only hears its touch buttons.
  const Input* in = world().service<Input>();
  auto down = [in](ButtonId b) { return in && in->went_down(b); };
  auto up = [in](ButtonId b) { return in && in->went_up(b); };

  // During a swing neither direction nor facing is refreshed, so an airborne swing keeps the last
  // movement.
  if (!_isAttacking) {
    float x = 0;
    if (EsTouch) {
      if (const UiJoystick* stick = _joystick.get()) x = stick->horizontal();
    } else if (in) {
      x = in->axis_raw(horizontal_axis_);
    }
    // Later steps use only the direction of this value and whether it is near zero. A half push of
    // 0.5 over 0.02 seconds gives 0.01, which on_physics_step normalises to 1, so the hero walks
    // at full speed.
    _movement = Vec2(x * static_cast<float>(world().delta_time()), 0);
    if ((x < 0 && _facingRight) || (x > 0 && !_facingRight)) Flip();
  }

  // Starts false on each pass, so a missing ground probe or physics service leaves the hero
  // airborne and unable to jump. The jump test below needs this frame's answer, hence the order.
  _isGrounded = false;
  if (const Object* feet = groundCheck.get())
    if (PhysicsWorld* physics = world().service<PhysicsWorld>())
      _isGrounded =
          physics->overlap_circle(feet->position(), groundCheckRadius, groundLayer) != nullptr;

  if (down(jump_button_) && _isGrounded && !_isAttacking) jump();
  if (down(attack_button_) && !_isAttacking) attack();

  if (down(block_button_)) block(true);
  if (up(block_button_)) block(false);

  if (down(horizontal_button_)) Horizontal();
  if (up(horizontal_button_)) lock_horizontal_if_attacking();

  if (down(interact_button_)) interact(true);
  if (up(interact_button_)) interact(false);
}

void PlayerController::on_physics_step() {
  if (!_rigidbody) return;
  // Also lets go of a horizontal lock taken when a key was released during an attack.
  _rigidbody->set_freeze(false, false, true);
  const Vec2 v = _rigidbody->velocity();
  if (!_isAttacking) {
    // The still test also keeps a zero length out of the division.
    const Vec2 d = still(_movement) ? Vec2() : _movement / _movement.length();
    // The vertical part is passed through unchanged, so falling and jump impulses survive the
    // walking update.
    _rigidbody->set_velocity({d.x * speed, v.y});
  }
  // A grounded swing stands still; one started in the air keeps falling.
  if (_isGrounded && _isAttacking) {
    // Clearing the movement as well makes on_after_frame report idle during the swing.
    _movement = Vec2();
    _rigidbody->set_velocity({0, 0});
  }
}

void PlayerController::on_after_frame() {
  if (!_animator) return;
  _animator->set_bool(kIdle, still(_movement));
  _animator->set_bool(kIsGrounded, _isGrounded);
  _animator->set_float(kVerticalVelocity, _rigidbody ? _rigidbody->velocity().y : 0.f);
  // A swing counts from the moment the animator has entered a tagged state, not from the key
  // press. The value read here governs the next on_frame and physics step.
  _isAttacking = _animator->has_tag(kAttack);
  if (_animator->has_tag(kIdle)) {
    _longIdleTimer += static_cast<float>(world().delta_time());
    // The timer is not reset on firing, so past longIdleTime the trigger is set again on every
    // frame until the Idle tag goes away.
    if (_longIdleTimer >= longIdleTime) _animator->set_trigger(kLongIdle);
  } else {
    _longIdleTimer = 0;
  }
}

void PlayerController::on_trigger_stay(Shape& other) {
  if (other.tag() != tag::Plataforma) return;
  log_line("El jugador esta en un aplataform");
  if (_animator) _animator->set_bool(kIsGrounded, _isGrounded);
  object().ride(&other.object());
}

void PlayerController::on_trigger_leave(Shape&) {
  // Any area the hero leaves lets go of the platform; the next stay report takes it again.
  if (object().parent()) object().set_parent(nullptr, true);
}

// Repeats the guards of the jump key, using the ground result of the latest on_frame.
void PlayerController::SaltarTouch() {
  if (_isGrounded && !_isAttacking) jump();
}

void PlayerController::AtacarTouch() {
  if (!_isAttacking) attack();
}

void PlayerController::BloquearDownTouch() {
  block(true);
}

void PlayerController::BloquearUpTouch() {
  block(false);
}

void PlayerController::InteractuarTouchDown() {
  interact(true);
}

void PlayerController::InteractuarTouchUp() {
  interact(false);
}

// Walking off ends a raised shield or an interact pose, even with its button still held, and lifts
// the brake those poses put on speed.
void PlayerController::Horizontal() {
  if (_animator) {
    _animator->set_bool(kInteract, false);
    _animator->set_bool(kBlock, false);
  }
  speed = kResumeSpeed;
}

void PlayerController::HorizontalJoy() {
  lock_horizontal_if_attacking();
}

// Adds to whatever velocity the body has. With a jump force of 3.7 the push is 6.66; while a
// freeze or death holds the jump force at 0, there is no push.
void PlayerController::Impulso() {
  if (_rigidbody) _rigidbody->add_impulse({0, jumpForce * kImpulsoFactor});
}

// Negates the scale instead of setting it, so the flag and the scale have to change together and a
// second call turns the hero back. Children of the object are mirrored along.
void PlayerController::Flip() {
  _facingRight = !_facingRight;
  Vec2 s = object().local_scale();
  s.x = -s.x;
  object().set_local_scale(s);
}

void PlayerController::jump() {
  if (_rigidbody) _rigidbody->add_impulse({0, jumpForce});
  // The copy is switched on explicitly, so the template may be kept inactive.
  if (Object* sound = world().instantiate(SonidoDeSalto)) sound->set_active(true);
  if (_animator) _animator->set_bool(kBlock, false);
  // Lets go of the platform at takeoff without waiting for the leave report.
  if (object().parent()) object().set_parent(nullptr, true);
}

void PlayerController::attack() {
  if (_isGrounded) {
    // Stops the hero at once; on_physics_step cannot do it yet, because _isAttacking is still
    // false until the animator reaches the attack state.
    _movement = Vec2();
    if (_rigidbody) _rigidbody->set_velocity({0, 0});
  } else if (_animator) {
    // Lets the graph take its attack transition from the air; the next frame's report puts the
    // real value back.
    _animator->set_bool(kIsGrounded, true);
    _animator->set_bool(kIdle, true);
  }
  if (_animator) _animator->set_trigger(kAttack);
}

void PlayerController::block(bool raised) {
  if (_animator) _animator->set_bool(kBlock, raised);
  // Speed 0 leaves the controller running, so the physics step actively writes a zero walk while
  // the hero can still fall. Lowering the shield gives the constant, not the earlier speed.
  speed = raised ? 0.f : kResumeSpeed;
}

void PlayerController::interact(bool held) {
  if (_animator) _animator->set_bool(kInteract, held);
  speed = held ? 0.f : kResumeSpeed;
}

void PlayerController::lock_horizontal_if_attacking() {
  // Only the first flag differs from the call in on_physics_step, so the lock lasts until the next
  // physics step.
  if (_isAttacking && _rigidbody) _rigidbody->set_freeze(true, false, true);
}

}  // namespace gf::game
