/*
 * Deactivates the entering shape's own object, not its parent, and never switches it back on.
 */
#include "enemies/Disable.hpp"

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/shape.hpp"

namespace gf::game {

void Disable::on_trigger_enter(Shape& other) {
  other.object().set_active(false);
}

}  // namespace gf::game
