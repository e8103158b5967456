// One line per component type of this folder that scenes can name; lines kept sorted.
#include "engine/core/object.hpp"  // find_component, used by reference fields
#include "engine/core/registry.hpp"
#include "flow/AcivarCanvasDeLaUltimaUbicacionEnElMenu.hpp"
#include "flow/BotonPausaIniciador.hpp"
#include "flow/BotonSilenciarJuegoScript.hpp"
#include "flow/CambiadorDecanvasLocalizaciones.hpp"
#include "flow/CambiarBotonesTeclasGuiaScript.hpp"
#include "flow/CambioDeMiniatura.hpp"
#include "flow/CargarYGuardar.hpp"
#include "flow/GameController.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelSelector.hpp"
#include "flow/LinksPoliticasPrivacidad.hpp"
#include "flow/PausaScript.hpp"
#include "flow/QuitGame.hpp"
#include "flow/SceneFader.hpp"
#include "flow/SilenciaPantallaCarga.hpp"
#include "flow/TestingKeys.hpp"
#include "game/game_types.hpp"

namespace gf::game {

// Ties each class to the name scenes use for it. Class and string are separate: renaming one
// leaves the other as it was, and a changed string no longer matches scenes that hold the old
// name. A new component needs its header included above and a line here.
void register_flow_types(Registry& r) {
  r.add<AcivarCanvasDeLaUltimaUbicacionEnElMenu>("AcivarCanvasDeLaUltimaUbicacionEnElMenu");
  r.add<BotonPausaIniciador>("BotonPausaIniciador");
  r.add<BotonSilenciarJuegoScript>("BotonSilenciarJuegoScript");
  // Sorting goes letter by letter: Cambiad comes before Cambiar because d precedes r, and both
  // come before Cambio because a precedes o. Keeping to it makes a missing or doubled line easy to
  // spot.
  r.add<CambiadorDecanvasLocalizaciones>("CambiadorDecanvasLocalizaciones");
  r.add<CambiarBotonesTeclasGuiaScript>("CambiarBotonesTeclasGuiaScript");
  r.add<CambioDeMiniatura>("CambioDeMiniatura");
  r.add<CargarYGuardar>("CargarYGuardar");
  r.add<GameController>("GameController");
  r.add<GameManager>("GameManager");
  r.add<LevelSelector>("LevelSelector");
  r.add<LinksPoliticasPrivacidad>("LinksPoliticasPrivacidad");
  r.add<PausaScript>("PausaScript");
  r.add<QuitGame>("QuitGame");
  r.add<SceneFader>("SceneFader");
  r.add<SilenciaPantallaCarga>("SilenciaPantallaCarga");
  r.add<TestingKeys>("TestingKeys");
}

}  // namespace gf::game
