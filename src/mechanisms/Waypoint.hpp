// A follower of a loop of waypoints: platforms, bats and the wizard travel from point to point
// in order at a steady speed, round and round.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

// May start disabled and be enabled by a lever, a bat or the wizard waking up. Waypoints are
// compared in the plane. An entry the scene left unset (or whose object is gone) is skipped, and
// an index outside the list wraps round it, so a broken list never stops or crashes the loop.
class Waypoint : public Component {
 public:
  std::vector<ObjectRef> waypoints;
  float moveSpeed = 2.0f;
  int waypointIndex = 0;

  static void describe(TypeBuilder<Waypoint>& t);
  void on_first_frame() override;
  void on_frame() override;

  // The waypoint now headed for, after wrapping and skipping; null when none is set.
  Object* current();
};

}  // namespace gf::game
