/*
 * Runs the seven folder registrations once per process; the guard does not look at which registry
 * a later call passes.
 */
#include "game/game_types.hpp"

namespace gf::game {

void register_types(Registry& r) {
  static bool registered = false;
  if (registered) return;
  registered = true;
  register_economy_types(r);
  register_enemies_types(r);
  register_flow_types(r);
  register_language_types(r);
  register_mechanisms_types(r);
  register_player_types(r);
  register_presentation_types(r);
}

}  // namespace gf::game
