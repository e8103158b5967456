// One line per component type of this folder that scenes can name; lines kept sorted.
#include "enemies/DanoPorObjeto.hpp"
#include "enemies/Disable.hpp"
#include "engine/core/object.hpp"  // find_component, used by reference fields
#include "engine/core/registry.hpp"
#include "game/game_types.hpp"

namespace gf::game {

void register_enemies_types(Registry& r) {
  r.add<DanoPorObjeto>("DanoPorObjeto");
  r.add<Disable>("Disable");
}

}  // namespace gf::game
