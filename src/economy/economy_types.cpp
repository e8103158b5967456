// One line per component type of this folder that scenes can name; lines kept sorted.
#include "economy/ActDesaBoxs.hpp"
#include "economy/AdManagerNiveles.hpp"
#include "economy/AddCoins.hpp"
#include "economy/AdsManager.hpp"
#include "economy/BotonRevivr.hpp"
#include "economy/CofreScript.hpp"
#include "economy/CollectibleItem.hpp"
#include "economy/DesactivarTextosWaitHudVendedor.hpp"
#include "economy/DificultadDinamicaHijo.hpp"
#include "economy/DificultadDinamicaPadre.hpp"
#include "economy/DificultadDinamicaScript.hpp"
#include "economy/EfectoRojoScript.hpp"
#include "economy/Gem.hpp"
#include "economy/GeneraMoneda.hpp"
#include "economy/RecompensaCanvasSwitchScript.hpp"
#include "economy/SonidoMonedasDeRecompensa.hpp"
#include "economy/StarsScript.hpp"
#include "economy/TiempoParaPantallaCargandoAnuncio.hpp"
#include "economy/VendedorActivaroDeCanvasDialogos.hpp"
#include "engine/core/object.hpp"  // find_component, used by reference fields
#include "engine/core/registry.hpp"
#include "game/game_types.hpp"

namespace gf::game {

// Ties each component type to the string that scenes use for it, one add call per type on the
// caller's registry. The string is the link to scene data: a C++ type can be renamed as long as
// its string stays, but a changed string no longer matches scenes holding the old one. The sort
// key is the C++ type, capitals before lower-case letters, so AdManagerNiveles precedes AddCoins.
void register_economy_types(Registry& r) {
  r.add<ActDesaBoxs>("ActDesaBoxs");
  r.add<AdManagerNiveles>("AdManagerNiveles");
  r.add<AddCoins>("AddCoins");
  r.add<AdsManager>("AdsManager");
  r.add<BotonRevivr>("BotonRevivr");
  r.add<CofreScript>("CofreScript");
  r.add<CollectibleItem>("CollectibleItem");
  r.add<DesactivarTextosWaitHudVendedor>("DesactivarTextosWaitHudVendedor");
  r.add<DificultadDinamicaHijo>("DificultadDinamicaHijo");
  r.add<DificultadDinamicaPadre>("DificultadDinamicaPadre");
  r.add<DificultadDinamicaScript>("DificultadDinamicaScript");
  r.add<EfectoRojoScript>("EfectoRojoScript");
  r.add<Gem>("Gem");
  r.add<GeneraMoneda>("GeneraMoneda");
  r.add<RecompensaCanvasSwitchScript>("RecompensaCanvasSwitchScript");
  r.add<SonidoMonedasDeRecompensa>("SonidoMonedasDeRecompensa");
  r.add<StarsScript>("StarsScript");
  r.add<TiempoParaPantallaCargandoAnuncio>("TiempoParaPantallaCargandoAnuncio");
  // Four scene names share the template Vendedor and differ only in its constant. Each
  // instantiation is a separate type, so each needs its own line. The string leaves the template
  // out, which is why "ActivarRectTransform" stands here and not among the A's.
  r.add<Vendedor<kActivarRectTransform>>("ActivarRectTransform");
  r.add<Vendedor<kFlip>>("Flip");
  r.add<Vendedor<kVendedorActivaroDeCanvasDialogos>>("VendedorActivaroDeCanvasDialogos");
  r.add<Vendedor<kVendedorActivaroDeCanvasDialogosFlip>>("VendedorActivaroDeCanvasDialogosFlip");
}

}  // namespace gf::game
