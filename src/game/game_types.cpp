// One line per component type that scenes can name.
#include "game/game_types.hpp"

#include "demo/DemoComponents.hpp"
#include "engine/core/registry.hpp"
#include "flow/CargarYGuardar.hpp"
#include "flow/GameController.hpp"
#include "flow/GameManager.hpp"

namespace gf::game {

void register_types(Registry& r) {
  if (r.find("DemoSpawner")) return;
  r.add<demo::DemoSpawner>("DemoSpawner");
  r.add<demo::DemoCountdown>("DemoCountdown");
  r.add<demo::DemoReceiver>("DemoReceiver");
  r.add<demo::DemoLifetime>("DemoLifetime");
  r.add<GameManager>("GameManager");
  r.add<CargarYGuardar>("CargarYGuardar");
  r.add<GameController>("GameController");
}

}  // namespace gf::game
