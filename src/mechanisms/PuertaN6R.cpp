/*
 * Turns two messages into one animator bool, "Sube": one sets it, the other clears it.
 */
#include "mechanisms/PuertaN6R.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "flow/Messages.hpp"

namespace gf::game {
namespace {
constexpr Name kSube{"Sube"};
}  // namespace

void PuertaN6R::describe(TypeBuilder<PuertaN6R>& t) {
  t.op<&PuertaN6R::ActivaSecu>(msg::ActivaSecu)
      .op<&PuertaN6R::ActivaSecuVuelve>(msg::ActivaSecuVuelve);
}

void PuertaN6R::on_create() {
  animator_ = object().get<Animator>();
}

void PuertaN6R::ActivaSecu() {
  // Unlike a trigger, the bool keeps its value, so the gate stays as told until the opposite
  // message.
  if (animator_) animator_->set_bool(kSube, true);
}

void PuertaN6R::ActivaSecuVuelve() {
  if (animator_) animator_->set_bool(kSube, false);
}

}  // namespace gf::game
