// What the moving platforms share: end markers placed as their children in the level, and the
// straight step toward one of them.
#pragma once

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace gf::game {

// A marker set as a child of its platform stays where the level put it instead of riding along.
inline void detach_marker(const RefBase& marker) {
  if (Object* m = marker.object()) m->set_parent(nullptr, true);
}

// Moves `mover` toward the marker by at most `step`, landing on it exactly; no marker, no move.
inline void move_toward(Object& mover, const RefBase& marker, float step) {
  if (const Object* m = marker.object())
    mover.set_position(move_towards(mover.position(), m->position(), step));
}

}  // namespace gf::game
