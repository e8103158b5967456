/*
 * The player's first contact with the trigger enables the animator, plays the sound and starts a
 * routine that shows the gem one second later. The three parts are looked up once at creation, and
 * one the object lacks is skipped.
 */
#include "economy/EfectoRojoScript.hpp"

#include "economy/TriggerArea.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kAparecerGema{"AparecerGema"};
constexpr double kAntesDeLaGema = 1.0;
}  // namespace

void EfectoRojoScript::describe(TypeBuilder<EfectoRojoScript>& t) {
  t.field<&EfectoRojoScript::Ruby>("Ruby").routine<&EfectoRojoScript::AparecerGema>(kAparecerGema);
}

void EfectoRojoScript::on_create() {
  animator_ = object().get<Animator>();
  sound_ = object().get<SoundSource>();
  area_ = own_trigger_area(object());
}

void EfectoRojoScript::on_trigger_stay(Shape& other) {
  if (fired_ || other.tag() != tag::Player) return;
  // Contact can be reported again while the player stays inside; this lets only the first report
  // through.
  fired_ = true;
  log_line("Inicar efecto rojo y aparicion del ruby");
  if (animator_) animator_->set_enabled(true);
  if (area_) area_->set_enabled(false);
  if (sound_) sound_->play();
  start_routine(AparecerGema(), kAparecerGema);
}

Routine EfectoRojoScript::AparecerGema() {
  co_await wait(kAntesDeLaGema);
  set_active(Ruby, true);
}

}  // namespace gf::game
