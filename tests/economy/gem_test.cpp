// The level-ending gem: its timeline from the touch to the level-complete panel, the
// interstitial request outside the first level, and the continue button that unlocks the next
// level and returns to the menu.
#include "economy/Gem.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/messages.hpp"
#include "engine/render/sprite.hpp"
#include "level_fixture.hpp"

namespace gf::game::test {
namespace {

// A minimal controller with one transition, from Idle to Tomada when TomarG becomes true. Defining
// it here keeps the gem tests independent of the game's own animation assets.
constexpr const char* kGemController = R"({
  "parameters": [{"name": "TomarG", "type": "bool"}],
  "states": [{"name": "Idle", "clip": {"length": 1}}, {"name": "Tomada", "clip": {"length": 1}}],
  "transitions": [{"from": "Idle", "to": "Tomada", "conditions": [{"param": "TomarG", "is": true}]}]
})";

// The defaults describe level 3 in the keyboard build, outside the first level. The table test
// fills the first two fields by position, so their order matters.
struct GemOptions {
  bool nivel1 = false;
  bool movil = false;
  int nivel = 3;
};

// The continue button is a child of the hidden panel, so it appears together with it, and it calls
// the gem's own operation. The player and the interstitial manager carry recorders, which is how
// the tests learn when the freeze and the advert request were sent.
std::string gem_scene(const GemOptions& o) {
  const auto flag = [](bool b) { return b ? std::string("true") : std::string("false"); };
  return player_json() + R"(,
    {"id": 1, "name": "GameManager", "components": [
      {"type": "GameManager", "nivelActual": )" +
         std::to_string(o.nivel) + R"(}]},
    {"id": 30, "name": "Ruby", "components": [
      {"type": "PolygonShape", "points": [[-0.3, 0], [0, 0.4], [0.3, 0], [0, -0.4]],
       "is_trigger": true},
      {"type": "Sprite", "sheet": "gem"}, {"type": "Animator", "controller": "GemTest"},
      {"type": "Gem", "HUDMenu": 31, "NivelCompletoMenu": 32, "GridNivelCompleto": 34,
       "TomarRubySound": 35, "Players": 2, "Explotion2": 37, "AudioCompletarNivel": 36,
       "EsVersionMovil": )" +
         flag(o.movil) + R"(, "ControlesMoviles": 38, "AdManagerNiveles": 39,
       "EsElNivel1": )" +
         flag(o.nivel1) + R"(}]},
    {"id": 31, "name": "HUD", "components": [{"type": "UiPanel"}]},
    {"id": 32, "name": "NivelCompleto", "active": false, "components": [{"type": "UiPanel"}]},
    {"id": 33, "name": "BotonContinuar", "parent": 32, "components": [
      {"type": "UiButton", "target": 30, "component": "Gem", "operation": "ContinuarNivel"}]},
    {"id": 34, "name": "GridNivelCompleto", "active": false},
    {"id": 35, "name": "TomarRubySound", "active": false},
    {"id": 36, "name": "AudioCompletarNivel", "active": false},
    {"id": 37, "name": "Explotion2", "active": false},
    {"id": 38, "name": "ControlesMoviles"},
    {"id": 39, "name": "AdManagerNiveles", "components": [{"type": "LevelTestRecorder"}]})";
}

class GemTest : public LevelTest {
 protected:
  // The controller is registered before the scene that names it is loaded. An ASSERT in this
  // helper leaves the helper and not the test, so after a failure here the test goes on with a
  // touch that did not happen.
  void start(const GemOptions& o) {
    ASSERT_TRUE(rt().animation().add_controller_text("GemTest", kGemController));
    load(gem_scene(o));
    step();
    move("Player", {0, 0});
    step();
    // The zero point of the timings: the end of the step in which the player reached the gem.
    touched_ = world().time();
  }
  bool complete() { return active("NivelCompleto"); }
  double touched_ = 0;
};

// One sequence checked in three settings: the explosion at 1.0 s, the advert request at 3.0 s,
// then the freeze and the panel at 3.1 s.
TEST_F(GemTest, TouchExplosionAdvertAndLevelCompletePanel) {
  struct Case {
    const char* what;
    bool nivel1, movil;
  } cases[] = {
      {"a later level asks for an interstitial", false, false},
      {"the first level asks for none", true, false},
      {"the touch build hides its controls", false, true},
  };
  // Events land on whole steps and so may come up to one step late. The small extra absorbs
  // rounding when times are compared.
  constexpr double kFrame = World::kFixedStep + 1e-6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    start({c.nivel1, c.movil});
    Object& ruby = obj("Ruby");
    EXPECT_TRUE(ruby.get<Animator>()->get_bool("TomarG"));
    EXPECT_EQ(clones("TomarRubySound"), 1);

    run_until(touched_, 0.98);
    EXPECT_FALSE(active("Explotion2"));
    EXPECT_TRUE(ruby.get<Sprite>()->visible);
    run_until(touched_, 1.0 + kFrame);
    EXPECT_TRUE(active("Explotion2"));
    EXPECT_FALSE(ruby.get<Sprite>()->visible);

    // Between the advert at 3.0 s and the panel at 3.1 s: the HUD must still be up here.
    run_until(touched_, 3.08);
    EXPECT_FALSE(complete());
    EXPECT_TRUE(active("HUD"));
    run_until(touched_, 3.1 + kFrame);
    const auto adverts = recorder("AdManagerNiveles").of(msg::ShowInterstitial);
    if (c.nivel1) {
      EXPECT_TRUE(adverts.empty());
    } else {
      ASSERT_EQ(adverts.size(), 1u);
      // The recorded time is compared and not just the count, because the request has to come 0.1
      // s ahead of the panel.
      EXPECT_NEAR(adverts[0].time, touched_ + 3.0, kFrame);
    }
    const auto freezes = recorder("Player").of(msg::PlayerFreezeGeneral);
    ASSERT_EQ(freezes.size(), 1u);
    EXPECT_NEAR(freezes[0].time, touched_ + 3.1, kFrame);
    EXPECT_TRUE(complete());
    EXPECT_TRUE(active("GridNivelCompleto"));
    EXPECT_FALSE(active("HUD"));
    EXPECT_EQ(active("ControlesMoviles"), !c.movil);
    EXPECT_EQ(clones("AudioCompletarNivel"), 1);

    // The panel waits for its button; a second touch takes nothing.
    move("Player", {-5, 0});
    step();
    move("Player", {0, 0});
    // 300 steps are five seconds, longer than the whole 3.1 s sequence. A second touch that
    // restarted it would have cloned another sound and sent a second freeze by now.
    step(300);
    EXPECT_TRUE(complete());
    EXPECT_EQ(world().scene_name(), "Nivel3");
    EXPECT_EQ(clones("TomarRubySound"), 1);
    EXPECT_EQ(recorder("Player").of(msg::PlayerFreezeGeneral).size(), 1u);
    TearDown();
  }
}

TEST_F(GemTest, OthersDoNotTakeIt) {
  ASSERT_TRUE(rt().animation().add_controller_text("GemTest", kGemController));
  // start() is not used here because it would bring the player to the gem; the player stays at x
  // -5 throughout.
  load(gem_scene({}) + ", " + others_json());
  step();
  for (const char* other : {"Enemigo", "Cubo"}) {
    move(other, {0, 0});
    step(2);
    move(other, {-5, 5});
    step();
  }
  // 250 steps are a little over four seconds, enough for a wrongly started sequence to reach its
  // panel.
  step(250);
  EXPECT_FALSE(obj("Ruby").get<Animator>()->get_bool("TomarG"));
  EXPECT_EQ(clones("TomarRubySound"), 0);
  EXPECT_FALSE(active("Explotion2"));
  EXPECT_FALSE(complete());
}

TEST_F(GemTest, SwitchedOffBeforeTheEndTheSequenceStops) {
  start({});
  // At 2.0 s the explosion is over but the advert and the freeze are still to come, so switching
  // the gem off has to cancel both.
  run_until(touched_, 2.0);
  obj("Ruby").set_active(false);
  run_until(touched_, 4.0);
  EXPECT_FALSE(complete());
  EXPECT_TRUE(recorder("AdManagerNiveles").heard.empty());
  EXPECT_TRUE(recorder("Player").of(msg::PlayerFreezeGeneral).empty());
}

// The count after the press is the larger of the old count and the current level: 2 with level 3
// gives 3, and 5 with level 3 stays 5.
TEST_F(GemTest, ContinueUnlocksPastTheHighestFinishedAndLoadsTheMenu) {
  struct Case {
    const char* what;
    int finished, nivel, presses, finished_after;
  } cases[] = {
      {"a new level", 2, 3, 1, 3},
      {"a replayed level unlocks nothing", 5, 3, 1, 5},
      {"a second press before the menu loads counts for nothing", 2, 3, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // Set after SetUp(), which resets the statics and would wipe the value.
    GameManager::nivelesDesbloqueados = c.finished;
    GemOptions o;
    o.nivel = c.nivel;
    start(o);
    run_until(touched_, 3.2);
    ASSERT_TRUE(complete());
    // The presses follow each other without a frame in between, so the second one arrives while
    // the menu is still waiting to load. The button accepts it, but the count stays at 3 and does
    // not go to 4.
    for (int i = 0; i < c.presses; ++i)
      EXPECT_EQ(rt().ui().press_button(world(), "BotonContinuar"), true);
    // The unlock happens within the press itself, while the scene changes on the next step. The
    // count is read again afterwards to show that it survives the load.
    EXPECT_EQ(GameManager::nivelesDesbloqueados, c.finished_after);
    step();
    EXPECT_EQ(world().scene_name(), "Menu");
    EXPECT_EQ(GameManager::nivelesDesbloqueados, c.finished_after);
    TearDown();
  }
}

TEST_F(GemTest, WithoutAGameManagerContinueDoesNothing) {
  // A bare gem with none of its references set and no game manager in the scene. The operation is
  // still found and called, but the scene must stay the same.
  load(R"({"id": 30, "name": "Ruby", "components": [{"type": "Gem"}]})");
  step();
  ASSERT_TRUE(gf::call(*obj("Ruby").get<Gem>(), Name("ContinuarNivel")));
  step();
  EXPECT_EQ(world().scene_name(), "Nivel3");
}

}  // namespace
}  // namespace gf::game::test
