// The fader: the logo intro on the first menu of the run only, the plain fade-in of every other
// scene, and the fade-out that loads the next scene, asked for by name or by a level button.
#include "flow/SceneFader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui.hpp"
#include "flow/LevelSelector.hpp"
#include "flow/Statics.hpp"
#include "support/scene_fixture.hpp"

namespace gf::game::test {
namespace {

constexpr const char* kFaderController = R"({
  "parameters": [{"name": "IniciaLogo", "type": "bool"}],
  "states": [{"name": "Quieto", "clip": {"length": 1}}]
})";

// The fader with its overlay (opaque in the scene), logo and caption, a level selector and a
// level button; `selector_fader` false leaves the selector without its fader.
std::string fader_scene(bool selector_fader = true) {
  return std::string(R"({"objects": [
    {"id": 1, "name": "Fader", "components": [
      {"type": "Animator", "controller": "FaderTest"},
      {"type": "SceneFader", "img": 2, "curve": [[0, 0, 1, 1], [1, 1, 1, 1]],
       "Logo": 3, "texto": 4}]},
    {"id": 2, "name": "Overlay", "parent": 1, "components": [
      {"type": "UiImage", "color": [0, 0, 0, 1]}]},
    {"id": 3, "name": "Logo", "active": false},
    {"id": 4, "name": "Texto", "active": false},
    {"id": 5, "name": "Selector", "components": [{"type": "LevelSelector")") +
         (selector_fader ? R"(, "fader": 1)" : "") + R"(}]},
    {"id": 6, "name": "BotonNivel2", "components": [
      {"type": "UiButton", "target": 5, "component": "LevelSelector", "operation": "select",
       "string_arg": "Nivel2"}]}]})";
}

class SceneFaderTest : public gf::test::SceneFixture {
 public:  // the table's steps reach in
  // The table's cases call this again: a fresh runtime, the fader's controller and scenes.
  void SetUp() override {
    restart();
    reset_statics();
    log().clear();
    write_scene("Menu", fader_scene());
    write_scene("Nivel2", fader_scene());
    ASSERT_TRUE(rt().animation().add_controller_text("FaderTest", kFaderController));
  }
  void load(const std::string& json, std::string_view scene) {
    ASSERT_TRUE(world().load_scene_text(json, "test.json", scene));
  }

  Object* any(std::string_view name) {
    for (Object* r : world().roots()) {
      if (r->name() == name) return r;
      if (Object* c = r->find_child(name)) return c;
    }
    return nullptr;
  }
  bool active(std::string_view name) { return any(name) && any(name)->active(); }
  float opacity() { return any("Overlay")->get<UiImage>()->color.a; }
  SceneFader& fader() { return *any("Fader")->get<SceneFader>(); }

  // Frames until the scene is no longer `scene` (at most `limit`), checking that the overlay
  // only darkens on the way; the last opacity before the load goes to `last`.
  int frames_until_load(std::string_view scene, int limit, float* last) {
    float before = opacity();
    for (int n = 1; n <= limit; ++n) {
      world().step_frame();
      if (world().scene_name() != scene) return n;
      EXPECT_GE(opacity(), before) << n;
      before = *last = opacity();
    }
    return -1;
  }
};

TEST_F(SceneFaderTest, TheFirstMenuShowsTheLogoThenFadesInAndLaterMenusDoNot) {
  ASSERT_TRUE(SceneFader::EsElMenu);
  ASSERT_TRUE(world().load_scene_now("Menu"));
  world().step_frame();
  EXPECT_TRUE(active("Logo"));
  EXPECT_TRUE(active("Texto"));
  EXPECT_TRUE(any("Fader")->get<Animator>()->get_bool("IniciaLogo"));

  // The overlay keeps its scene colour for the logo's 6 s.
  world().run_seconds(5.98);
  EXPECT_EQ(opacity(), 1.f);
  EXPECT_TRUE(SceneFader::EsElMenu);
  world().run_seconds(0.05);
  EXPECT_LT(opacity(), 1.f);
  EXPECT_FALSE(SceneFader::EsElMenu);
  world().run_seconds(1.0);
  EXPECT_EQ(opacity(), 0.f);

  // Back to the menu in the same run: no logo, the fade starts at once.
  world().request_scene("Menu");
  world().step_frame();
  world().step_frame();
  EXPECT_FALSE(active("Logo"));
  EXPECT_FALSE(any("Fader")->get<Animator>()->get_bool("IniciaLogo"));
  EXPECT_NEAR(opacity(), 1.f - 1.f / 60.f, 1e-5f);
}

TEST_F(SceneFaderTest, ALevelFadesInFromItsFirstFrame) {
  SceneFader::EsElMenu = false;
  load(fader_scene(), "Nivel2");
  world().step_frame();
  EXPECT_NEAR(opacity(), 1.f - 1.f / 60.f, 1e-5f);
  EXPECT_FALSE(active("Logo"));
  for (int n = 2; n <= 60; ++n) {
    const float before = opacity();
    world().step_frame();
    EXPECT_LT(opacity(), before) << n;
  }
  // t reaches 0 (or just below) on the 60th frame: fully clear, and the routine is done.
  EXPECT_NEAR(opacity(), 0.f, 1e-5f);
  world().run_frames(10);
  EXPECT_NEAR(opacity(), 0.f, 1e-5f);
}

TEST_F(SceneFaderTest, FadingOutTakesAboutASecondThenLoadsTheScene) {
  struct Case {
    const char* what;
    void (*ask)(SceneFaderTest&);
  } cases[] = {
      {"FadeTo by name",
       [](SceneFaderTest& t) { ASSERT_TRUE(gf::call(t.fader(), Name("FadeTo"), Arg("Nivel2"))); }},
      {"a level button through the selector",
       [](SceneFaderTest& t) { ASSERT_TRUE(t.rt().ui().press_button(t.world(), "BotonNivel2")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    SceneFader::EsElMenu = false;
    load(fader_scene(), "Menu");
    world().run_frames(70);  // faded in
    ASSERT_NEAR(opacity(), 0.f, 1e-5f);
    c.ask(*this);
    EXPECT_NEAR(opacity(), 1.f / 60.f, 1e-5f);
    float last = 0;
    // The first step runs at the request; t reaches 1 at the 59th frame after it, and the
    // frame after that asks for the scene, which loads when that frame ends.
    EXPECT_EQ(frames_until_load("Menu", 120, &last), 60);
    EXPECT_EQ(last, 1.f);
    EXPECT_EQ(world().scene_name(), "Nivel2");
    TearDown();
  }
}

TEST_F(SceneFaderTest, ASelectorWithoutAFaderDoesNothing) {
  SceneFader::EsElMenu = false;
  load(fader_scene(false), "Menu");
  world().run_frames(70);
  EXPECT_TRUE(rt().ui().press_button(world(), "BotonNivel2"));
  world().run_frames(120);
  EXPECT_EQ(world().scene_name(), "Menu");
  EXPECT_NEAR(opacity(), 0.f, 1e-5f);
}

TEST_F(SceneFaderTest, AFadeToASceneWithoutAFileStaysInTheSceneWithTheOverlayClear) {
  SceneFader::EsElMenu = false;
  load(fader_scene(), "Menu");
  world().run_frames(70);
  log().clear();
  // Asked at once, and again halfway through a fade that had started for a real scene.
  ASSERT_TRUE(gf::call(fader(), Name("FadeTo"), Arg("Nivel99")));
  EXPECT_TRUE(log().contains("Scene Nivel99 has no file; staying in Menu"));
  world().run_frames(30);
  ASSERT_TRUE(gf::call(fader(), Name("FadeTo"), Arg("Nivel2")));
  world().run_frames(30);
  ASSERT_GT(opacity(), 0.4f);
  ASSERT_TRUE(gf::call(fader(), Name("FadeTo"), Arg("Nivel99")));
  world().run_frames(120);
  EXPECT_EQ(world().scene_name(), "Menu");
  EXPECT_EQ(opacity(), 0.f);
}

TEST_F(SceneFaderTest, AHeldClockHoldsTheFade) {
  SceneFader::EsElMenu = false;
  load(fader_scene(), "Menu");
  world().run_frames(70);
  ASSERT_TRUE(gf::call(fader(), Name("FadeTo"), Arg("Nivel2")));
  world().run_frames(30);
  const float half = opacity();
  world().set_time_scale(0);
  world().run_frames(200);
  EXPECT_EQ(opacity(), half);
  EXPECT_EQ(world().scene_name(), "Menu");
  world().set_time_scale(1);
  world().run_frames(40);
  EXPECT_EQ(world().scene_name(), "Nivel2");
}

TEST(MenuStaticsTest, ResetRestoresProgramStartValues) {
  statics.Mundo2Static = true;
  statics.Mundo3Static = true;
  SceneFader::EsElMenu = false;
  EXPECT_FALSE(statics.EsElMenu);
  reset_statics();
  EXPECT_TRUE(SceneFader::EsElMenu);
  EXPECT_FALSE(statics.Mundo1Static);
  EXPECT_FALSE(statics.Mundo2Static);
  EXPECT_FALSE(statics.Mundo3Static);
}

}  // namespace
}  // namespace gf::game::test
