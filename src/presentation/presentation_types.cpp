// One line per component type of this folder that scenes can name; lines kept sorted.
#include "engine/core/object.hpp"  // find_component, used by reference fields
#include "engine/core/registry.hpp"
#include "game/game_types.hpp"
#include "presentation/ActSenaleticaPalanca.hpp"
#include "presentation/ActivadorAnimatorGlobal.hpp"
#include "presentation/ActivadorDeCinematica.hpp"
#include "presentation/CamaraAnguloScrit.hpp"
#include "presentation/DesactivadorDeLucesM1N7.hpp"
#include "presentation/GlobalLightUpScript.hpp"
#include "presentation/LightManagerM1N5.hpp"
#include "presentation/LightStayOnOff.hpp"
#include "presentation/LightsScript2D.hpp"
#include "presentation/LuzPurpuraAnim.hpp"
#include "presentation/Palanca_Anim_Camara.hpp"
#include "presentation/RayCastSenaletica.hpp"
#include "presentation/TimedShotRig.hpp"

namespace gf::game {

// Each add pairs a C++ type with the string by which scene data asks for it. That string is
// therefore part of the data format: changing one here also means changing the data that uses it.
void register_presentation_types(Registry& r) {
  r.add<ActSenaleticaPalanca>("ActSenaleticaPalanca");
  // These two take the name from the type_name of their own constants, so a rename is made there
  // and not on these lines.
  r.add<ActivadorAnimatorGlobal>(kActivadorAnimatorGlobal.type_name);
  r.add<ActivadorAnimatorGlobalM1N5>(kActivadorAnimatorGlobalM1N5.type_name);
  r.add<ActivadorDeCinematica>("ActivadorDeCinematica");
  // The four timed rigs pass kTypeName, which has to stay equal to the member column of
  // kTimedShots: "CamM2N7" there stands for this type's two rows.
  r.add<CamM2N7>(CamM2N7::kTypeName);
  r.add<CamRN4>(CamRN4::kTypeName);
  r.add<Cam_Palanca>(Cam_Palanca::kTypeName);
  r.add<CamaraAnguloScrit>("CamaraAnguloScrit");
  r.add<CamraPared>(CamraPared::kTypeName);
  r.add<DesactivadorDeLucesM1N7>("DesactivadorDeLucesM1N7");
  r.add<GlobalLightUpScript>("GlobalLightUpScript");
  r.add<LightManagerM1N5>("LightManagerM1N5");
  r.add<LightStayOnOff>("LightStayOnOff");
  r.add<LightsScript2D>("LightsScript2D");
  r.add<LuzPurpuraAnim>("LuzPurpuraAnim");
  r.add<Palanca_Anim_Camara>("Palanca_Anim_Camara");
  r.add<RayCastSenaletica>("RayCastSenaletica");
}

}  // namespace gf::game
