// One line per component type of this folder that scenes can name; lines kept sorted.
#include "engine/core/object.hpp"  // find_component, used by reference fields
#include "engine/core/registry.hpp"
#include "game/game_types.hpp"
#include "player/FaroPuntoDeControl.hpp"
#include "player/FreezeInAni.hpp"
#include "player/PlayerAttack.hpp"
#include "player/PlayerController.hpp"
#include "player/PlayerHealth.hpp"

namespace gf::game {

void register_player_types(Registry& r) {
  r.add<FaroPuntoDeControl>("FaroPuntoDeControl");
  r.add<FreezeInAni>("FreezeInAni");
  r.add<PlayerAttack>("PlayerAttack");
  r.add<PlayerController>("PlayerController");
  r.add<PlayerHealth>("PlayerHealth");
}

}  // namespace gf::game
