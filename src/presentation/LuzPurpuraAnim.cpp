/*
 * Links a named message to the "Sube" trigger of the animator found on the same object at
 * creation; with no animator there, the message does nothing.
 */
#include "presentation/LuzPurpuraAnim.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "flow/Messages.hpp"

namespace gf::game {
namespace {
constexpr Name kSube{"Sube"};
}

void LuzPurpuraAnim::describe(TypeBuilder<LuzPurpuraAnim>& t) {
  t.op<&LuzPurpuraAnim::AnimatorSubeySubePlataforma>(msg::AnimatorSubeySubePlataforma);
}

void LuzPurpuraAnim::on_create() {
  animator_ = object().get<Animator>();
}

void LuzPurpuraAnim::AnimatorSubeySubePlataforma() {
  if (animator_) animator_->set_trigger(kSube);
}

}  // namespace gf::game
