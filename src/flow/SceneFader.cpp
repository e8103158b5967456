/*
 * Drives the overlay's opacity through the curve with routines that advance once per frame. The
 * first frame chooses between the logo intro and the plain fade-in by a flag that outlives scene
 * loads. A request to leave checks the scene, darkens the screen and only then asks the world for
 * it.
 */
#include "flow/SceneFader.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace gf::game {
namespace {
constexpr Name kIniciaLogo{"IniciaLogo"};
constexpr Name kFadeIn{"FadeIn"};
constexpr Name kFadeInMenu{"FadeInMenu"};
constexpr Name kFadeOut{"FadeOut"};
constexpr double kLogoSeconds = 6.0;
}  // namespace

void SceneFader::describe(TypeBuilder<SceneFader>& t) {
  t.field<&SceneFader::img>("img")
      .field<&SceneFader::curve>("curve")
      .field<&SceneFader::Logo>("Logo")
      .field<&SceneFader::texto>("texto")
      .op<&SceneFader::FadeTo>("FadeTo");
}

void SceneFader::on_create() {
  _Animator = object().get_in_children<Animator>();
}

void SceneFader::on_first_frame() {
  if (!EsElMenu) {
    start_routine(FadeIn(), kFadeIn);
    return;
  }
  set_active(Logo, true);
  set_active(texto, true);
  if (_Animator) _Animator->set_bool(kIniciaLogo, true);
  start_routine(FadeInMenu(), kFadeInMenu);
}

void SceneFader::FadeTo(std::string_view scene) {
  // Checked before the screen goes dark: a scene without a file never loads, and the player
  // would be left in front of a black overlay.
  if (!world().scene_exists(scene)) {
    log_line("Scene " + std::string(scene) + " has no file; staying in " + world().scene_name());
    // An earlier fade-out still running would otherwise darken the overlay again and load its own
    // scene.
    stop_routine(kFadeOut);
    set_opacity(0);
    return;
  }
  start_routine(FadeOut(std::string(scene)), kFadeOut);
}

void SceneFader::set_opacity(double t) {
  if (UiImage* image = img.get())
    image->set_color(Color{0, 0, 0, curve.evaluate(static_cast<float>(t))});
}

Routine SceneFader::FadeIn() {
  double t = 1;
  // Frames of 0.4 s give 0.6, 0.2 and -0.2, so the last step evaluates the curve below 0.
  do {
    t -= world().delta_time();
    set_opacity(t);
    co_await next_frame();
  } while (t > 0);
}

Routine SceneFader::FadeInMenu() {
  // The overlay keeps its scene colour while the logo plays.
  co_await wait(kLogoSeconds);
  double t = 1;
  do {
    t -= world().delta_time();
    set_opacity(t);
    co_await next_frame();
    // Cleared one frame into the fade, not before the logo: a menu left during the wait keeps the
    // intro pending.
    EsElMenu = false;
  } while (t > 0);
}

// Takes the name by value because the routine runs on after the caller's view may be gone.
Routine SceneFader::FadeOut(std::string scene) {
  double t = 0;
  do {
    t += world().delta_time();
    set_opacity(t);
    co_await next_frame();
  } while (t < 1);
  world().request_scene(scene);
}

}  // namespace gf::game
