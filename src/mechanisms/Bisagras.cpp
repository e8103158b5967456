/*
 * Turns the ActivarBisagras message into the "Hide" trigger of the object's own animator, looked
 * up once at creation; without an animator the message does nothing.
 */
#include "mechanisms/Bisagras.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "flow/Messages.hpp"

namespace gf::game {
namespace {
constexpr Name kHide{"Hide"};
}

void Bisagras::describe(TypeBuilder<Bisagras>& t) {
  t.op<&Bisagras::ActivarBisagras>(msg::ActivarBisagras);
}

void Bisagras::on_create() {
  animator_ = object().get<Animator>();
}

void Bisagras::ActivarBisagras() {
  if (animator_) animator_->set_trigger(kHide);
}

}  // namespace gf::game
