/*
 * Answers one message by firing the animator's "Dark" trigger and, if the scene field asks for it,
 * starts a routine that disables the animator after a wait.
 */
#include "presentation/GlobalLightUpScript.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "flow/Messages.hpp"

namespace gf::game {
namespace {
constexpr Name kDark{"Dark"};
constexpr double kDetenerSeconds = 4;
}  // namespace

void GlobalLightUpScript::describe(TypeBuilder<GlobalLightUpScript>& t) {
  t.field<&GlobalLightUpScript::DesactivarLuegoDeCaerNivel5>("DesactivarLuegoDeCaerNivel5")
      .op<&GlobalLightUpScript::ActivaElAnimator>(msg::ActivaElAnimator);
}

void GlobalLightUpScript::on_create() {
  animator_ = object().get<Animator>();
}

void GlobalLightUpScript::ActivaElAnimator() {
  if (animator_) animator_->set_trigger(kDark);
  if (DesactivarLuegoDeCaerNivel5) start_routine(Detener());
}

Routine GlobalLightUpScript::Detener() {
  co_await wait(kDetenerSeconds);
  // Only the animator is disabled, not the object. Nothing here enables it again, so a later
  // message still sets the trigger but finds the animator stopped.
  if (animator_) animator_->set_enabled(false);
}

}  // namespace gf::game
