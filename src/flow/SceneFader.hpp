// The black overlay that fades every scene in, after the logo intro on the first menu of the run,
// and fades out before the next scene loads.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/curve.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/ui_image.hpp"
#include "flow/Statics.hpp"

namespace gf {
class Animator;
}

namespace gf::game {

class SceneFader : public Component {
 public:
  // True at program start: the logo intro is still to be shown.
  static inline bool& EsElMenu = statics.EsElMenu;

  // ---- scene fields
  Ref<UiImage> img;  // only its colour is written: black, at the curve's opacity
  Curve curve;       // time 0..1 to opacity (0 transparent, 1 opaque)
  ObjectRef Logo, texto;

  static void describe(TypeBuilder<SceneFader>& t);
  void on_create() override;
  void on_first_frame() override;

  // Fades out over the curve, then loads the scene of that name. Bound to buttons.
  void FadeTo(std::string_view scene);

 private:
  Routine FadeIn();
  Routine FadeInMenu();
  Routine FadeOut(std::string scene);
  void set_opacity(double t);

  Animator* _Animator = nullptr;
};

}  // namespace gf::game
