/*
 * On its message, plays the rise with sound and optional light at once, then leaves a routine to
 * sink the point again and switch the light off.
 */
#include "mechanisms/TargetScript.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/object.hpp"
#include "flow/Messages.hpp"

namespace gf::game {
namespace {
constexpr Name kEmerge{"Emerge"};
constexpr Name kDesaparece{"Desaparece"};
constexpr Name kRea{"Rea"};
constexpr double kShown = 2.5;
constexpr double kSinking = 0.5;
}  // namespace

void TargetScript::describe(TypeBuilder<TargetScript>& t) {
  t.field<&TargetScript::TieneLuz>("TieneLuz")
      .field<&TargetScript::Luz>("Luz")
      .op<&TargetScript::TargetAparece>(msg::TargetAparece);
}

void TargetScript::on_create() {
  animator_ = object().get<Animator>();
  sound_ = object().get<SoundSource>();
}

void TargetScript::TargetAparece() {
  if (animator_) animator_->set_trigger(kEmerge);
  if (sound_) sound_->play();
  if (TieneLuz) set_active(Luz, true);
  start_routine(Secuencia());
}

Routine TargetScript::Secuencia() {
  // Counted from the message, "Desaparece" is triggered at 2.5 s, and "Rea" at 3 s together with
  // the light going out, so the light lasts through the sinking.
  co_await wait(kShown);
  if (animator_) animator_->set_trigger(kDesaparece);
  co_await wait(kSinking);
  if (animator_) animator_->set_trigger(kRea);
  if (TieneLuz) set_active(Luz, false);
}

}  // namespace gf::game
