// One line per component type that scenes can name.
#include "game/game_types.hpp"

#include "demo/DemoComponents.hpp"
#include "economy/AddCoins.hpp"
#include "economy/CollectibleItem.hpp"
#include "economy/Gem.hpp"
#include "enemies/DanoPorObjeto.hpp"
#include "enemies/Disable.hpp"
#include "engine/core/registry.hpp"
#include "flow/CargarYGuardar.hpp"
#include "flow/GameController.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelSelector.hpp"
#include "flow/SceneFader.hpp"
#include "player/FaroPuntoDeControl.hpp"
#include "player/FreezeInAni.hpp"
#include "player/PlayerAttack.hpp"
#include "player/PlayerController.hpp"
#include "player/PlayerHealth.hpp"

namespace gf::game {

// Binds each component class to the text name under which a scene asks for it, in a single pass
// over the registry that runs at most once in full. The names are plain strings that scenes must
// match letter for letter, so renaming a class leaves its scenes working as long as its string
// stays.
void register_types(Registry& r) {
  // The first name added below doubles as the mark that the list is already in. If that entry is
  // renamed or removed, this lookup must follow it.
  if (r.find("DemoSpawner")) return;
  r.add<demo::DemoSpawner>("DemoSpawner");
  r.add<demo::DemoCountdown>("DemoCountdown");
  r.add<demo::DemoReceiver>("DemoReceiver");
  r.add<demo::DemoLifetime>("DemoLifetime");
  r.add<GameManager>("GameManager");
  r.add<CargarYGuardar>("CargarYGuardar");
  r.add<GameController>("GameController");
  r.add<AddCoins>("AddCoins");
  r.add<CollectibleItem>("CollectibleItem");
  r.add<Gem>("Gem");
  r.add<DanoPorObjeto>("DanoPorObjeto");
  r.add<Disable>("Disable");
  r.add<SceneFader>("SceneFader");
  r.add<LevelSelector>("LevelSelector");
  r.add<PlayerController>("PlayerController");
  r.add<PlayerHealth>("PlayerHealth");
  r.add<FaroPuntoDeControl>("FaroPuntoDeControl");
  r.add<PlayerAttack>("PlayerAttack");
  r.add<FreezeInAni>("FreezeInAni");
}

}  // namespace gf::game
