/*
 * Runs the end of a level as one timed sequence. The player's touch starts the pickup animation
 * and sound, closes the trigger and launches TomarLaGema, which shows the burst, asks for the
 * interstitial and finally opens the completion panel. Leaving the level is a separate step:
 * ContinuarNivel waits to be called and goes through the game manager found at creation.
 */
#include "economy/Gem.hpp"

#include "economy/TriggerArea.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite.hpp"
#include "flow/GameManager.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kTomarG{"TomarG"};
constexpr Name kTomarLaGema{"TomarLaGema"};

}  // namespace

void Gem::describe(TypeBuilder<Gem>& t) {
  t.field<&Gem::HUDMenu>("HUDMenu")
      .field<&Gem::NivelCompletoMenu>("NivelCompletoMenu")
      .field<&Gem::GridNivelCompleto>("GridNivelCompleto")
      .field<&Gem::TomarRubySound>("TomarRubySound")
      .field<&Gem::Players>("Players")
      .field<&Gem::Explotion2>("Explotion2")
      .field<&Gem::AudioCompletarNivel>("AudioCompletarNivel")
      .field<&Gem::EsVersionMovil>("EsVersionMovil")
      .field<&Gem::ControlesMoviles>("ControlesMoviles")
      .field<&Gem::AdManagerNiveles>("AdManagerNiveles")
      .field<&Gem::EsElNivel1>("EsElNivel1")
      .op<&Gem::ContinuarNivel>("ContinuarNivel");
}

void Gem::on_create() {
  if (Object* holder = world().find("GameManager")) gameManager = holder->get<GameManager>();
  sprite_ = object().get<Sprite>();
  area_ = own_trigger_area(object());
  animator_ = object().get<Animator>();
}

void Gem::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::Player) return;
  if (animator_) animator_->set_bool(kTomarG, true);
  world().instantiate(TomarRubySound);
  // With the trigger off, a second touch cannot start the sequence again.
  if (area_) area_->set_enabled(false);
  start_routine(TomarLaGema(), kTomarLaGema);
}

Routine Gem::TomarLaGema() {
  co_await wait(1.0);
  set_active(Explotion2, true);
  // Only the sprite is hidden. The object itself stays active because this routine still has to
  // run on it.
  if (sprite_) sprite_->visible = false;

  co_await wait(2.0);
  if (!EsElNivel1) gf::send(AdManagerNiveles.get(), msg::ShowInterstitial);

  co_await wait(0.1);
  // Sent about 3.1 s after the touch (1.0 + 2.0 + 0.1), not at the touch itself.
  gf::send(Players.get(), msg::PlayerFreezeGeneral);
  world().instantiate(AudioCompletarNivel);
  set_active(NivelCompletoMenu, true);
  set_active(GridNivelCompleto, true);
  set_active(HUDMenu, false);
  if (EsVersionMovil) set_active(ControlesMoviles, false);
}

void Gem::ContinuarNivel() {
  if (continued_) return;
  if (GameManager* gm = gameManager.get()) {
    // Set only once a game manager is found, so a press without one does not use up the single
    // allowed call.
    continued_ = true;
    gm->DesbloquearNivel();
  }
}

}  // namespace gf::game
