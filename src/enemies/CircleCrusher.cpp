/*
 * Switches the referenced object off on the player's touch and leaves it to a routine to switch it
 * back on after a fixed wait.
 */
#include "enemies/CircleCrusher.hpp"

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kReactivaCircle{"ReactivaCircle"};
constexpr double kFuera = 1;
}  // namespace

void CircleCrusher::describe(TypeBuilder<CircleCrusher>& t) {
  t.field<&CircleCrusher::circle>("circle").routine<&CircleCrusher::ReactivaCircle>(
      kReactivaCircle);
}

void CircleCrusher::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::Player) return;
  set_active(circle, false);
  start_routine(kReactivaCircle);
}

Routine CircleCrusher::ReactivaCircle() {
  // After touches at 0 s and 0.6 s the circle is back at 1 s.
  co_await wait(kFuera);
  set_active(circle, true);
}

}  // namespace gf::game
