/*
 * Turns the player's entry into one crusher cycle: it wakes the patrol found among its parents,
 * sends the start message upward, then disarms its own capsule.
 */
#include "enemies/ActivadorCrusherScript.hpp"

#include "enemies/CrusherPatrol.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void ActivadorCrusherScript::on_first_frame() {
  _crusherPatrol = object().get_in_parents<CrusherPatrol>();
  capsule_ = object().get<CapsuleShape>();
}

void ActivadorCrusherScript::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::Player) return;
  // Two shapes of the player entering in one step are one start.
  if (capsule_ && !capsule_->enabled()) return;
  // The finished cycle left the patrol switched off, and StartCrusher does not switch it back on.
  if (_crusherPatrol) _crusherPatrol->set_enabled(true);
  send_upward(msg::StartCrusher);
  if (capsule_) capsule_->set_enabled(false);
  log_line("Crusher Arrasa");
}

}  // namespace gf::game
