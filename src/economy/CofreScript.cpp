/*
 * Turns the touch of a key into a timed opening. Creation hides the contents and the burst; the
 * first key shuts the trigger area, is told to burst, and starts the routine that plays the lid
 * and then swaps the closed box for the contents.
 */
#include "economy/CofreScript.hpp"

#include "economy/TriggerArea.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kAbrirCofre{"AbrirCofre"};
constexpr Name kContenido{"Contenido"};
constexpr double kAntesDeAbrir = 2.5;  // the key's own burst plays first
constexpr double kAbriendo = 0.7;      // the lid's opening
}  // namespace

void CofreScript::describe(TypeBuilder<CofreScript>& t) {
  t.field<&CofreScript::Explosion>("Explosion")
      .field<&CofreScript::ContenidoCofre>("ContenidoCofre")
      .field<&CofreScript::BoxCofre>("BoxCofre")
      .field<&CofreScript::TieneLuz>("TieneLuz")
      .field<&CofreScript::Luz>("Luz")
      .routine<&CofreScript::Contenido>(kContenido);
}

void CofreScript::on_create() {
  animator_ = object().get<Animator>();
  sprite_ = object().get<Sprite>();
  area_ = own_trigger_area(object());
  sound_ = object().get<SoundSource>();
  set_active(Explosion, false);
  set_active(ContenidoCofre, false);
}

void CofreScript::on_trigger_enter(Shape& other) {
  // The player alone opens nothing: only a chest key does.
  if (other.tag() != tag::KeyCofres) return;
  // Shut before the routine starts, so another key, or a second shape of this one, cannot open the
  // chest twice.
  if (area_) area_->set_enabled(false);
  gf::send(&other.object(), msg::ActivaExplo);
  start_routine(Contenido(), kContenido);
}

// Counted from the key's touch, the lid and sound start at 2.5 s and the contents appear at about
// 3.2 s.
Routine CofreScript::Contenido() {
  co_await wait(kAntesDeAbrir);
  if (animator_) animator_->set_bool(kAbrirCofre, true);
  if (sound_) sound_->play();

  co_await wait(kAbriendo);
  set_active(Explosion, true);
  set_active(BoxCofre, false);
  set_active(ContenidoCofre, true);
  // Only the picture is hidden; the chest's object itself stays in the world.
  if (sprite_) sprite_->visible = false;
  if (TieneLuz && Luz) world().remove(*Luz);
}

}  // namespace gf::game
