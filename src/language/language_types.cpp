// One line per component type of this folder that scenes can name; lines kept sorted.
#include "game/game_types.hpp"

namespace gf::game {

void register_language_types(Registry&) {}

}  // namespace gf::game
