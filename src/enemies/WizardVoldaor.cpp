/*
 * Runs the wizard from hovering to removal. The first frame switches its waypoint follower off,
 * and contact with the player switches it on and starts a chain of two routines. The first ends by
 * starting the second, which removes the object.
 */
#include "enemies/WizardVoldaor.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"
#include "mechanisms/Waypoint.hpp"

namespace gf::game {
namespace {
constexpr Name kFly{"Fly"};
constexpr Name kDeath{"Death"};
constexpr Name kTiempoParaMorir{"TiempoParaMorir"};
constexpr Name kTiempoParaMorir2{"TiempoParaMorir2"};
}  // namespace

void WizardVoldaor::describe(TypeBuilder<WizardVoldaor>& t) {
  t.routine<&WizardVoldaor::TiempoParaMorir>(kTiempoParaMorir)
      .routine<&WizardVoldaor::TiempoParaMorir2>(kTiempoParaMorir2);
}

void WizardVoldaor::on_create() {
  _animator = object().get<Animator>();
  waypoint_ = object().get<Waypoint>();
}

void WizardVoldaor::on_first_frame() {
  if (waypoint_) waypoint_->set_enabled(false);
}

void WizardVoldaor::on_trigger_stay(Shape& other) {
  if (other.tag() != tag::Player) return;
  log_line("Wizard salio a volar por cercania con el jugador");
  // Stands before the dying_ test, so each contact sets flight again, while the countdown starts
  // once.
  if (waypoint_) waypoint_->set_enabled(true);
  if (_animator) _animator->set_bool(kFly, true);
  if (dying_) return;
  dying_ = true;
  start_routine(kTiempoParaMorir);
}

Routine WizardVoldaor::TiempoParaMorir() {
  co_await wait(kFlightSeconds);
  if (_animator) _animator->set_bool(kDeath, true);
  start_routine(kTiempoParaMorir2);
}

Routine WizardVoldaor::TiempoParaMorir2() {
  co_await wait(kDeathSeconds);
  // Reached 8 + 1.2 = 9.2 s after the first contact, which leaves the death animation 1.2 s to be
  // seen.
  world().remove(object());
}

}  // namespace gf::game
