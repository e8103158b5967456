// The sample scene's component types.
#include "demo/DemoComponents.hpp"
#include "engine/core/object.hpp"  // find_component, used by reference fields
#include "engine/core/registry.hpp"
#include "game/game_types.hpp"

namespace gf::demo {

void register_demo_types(Registry& r) {
  static bool registered = false;
  if (registered) return;
  registered = true;
  r.add<DemoCountdown>("DemoCountdown");
  r.add<DemoLifetime>("DemoLifetime");
  r.add<DemoReceiver>("DemoReceiver");
  r.add<DemoSpawner>("DemoSpawner");
}

}  // namespace gf::demo
