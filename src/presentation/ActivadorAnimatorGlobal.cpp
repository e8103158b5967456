/*
 * Turns the player's entry into light messages in one shared handler, while each member type
 * registers its own scene fields and its table row decides whether the key's light is told.
 */
#include "presentation/ActivadorAnimatorGlobal.hpp"

#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void DarkZone::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::Player) return;
  // Switched on before the sends, so the light's object has been activated by the time its own
  // message goes out.
  set_active(LuzDelPlayer, true);
  gf::send(GlobalLight.get(), msg::ActivaElAnimator);
  gf::send(LuzDelPlayer.get(), msg::ActivaElAnimator);
  if (member_.key_light) gf::send(LuzDeLLave.get(), msg::ActivaElAnimator);
}

void ActivadorAnimatorGlobal::describe(TypeBuilder<ActivadorAnimatorGlobal>& t) {
  describe_common(t);
  t.field<&ActivadorAnimatorGlobal::LuzDeLLave>("LuzDeLLave");
}

void ActivadorAnimatorGlobalM1N5::describe(TypeBuilder<ActivadorAnimatorGlobalM1N5>& t) {
  describe_common(t);
}

}  // namespace gf::game
