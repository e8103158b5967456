// One line per component type of this folder that scenes can name; lines kept sorted.
#include "engine/core/object.hpp"  // find_component, used by reference fields
#include "engine/core/registry.hpp"
#include "flow/CargarYGuardar.hpp"
#include "flow/GameController.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelSelector.hpp"
#include "flow/SceneFader.hpp"
#include "game/game_types.hpp"

namespace gf::game {

void register_flow_types(Registry& r) {
  r.add<CargarYGuardar>("CargarYGuardar");
  r.add<GameController>("GameController");
  r.add<GameManager>("GameManager");
  r.add<LevelSelector>("LevelSelector");
  r.add<SceneFader>("SceneFader");
}

}  // namespace gf::game
