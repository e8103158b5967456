// One line per component type of this folder that scenes can name; lines kept sorted.
#include "engine/core/object.hpp"  // find_component, used by reference fields
#include "engine/core/registry.hpp"
#include "game/game_types.hpp"
#include "mechanisms/ActivarLaPlataforma.hpp"
#include "mechanisms/ActivarObjetoScript.hpp"
#include "mechanisms/Bisagras.hpp"
#include "mechanisms/CambaidorDeThemaTrigger.hpp"
#include "mechanisms/CambiadorDeThema.hpp"
#include "mechanisms/CambiarRb.hpp"
#include "mechanisms/DesactivarObjetoScript.hpp"
#include "mechanisms/DrawSceneLine.hpp"
#include "mechanisms/InstantiateTemplate.hpp"
#include "mechanisms/NubeMove.hpp"
#include "mechanisms/PalancaActivaMovimientoPlataforma.hpp"
#include "mechanisms/Palancas.hpp"
#include "mechanisms/Pendulo.hpp"
#include "mechanisms/Plataforma1.hpp"
#include "mechanisms/PlataformaAutomaticaScript.hpp"
#include "mechanisms/PlataformaMovediza.hpp"
#include "mechanisms/PlataformaRN6.hpp"
#include "mechanisms/ResetPositionObject.hpp"
#include "mechanisms/RestablecerPlataformaPorScript.hpp"
#include "mechanisms/RestablecerPlataformasScript.hpp"
#include "mechanisms/StayObjetoActivadorScript.hpp"
#include "mechanisms/TargetScript.hpp"
#include "mechanisms/TrampolinScript.hpp"
#include "mechanisms/Waypoint.hpp"

namespace gf::game {

// Ties each C++ type to the text name by which a scene asks for it. The strings repeat the class
// names letter for letter, unusual spellings such as CambaidorDeThemaTrigger included, and it is
// the string that scenes depend on: a class can be renamed freely as long as its string stays. A
// new component needs its header among the includes above as well as a line here, because add is
// instantiated with the type itself.
void register_mechanisms_types(Registry& r) {
  r.add<ActivarLaPlataforma>("ActivarLaPlataforma");
  r.add<ActivarObjetoScript>("ActivarObjetoScript");
  r.add<Bisagras>("Bisagras");
  r.add<CambaidorDeThemaTrigger>("CambaidorDeThemaTrigger");
  r.add<CambiadorDeThema>("CambiadorDeThema");
  r.add<CambiarRb>("CambiarRb");
  // No include above carries this type's name, so its declaration comes in through one of the
  // other headers. The same goes for several Palanca types and for PuertaSubePalancaN7R further
  // down.
  r.add<CambioDeBloque>("CambioDeBloque");
  r.add<DesactivarObjetoScript>("DesactivarObjetoScript");
  r.add<DrawSceneLine>("DrawSceneLine");
  r.add<InstantiateTemplate>("InstantiateTemplate");
  r.add<NubeMove>("NubeMove");
  r.add<Palanca>("Palanca");
  r.add<PalancaActivaMovimientoPlataforma>("PalancaActivaMovimientoPlataforma");
  r.add<PalancaBisagras>("PalancaBisagras");
  r.add<PalancaMovedizaM2N14>("PalancaMovedizaM2N14");
  r.add<PalancaParaPuertaN6R>("PalancaParaPuertaN6R");
  r.add<PalancaParaPuertaVuelveN6R>("PalancaParaPuertaVuelveN6R");
  // The order goes by character code, so capitals come before small letters: PalancaPinchoCam
  // precedes PalancaPinchos because C sorts before s.
  r.add<PalancaPinchoCamM2N7>("PalancaPinchoCamM2N7");
  r.add<PalancaPinchosScript>("PalancaPinchosScript");
  r.add<PalancaRN4>("PalancaRN4");
  r.add<PalancaScript>("PalancaScript");
  r.add<PalancaScriptM1N4>("PalancaScriptM1N4");
  r.add<Pendulo>("Pendulo");
  // Digits sort before letters, which puts Plataforma1 ahead of PlataformaAutomaticaScript.
  r.add<Plataforma1>("Plataforma1");
  r.add<PlataformaAutomaticaScript>("PlataformaAutomaticaScript");
  r.add<PlataformaMovediza>("PlataformaMovediza");
  r.add<PlataformaRN6>("PlataformaRN6");
  r.add<PuertaSubePalancaN7R>("PuertaSubePalancaN7R");
  r.add<ResetPositionObject>("ResetPositionObject");
  r.add<RestablecerPlataformaPorScript>("RestablecerPlataformaPorScript");
  r.add<RestablecerPlataformasScript>("RestablecerPlataformasScript");
  r.add<StayObjetoActivadorScript>("StayObjetoActivadorScript");
  r.add<TargetScript>("TargetScript");
  r.add<TrampolinScript>("TrampolinScript");
  r.add<Waypoint>("Waypoint");
}

}  // namespace gf::game
