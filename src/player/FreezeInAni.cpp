/*
 * Stops and releases the player through coroutines: a message handler starts a routine that
 * switches some mix of body type, controller, animator and sprite, waits, and switches them back.
 * The dialogue and general stops have no timed end and last until their partner message arrives.
 * All routines write the same components without counting nested stops, so the last write wins.
 * When the object goes off in the middle of a freeze, on_disable remembers it and RevivirPlayer
 * undoes what is left.
 */
#include "player/FreezeInAni.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/render/sprite.hpp"
#include "flow/Messages.hpp"
#include "player/PlayerController.hpp"

namespace gf::game {
namespace {

constexpr double kCinematicaSeconds = 6;
// Seconds before FreezeAni takes hold; with the 2.6 seconds of holding, the release comes about
// 4.1 seconds after the message.
constexpr double kFreezeAniDelay = 1.5;
constexpr double kFreezeAniSeconds = 2.6;
constexpr double kPalancaSeconds = 3;
constexpr double kGeneralStep = 0.001;
constexpr double kGeneralAnimator = 0.1;
constexpr double kReanudarAnimator = 0.01;
constexpr double kPortalSeconds = 3;
constexpr double kPortalSprite = 0.1;
constexpr double kCuboAparece = 2.3;
constexpr double kCuboLibre = 0.6;

}  // namespace

void FreezeInAni::describe(TypeBuilder<FreezeInAni>& t) {
  t.field<&FreezeInAni::Key>("Key").field<&FreezeInAni::MateIce>("MateIce");
  t.op<&FreezeInAni::PlayerFreezeCinematicas>(msg::PlayerFreezeCinematicas)
      .op<&FreezeInAni::FreezeAniLLAve>(msg::FreezeAniLLAve)
      .op<&FreezeInAni::FreezeAni>(msg::FreezeAni)
      .op<&FreezeInAni::PlayerNivel3PalancaBisagra>(msg::PlayerNivel3PalancaBisagra)
      .op<&FreezeInAni::PlayerFreezeEnDialogos>(msg::PlayerFreezeEnDialogos)
      .op<&FreezeInAni::FinalizaDialogoPlayer>(msg::FinalizaDialogoPlayer)
      .op<&FreezeInAni::PlayerFreezeGeneral>(msg::PlayerFreezeGeneral)
      .op<&FreezeInAni::PlayerFreezeGeneralReanudar>(msg::PlayerFreezeGeneralReanudar)
      .op<&FreezeInAni::PlayerPortal>(msg::PlayerPortal)
      .op<&FreezeInAni::PlayerPortalCubo>(msg::PlayerPortalCubo)
      .op<&FreezeInAni::DesactivaPlayerController>(msg::DesactivaPlayerController)
      .op<&FreezeInAni::ActivaPlayerController>(msg::ActivaPlayerController)
      .op<&FreezeInAni::RevivirPlayer>(msg::RevivirPlayer);
}

// The four components are looked up once on the same object. A missing one stays null, and the
// helpers at the end of the file then skip that part of a freeze.
void FreezeInAni::on_create() {
  _controller = object().get<PlayerController>();
  _animator = object().get<Animator>();
  _rigidbody = object().get<Body>();
  _spriteRenderer = object().get<Sprite>();
}

void FreezeInAni::on_frame() {
  // A hash lookup, and only until the level's stand-in is found.
  if (!Key) Key = world().find("KeyNone");
}

void FreezeInAni::on_disable() {
  // An object on its way out has no revival to prepare for.
  if (object().removal_pending()) return;
  // The leftover freeze is read from the components, not from a record of running routines. Either
  // sign is enough: Portal frees the body 0.1 seconds before it shows the sprite, so a hero can be
  // hidden while already dynamic.
  const bool held = _rigidbody && _rigidbody->body_type() == BodyType::Static;
  const bool hidden = _spriteRenderer && !_spriteRenderer->visible;
  if (held || hidden) cut_short_ = true;
}

// Does nothing unless a freeze was cut off, and clears the flag so that the next revival starts
// afresh. PlayerHealth hears the same message and takes care of the controller and the animator.
void FreezeInAni::RevivirPlayer() {
  if (!cut_short_) return;
  cut_short_ = false;
  freeze_body(false);
  sprite_shown(true);
}

void FreezeInAni::PlayerFreezeCinematicas() {
  start_routine(Cinematica(0, kCinematicaSeconds));
}

void FreezeInAni::FreezeAniLLAve() {
  start_routine(Cinematica(0, kCinematicaSeconds));
}

void FreezeInAni::FreezeAni() {
  start_routine(Cinematica(kFreezeAniDelay, kFreezeAniSeconds));
}

void FreezeInAni::PlayerNivel3PalancaBisagra() {
  start_routine(Palanca());
}

void FreezeInAni::PlayerFreezeEnDialogos() {
  start_routine(Dialogo());
}

// Releases what Dialogo stopped; the body never became static there, so it needs no freeing. This
// has to arrive after Dialogo's one-frame wait, or the stop would run later and win.
void FreezeInAni::FinalizaDialogoPlayer() {
  controller_on(true);
  animator_on(true);
}

void FreezeInAni::PlayerFreezeGeneral() {
  start_routine(General());
}

void FreezeInAni::PlayerFreezeGeneralReanudar() {
  start_routine(Reanudar());
}

void FreezeInAni::PlayerPortal() {
  start_routine(Portal());
}

void FreezeInAni::PlayerPortalCubo() {
  start_routine(PortalCubo());
}

void FreezeInAni::DesactivaPlayerController() {
  controller_on(false);
}

void FreezeInAni::ActivaPlayerController() {
  controller_on(true);
}

Routine FreezeInAni::Cinematica(double delay, double hold) {
  co_await wait(delay);
  freeze_body(true);
  controller_on(false);
  animator_on(false);
  co_await wait(hold);
  freeze_body(false);
  controller_on(true);
  animator_on(true);
}

// The controller stays enabled, so input is still read during these three seconds; the static body
// is what holds the hero in place.
Routine FreezeInAni::Palanca() {
  co_await next_frame();
  freeze_body(true);
  animator_on(false);
  co_await wait(kPalancaSeconds);
  freeze_body(false);
  animator_on(true);
}

Routine FreezeInAni::Dialogo() {
  co_await next_frame();
  controller_on(false);
  animator_on(false);
}

Routine FreezeInAni::General() {
  // Speed drops to 0 while the controller is still enabled, because its physics step is what
  // writes the walking velocity. Switched off first, it would leave the body with the last
  // velocity it was given.
  controller_values(0, 0);
  co_await wait(kGeneralStep);
  controller_on(false);
  // Reanudar puts the material back, so this stop relies on that message following it.
  if (_rigidbody) _rigidbody->remove_material();
  co_await wait(kGeneralAnimator);
  animator_on(false);
}

// Undoes General in the same order. The values come from constants, not from what was there
// before: a speed of 2.5 before the stop comes back as 1.2.
Routine FreezeInAni::Reanudar() {
  controller_values(PlayerController::kResumeSpeed, PlayerController::kResumeJumpForce);
  co_await wait(kGeneralStep);
  controller_on(true);
  if (_rigidbody) _rigidbody->set_material(MateIce);
  co_await wait(kReanudarAnimator);
  animator_on(true);
}

// After one frame the key is told to vanish and the hero is stopped and hidden. Body, controller
// and animator return 3 seconds later, and sprite and key about 0.1 seconds after that.
Routine FreezeInAni::Portal() {
  co_await next_frame();
  gf::send(Key.get(), msg::DesapareceKey);
  controller_on(false);
  freeze_body(true);
  sprite_shown(false);
  animator_on(false);
  co_await wait(kPortalSeconds);
  freeze_body(false);
  controller_on(true);
  animator_on(true);
  co_await wait(kPortalSprite);
  sprite_shown(true);
  gf::send(Key.get(), msg::ApareceKey);
}

// Here the controller is never disabled; a static body and a speed of 0 do the stopping. The cube
// is told to reappear 2.3 seconds after the hero is hidden, and the hero follows 0.6 seconds
// later, about 2.9 seconds in all.
Routine FreezeInAni::PortalCubo() {
  freeze_body(true);
  // Only a carried cube hangs from the player.
  if (Object* key = Key.get(); key && key->parent()) gf::send(key, msg::DesapareceCubo);
  if (_controller) _controller->speed = 0;
  co_await next_frame();
  sprite_shown(false);
  animator_on(false);
  co_await wait(kCuboAparece);
  gf::send(Key.get(), msg::ApareceCubo);
  co_await wait(kCuboLibre);
  freeze_body(false);
  animator_on(true);
  sprite_shown(true);
  if (_controller) _controller->speed = PlayerController::kResumeSpeed;
}

// Releasing sets Dynamic whatever type the body had before the freeze.
void FreezeInAni::freeze_body(bool frozen) {
  if (_rigidbody) _rigidbody->set_body_type(frozen ? BodyType::Static : BodyType::Dynamic);
}

void FreezeInAni::controller_on(bool on) {
  if (_controller) _controller->set_enabled(on);
}

void FreezeInAni::animator_on(bool on) {
  if (_animator) _animator->set_enabled(on);
}

// Only the drawing is switched. The object has to stay active, since switching it off would cut
// short the very routine that shows it again.
void FreezeInAni::sprite_shown(bool shown) {
  if (_spriteRenderer) _spriteRenderer->visible = shown;
}

void FreezeInAni::controller_values(float speed, float jump_force) {
  if (!_controller) return;
  _controller->speed = speed;
  _controller->jumpForce = jump_force;
}

}  // namespace gf::game
