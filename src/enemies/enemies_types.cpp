// One line per component type of this folder that scenes can name; lines kept sorted.
#include "enemies/ActivadorCrusherScript.hpp"
#include "enemies/ActivadorWizard3.hpp"
#include "enemies/AnimacionesCamNivel4.hpp"
#include "enemies/Bat.hpp"
#include "enemies/Bullet.hpp"
#include "enemies/CaePlataforma.hpp"
#include "enemies/Caenbalas.hpp"
#include "enemies/Cascada.hpp"
#include "enemies/CircleCrusher.hpp"
#include "enemies/CrusherPatrol.hpp"
#include "enemies/DB.hpp"
#include "enemies/DanoAplastado.hpp"
#include "enemies/DanoPorObjeto.hpp"
#include "enemies/DanoPorSaltarSobreJarron.hpp"
#include "enemies/DestruirParedPorGolpe.hpp"
#include "enemies/DestruirPlataformaSiElPlayerMurio.hpp"
#include "enemies/Disable.hpp"
#include "enemies/EdegeCaidaM1N1.hpp"
#include "enemies/EnemyHealth.hpp"
#include "enemies/EnemyPatrol.hpp"
#include "enemies/EnemyPooling.hpp"
#include "enemies/FlipBack.hpp"
#include "enemies/JarronHealth.hpp"
#include "enemies/MuertePorRocas.hpp"
#include "enemies/ParedCaeWizard.hpp"
#include "enemies/Piedra.hpp"
#include "enemies/PiezaQueCae.hpp"
#include "enemies/PinchosHideScript.hpp"
#include "enemies/PlataformaCaeRn6.hpp"
#include "enemies/PreparadorCrusherScript.hpp"
#include "enemies/Revive.hpp"
#include "enemies/RocasCaen.hpp"
#include "enemies/Weapon.hpp"
#include "enemies/WizardVoldaor.hpp"
#include "engine/core/object.hpp"  // find_component, used by reference fields
#include "engine/core/registry.hpp"
#include "game/game_types.hpp"

namespace gf::game {

// Ties each component class to the string that scenes use for it. Every line repeats the class
// name as its string, so renaming a class means deciding whether the string, and the scenes that
// hold it, change as well. A new component needs both its include above and a line here.
void register_enemies_types(Registry& r) {
  r.add<ActivadorCrusherScript>("ActivadorCrusherScript");
  r.add<ActivadorWizard3>("ActivadorWizard3");
  r.add<AnimacionesCamNivel4>("AnimacionesCamNivel4");
  r.add<Bat>("Bat");
  r.add<Bullet>("Bullet");
  // One of four receivers that come from PiezaQueCae.hpp, with CuboFallScript, DesapareceCuboRN4
  // and caenbloqueconcadena. Their bases, PiezaQueCae and CaenRocasReceptor, have no line, as they
  // only carry shared behaviour.
  r.add<CaeBloqueDePlatadroma>("CaeBloqueDePlatadroma");
  r.add<CaePlataforma>("CaePlataforma");
  r.add<Caenbalas>("Caenbalas");
  r.add<CaenbalasN1M1>("CaenbalasN1M1");
  r.add<CircleCrusher>("CircleCrusher");
  r.add<CrusherPatrol>("CrusherPatrol");
  r.add<CuboFallScript>("CuboFallScript");
  // The order is by character code, where capitals come before small letters: DB stands ahead of
  // DanoAplastado because 'B' is 66 and 'a' is 97.
  r.add<DB>("DB");
  r.add<DanoAplastado>("DanoAplastado");
  r.add<DanoPorObjeto>("DanoPorObjeto");
  r.add<DanoPorSaltarSobreJarron>("DanoPorSaltarSobreJarron");
  r.add<DesapareceBloqueoRN4>("DesapareceBloqueoRN4");
  r.add<DesapareceCuboRN4>("DesapareceCuboRN4");
  r.add<DestruirParedPorGolpe>("DestruirParedPorGolpe");
  r.add<DestruirPlataformaSiElPlayerMurio>("DestruirPlataformaSiElPlayerMurio");
  r.add<Disable>("Disable");
  r.add<EdegeCaidaM1N1>("EdegeCaidaM1N1");
  r.add<EnemyHealth>("EnemyHealth");
  r.add<EnemyPatrol>("EnemyPatrol");
  r.add<EnemyPooling>("EnemyPooling");
  r.add<FlipBack>("FlipBack");
  r.add<JarronHealth>("JarronHealth");
  r.add<MuertePorRocas>("MuertePorRocas");
  r.add<ParedCaeWizard>("ParedCaeWizard");
  // Piedra and RocasCaen also derive from PiezaQueCae, but each has its own header and its own
  // describe, so each is added as a separate type.
  r.add<Piedra>("Piedra");
  r.add<PinchosHideScript>("PinchosHideScript");
  r.add<PlataformaCaeRn6>("PlataformaCaeRn6");
  r.add<PlataformasFallScript>("PlataformasFallScript");
  r.add<PreparadorCrusherScript>("PreparadorCrusherScript");
  r.add<Revive>("Revive");
  r.add<RocasCaen>("RocasCaen");
  r.add<Weapon>("Weapon");
  r.add<WizardVoldaor>("WizardVoldaor");
  // Last because its name starts with a small letter, which sorts after every capital.
  r.add<caenbloqueconcadena>("caenbloqueconcadena");
}

}  // namespace gf::game
