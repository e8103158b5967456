// One line per component type of this folder that scenes can name; lines kept sorted.
#include "engine/core/object.hpp"  // find_component, used by reference fields
#include "engine/core/registry.hpp"
#include "game/game_types.hpp"
#include "mechanisms/Waypoint.hpp"

namespace gf::game {

void register_mechanisms_types(Registry& r) {
  r.add<Waypoint>("Waypoint");
}

}  // namespace gf::game
