// One line per component type of this folder that scenes can name; lines kept sorted.
#include "economy/AdManagerNiveles.hpp"
#include "economy/AddCoins.hpp"
#include "economy/AdsManager.hpp"
#include "economy/CollectibleItem.hpp"
#include "economy/Gem.hpp"
#include "economy/GeneraMoneda.hpp"
#include "economy/RecompensaCanvasSwitchScript.hpp"
#include "economy/SonidoMonedasDeRecompensa.hpp"
#include "economy/TiempoParaPantallaCargandoAnuncio.hpp"
#include "engine/core/object.hpp"  // find_component, used by reference fields
#include "engine/core/registry.hpp"
#include "game/game_types.hpp"

namespace gf::game {

void register_economy_types(Registry& r) {
  r.add<AdManagerNiveles>("AdManagerNiveles");
  r.add<AddCoins>("AddCoins");
  r.add<AdsManager>("AdsManager");
  r.add<CollectibleItem>("CollectibleItem");
  r.add<Gem>("Gem");
  r.add<GeneraMoneda>("GeneraMoneda");
  r.add<RecompensaCanvasSwitchScript>("RecompensaCanvasSwitchScript");
  r.add<SonidoMonedasDeRecompensa>("SonidoMonedasDeRecompensa");
  r.add<TiempoParaPantallaCargandoAnuncio>("TiempoParaPantallaCargandoAnuncio");
}

}  // namespace gf::game
