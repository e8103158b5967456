// One line per component type of this folder that scenes can name; lines kept sorted.
#include "engine/core/object.hpp"  // find_component, used by reference fields
#include "engine/core/registry.hpp"
#include "game/game_types.hpp"
#include "mechanisms/AgregadosDeLaLLave.hpp"
#include "mechanisms/CuboDeCompania.hpp"
#include "mechanisms/DondeEstaLLave.hpp"
#include "mechanisms/DoorScript.hpp"
#include "mechanisms/GuiaCuboDesaparece.hpp"
#include "mechanisms/HUDSoltarObjetoScript.hpp"
#include "mechanisms/KeysScript.hpp"
#include "mechanisms/PlataformaActivadoraDePuertaScript.hpp"
#include "mechanisms/PuertaN6R.hpp"
#include "mechanisms/PuertaSeElevaScript.hpp"
#include "mechanisms/TeleportScript.hpp"
#include "mechanisms/Waypoint.hpp"

namespace gf::game {

void register_mechanisms_types(Registry& r) {
  r.add<AgregadosDeLaLLave>("AgregadosDeLaLLave");
  r.add<CuboDeCompania>("CuboDeCompania");
  r.add<DondeEstaLLave>("DondeEstaLLave");
  r.add<DoorScript>("DoorScript");
  r.add<GuiaCuboDesaparece>("GuiaCuboDesaparece");
  r.add<HUDSoltarObjetoScript>("HUDSoltarObjetoScript");
  r.add<KeysScript>("KeysScript");
  r.add<PlataformaActivadoraDePuertaScript>("PlataformaActivadoraDePuertaScript");
  r.add<PuertaN6R>("PuertaN6R");
  r.add<PuertaSeElevaScript>("PuertaSeElevaScript");
  r.add<TeleportScript>("TeleportScript");
  r.add<Waypoint>("Waypoint");
}

}  // namespace gf::game
