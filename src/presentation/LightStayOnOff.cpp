/*
 * Drives one light, and optionally this object's own animator, from the player's stay and leave
 * reports through a single switch.
 */
#include "presentation/LightStayOnOff.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void LightStayOnOff::describe(TypeBuilder<LightStayOnOff>& t) {
  t.field<&LightStayOnOff::Luz>("Luz").field<&LightStayOnOff::TieneAnimator>("TieneAnimator");
}

void LightStayOnOff::on_create() {
  animator_ = object().get<Animator>();
}

void LightStayOnOff::on_trigger_stay(Shape& other) {
  // Acting on each stay also recovers from a partial exit: if one of two player shapes leaves, the
  // light goes out until the other's next stay report.
  if (other.tag() == tag::Player) lit(true);
}

void LightStayOnOff::on_trigger_leave(Shape& other) {
  if (other.tag() == tag::Player) lit(false);
}

void LightStayOnOff::lit(bool on) {
  set_active(Luz, on);
  if (TieneAnimator && animator_) animator_->set_enabled(on);
}

}  // namespace gf::game
