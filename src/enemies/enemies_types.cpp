// One line per component type of this folder that scenes can name; lines kept sorted.
#include "enemies/ActivadorWizard3.hpp"
#include "enemies/Bat.hpp"
#include "enemies/Bullet.hpp"
#include "enemies/Caenbalas.hpp"
#include "enemies/DanoPorObjeto.hpp"
#include "enemies/DanoPorSaltarSobreJarron.hpp"
#include "enemies/Disable.hpp"
#include "enemies/EnemyHealth.hpp"
#include "enemies/EnemyPatrol.hpp"
#include "enemies/EnemyPooling.hpp"
#include "enemies/FlipBack.hpp"
#include "enemies/JarronHealth.hpp"
#include "enemies/ParedCaeWizard.hpp"
#include "enemies/Revive.hpp"
#include "enemies/Weapon.hpp"
#include "enemies/WizardVoldaor.hpp"
#include "engine/core/object.hpp"  // find_component, used by reference fields
#include "engine/core/registry.hpp"
#include "game/game_types.hpp"

namespace gf::game {

void register_enemies_types(Registry& r) {
  r.add<ActivadorWizard3>("ActivadorWizard3");
  r.add<Bat>("Bat");
  r.add<Bullet>("Bullet");
  r.add<Caenbalas>("Caenbalas");
  r.add<CaenbalasN1M1>("CaenbalasN1M1");
  r.add<DanoPorObjeto>("DanoPorObjeto");
  r.add<DanoPorSaltarSobreJarron>("DanoPorSaltarSobreJarron");
  r.add<Disable>("Disable");
  r.add<EnemyHealth>("EnemyHealth");
  r.add<EnemyPatrol>("EnemyPatrol");
  r.add<EnemyPooling>("EnemyPooling");
  r.add<FlipBack>("FlipBack");
  r.add<JarronHealth>("JarronHealth");
  r.add<ParedCaeWizard>("ParedCaeWizard");
  r.add<Revive>("Revive");
  r.add<Weapon>("Weapon");
  r.add<WizardVoldaor>("WizardVoldaor");
}

}  // namespace gf::game
