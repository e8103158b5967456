/*
 * Mirrors the player's presence in the trigger area into the PreparaAttack flag of an animator
 * found among the object's parents.
 */
#include "enemies/PreparadorCrusherScript.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kPreparaAttack{"PreparaAttack"};
}

void PreparadorCrusherScript::on_first_frame() {
  _animator = object().get_in_parents<Animator>();
}

void PreparadorCrusherScript::on_trigger_stay(Shape& other) {
  if (other.tag() != tag::Player) return;
  log_line("Se prepara para inciar");
  // Runs on each contact report, but writing the same true again changes nothing. Without an
  // animator only the log line remains.
  if (_animator) _animator->set_bool(kPreparaAttack, true);
}

void PreparadorCrusherScript::on_trigger_leave(Shape&) {
  log_line("El jugador se alejo del crusher");
  if (_animator) _animator->set_bool(kPreparaAttack, false);
}

}  // namespace gf::game
