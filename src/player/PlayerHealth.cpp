/*
 * Keeps the heart count and carries the hero through death and back. AddDamage lowers Health and
 * at zero starts Morir, which stops the controller and, about a second later, switches the object
 * off. That leads to on_disable, which opens the game-over menus and readies the hero at the spawn
 * point. RevivirPlayer then switches the object on and restores what dying took away: controller
 * values, material, hurt box and HUD.
 */
#include "player/PlayerHealth.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/shape.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/ui_rect.hpp"
#include "flow/GameManager.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"
#include "player/PlayerController.hpp"

namespace gf::game {
namespace {

constexpr Name kPlayerDie{"PlayerDie"};
constexpr Name kRevi{"Revi"};

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr double kFlashSeconds = 0.1;
constexpr double kStopSeconds = 0.001;
// Counted after the short stop, so the object goes off about 1.001 seconds after the fatal hit.
constexpr double kDeathSeconds = 1;

}  // namespace

void PlayerHealth::describe(TypeBuilder<PlayerHealth>& t) {
  t.field<&PlayerHealth::OriginPoint>("OriginPoint")
      .field<&PlayerHealth::totalHealth>("totalHealth")
      .field<&PlayerHealth::heartUI>("heartUI")
      .field<&PlayerHealth::DificultadDinamica>("DificultadDinamica")
      .field<&PlayerHealth::HUD>("HUD")
      .field<&PlayerHealth::ConvasGameOverMenu>("ConvasGameOverMenu")
      .field<&PlayerHealth::GridGameOverMenu>("GridGameOverMenu")
      .field<&PlayerHealth::EsVersionMovil>("EsVersionMovil")
      .field<&PlayerHealth::ControlesMoviles>("ControlesMoviles")
      .field<&PlayerHealth::HurtSound>("HurtSound")
      .field<&PlayerHealth::HurtBox>("HurtBox")
      .field<&PlayerHealth::gameManager>("gameManager")
      .field<&PlayerHealth::MateIce>("MateIce")
      .field<&PlayerHealth::Key>("Key")
      .field<&PlayerHealth::HayCofreConLlaveEnNivel>("HayCofreConLlaveEnNivel")
      .field<&PlayerHealth::KeyCofre>("KeyCofre")
      .field<&PlayerHealth::KeyCofre2>("KeyCofre2")
      .field<&PlayerHealth::ReviveConLLave>("ReviveConLLave")
      .field<&PlayerHealth::LuzPlayer>("LuzPlayer");
  t.op<&PlayerHealth::AddDamage>(msg::AddDamage)
      .op<&PlayerHealth::AddHealth>(msg::AddHealth)
      .op<&PlayerHealth::RevivirPlayer>(msg::RevivirPlayer);
}

void PlayerHealth::on_create() {
  _animator = object().get<Animator>();
  _renderer = object().get<Sprite>();
  _controller = object().get<PlayerController>();
  _rigidbody = object().get<Body>();
  if (const Input* in = world().service<Input>()) tecla_ = in->button_id("Tecla");
}

void PlayerHealth::on_enable() {
  Health = totalHealth;
}

void PlayerHealth::on_first_frame() {
  Health = totalHealth;
}

void PlayerHealth::on_frame() {
  if (const Input* in = world().service<Input>(); in && in->went_down(tecla_))
    log_line("La vida actual es:" + std::to_string(Health));
  // Sent on every frame, so the manager's figure keeps up without AddDamage or AddHealth having to
  // notify it.
  if (GameManager* gm = gameManager.get()) gf::send(gm->object(), msg::ContadorDeVida, Health);
}

void PlayerHealth::AddDamage(int hearts) {
  // Whatever a hazard sends (a volume set to a negative Dano, a huge one), the hearts stay
  // between 0 and totalHealth; the difference is taken wide so that it cannot overflow.
  const long long left = static_cast<long long>(Health) - hearts;
  // With 2 hearts of 3, a hit of 5 gives -3 and ends at 0, while a hit of -4 gives 6 and ends at
  // 3. The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  Health = static_cast<int>(std::clamp<long long>(left, 0, std::max(totalHealth, 0)));
  if (Object* sound = world().instantiate(HurtSound)) sound->set_active(true);
  start_routine(Flash());
  if (Health <= 0) {
    Health = 0;
    set_active(HUD, false);
    if (_rigidbody) _rigidbody->remove_material();
    // Stays off through the dying second and beyond; RevivirPlayer switches it on again.
    set_active(HurtBox, false);
    if (_animator) {
      _animator->set_trigger(kPlayerDie);
      // Revi is cleared for death and set by revival, so the animator can tell the two apart.
      _animator->set_bool(kRevi, false);
    }
    log_line("murio el playa");
    start_routine(Morir());
  }
  // Comes after the clamp and the death branch, so the strip and the difficulty message both carry
  // the final count.
  resize_strip();
  log_line("Jugador herido. Su vida actual es:" + std::to_string(Health));
  gf::send(DificultadDinamica.get(), msg::VidaActualRecibidor, Health);
}

void PlayerHealth::AddHealth(int hearts) {
  // With 2 hearts of 3, a gain of 5 gives 7 and is cut to 3.
  Health = std::min(Health + hearts, totalHealth);
  resize_strip();
  log_line("Jugador recibio vida. Su vida actual es:" + std::to_string(Health));
}

void PlayerHealth::RevivirPlayer() {
  // Has to precede the switch-on, because on_enable fills Health from totalHealth and would
  // otherwise take the old total.
  totalHealth = kMaxHealth;
  object().set_active(true);
  // on_disable left the animator disabled, so it is enabled before Revi is set.
  if (_animator) _animator->set_enabled(true);
  set_active(HurtBox, true);
  if (_animator) _animator->set_bool(kRevi, true);
  if (_controller) {
    // Morir zeroed both values and disabled the controller; enabling it alone would leave a hero
    // who cannot walk or jump.
    _controller->jumpForce = PlayerController::kResumeJumpForce;
    _controller->speed = PlayerController::kResumeSpeed;
    _controller->set_enabled(true);
  }
  if (_rigidbody) _rigidbody->set_material(MateIce);
  set_active(HUD, true);
  gf::send(Key.get(), msg::llavejoint);
  if (ReviveConLLave) gf::send(LuzPlayer.get(), msg::ActivaElAnimator);
  if (HayCofreConLlaveEnNivel) {
    gf::send(KeyCofre.get(), msg::llavejoint);
    gf::send(KeyCofre2.get(), msg::llavejoint);
  }
}

void PlayerHealth::on_disable() {
  // Removal switches the object off too; the game-over panel is only for a player who died.
  if (object().removal_pending()) return;
  set_active(ConvasGameOverMenu, true);
  set_active(GridGameOverMenu, true);
  // Enabled again only by a revival, so an object merely switched off and on keeps a stopped
  // animator until then.
  if (_animator) _animator->set_enabled(false);
  if (EsVersionMovil) set_active(ControlesMoviles, false);
  // A flash cut short by the switch-off never reaches its own white step.
  if (_renderer) _renderer->color = kWhite;
  Health = kMaxHealth;
  // The strip is filled here because on_enable resets Health without resizing it.
  if (UiRect* strip = heartUI.get()) strip->set_size({heartSize * kMaxHealth, heartSize});
  // A platform the hero died on would carry the revived hero along from afar: no leave report
  // reaches an object that went off.
  if (object().parent()) object().set_parent(nullptr, true);
  // Moves the hero while it is off, so that it wakes at the spawn point, wherever the last
  // FaroPuntoDeControl sharing that object put it.
  if (Object* origin = OriginPoint.get()) object().set_position(origin->position());
}

void PlayerHealth::on_trigger_stay(Shape& other) {
  if (other.tag() == tag::Player) log_line("Toco al enemgo");
}

void PlayerHealth::resize_strip() {
  // One heart is a square of side heartSize, so 3 hearts make a strip three times as wide as high,
  // and 0 hearts give it no width.
  if (UiRect* strip = heartUI.get()) strip->set_size({heartSize * Health, heartSize});
}

// Flashes are not merged: with a second hit 0.05 seconds after the first, the first routine's
// white step ends the red 0.05 seconds into the second flash.
Routine PlayerHealth::Flash() {
  if (_renderer) _renderer->color = kRed;
  co_await wait(kFlashSeconds);
  if (_renderer) _renderer->color = kWhite;
}

Routine PlayerHealth::Morir() {
  // The values go to 0 while the controller still runs, giving its physics step a chance to write
  // a zero walk before it is disabled.
  if (_controller) {
    _controller->jumpForce = 0;
    _controller->speed = 0;
  }
  co_await wait(kStopSeconds);
  if (_controller) _controller->set_enabled(false);
  co_await wait(kDeathSeconds);
  // Comes last because it hands over to on_disable, and a routine on this object does not outlive
  // the switch-off.
  object().set_active(false);
}

}  // namespace gf::game
