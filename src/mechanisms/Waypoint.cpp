/*
 * Asks current() each frame for a live target, steps the object toward it by moveSpeed times the
 * frame time, and advances waypointIndex on arrival. The first frame places the object straight on
 * its starting waypoint, so travel begins from there.
 */
#include "mechanisms/Waypoint.hpp"

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace gf::game {

void Waypoint::describe(TypeBuilder<Waypoint>& t) {
  t.field<&Waypoint::waypoints>("waypoints")
      .field<&Waypoint::moveSpeed>("moveSpeed")
      .field<&Waypoint::waypointIndex>("waypointIndex");
}

Object* Waypoint::current() {
  const int n = int(waypoints.size());
  if (n == 0) return nullptr;
  // The remainder keeps the sign of the index, hence the second step: with n = 4, 9 becomes 1,
  // while -1 stays -1 and then becomes 3.
  waypointIndex %= n;
  if (waypointIndex < 0) waypointIndex += n;
  // One lap at most, so a list without a live entry ends in null instead of looping forever.
  for (int tried = 0; tried < n; ++tried) {
    if (Object* w = waypoints[std::size_t(waypointIndex)].get()) return w;
    waypointIndex = (waypointIndex + 1) % n;
  }
  return nullptr;
}

void Waypoint::on_first_frame() {
  if (Object* w = current()) object().set_position(w->position());
}

void Waypoint::on_frame() {
  Object* w = current();
  if (!w) return;
  const Vec2 target = w->position();
  object().set_position(
      move_towards(object().position(), target, moveSpeed * float(world().delta_time())));
  if (object().position() == target) {
    ++waypointIndex;
    if (waypointIndex == int(waypoints.size())) waypointIndex = 0;
  }
}

}  // namespace gf::game
