// One line per component type of this folder that scenes can name; lines kept sorted.
#include "economy/AddCoins.hpp"
#include "economy/CollectibleItem.hpp"
#include "economy/Gem.hpp"
#include "economy/GeneraMoneda.hpp"
#include "engine/core/object.hpp"  // find_component, used by reference fields
#include "engine/core/registry.hpp"
#include "game/game_types.hpp"

namespace gf::game {

void register_economy_types(Registry& r) {
  r.add<AddCoins>("AddCoins");
  r.add<CollectibleItem>("CollectibleItem");
  r.add<Gem>("Gem");
  r.add<GeneraMoneda>("GeneraMoneda");
}

}  // namespace gf::game
