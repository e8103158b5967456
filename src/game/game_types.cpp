// One line per component type that scenes can name.
#include "game/game_types.hpp"

#include "demo/DemoComponents.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

void register_types(Registry& r) {
  if (r.find("DemoSpawner")) return;
  r.add<demo::DemoSpawner>("DemoSpawner");
  r.add<demo::DemoCountdown>("DemoCountdown");
  r.add<demo::DemoReceiver>("DemoReceiver");
  r.add<demo::DemoLifetime>("DemoLifetime");
}

}  // namespace gf::game
