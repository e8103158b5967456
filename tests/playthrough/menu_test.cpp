// The shipped menu and the level's pause panel played in-process: the recorded language and
// reward runs seen from inside, the way back to the ruins, keyboard-only menus, the mute state
// across scenes and the order of the language exchange.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "economy/AdsManager.hpp"
#include "engine/ui/ui.hpp"
#include "flow/AcivarCanvasDeLaUltimaUbicacionEnElMenu.hpp"
#include "flow/GameManager.hpp"
#include "language/SelectorDeIdioma.hpp"
#include "playthrough_fixture.hpp"

namespace gf::game::test {
namespace {

// Plays the shipped scenes inside the test process and looks at the result from within: canvases,
// texts, statics, audio, time scale, log and save. A test puts any save or bindings file in place
// first, then calls start(), which resets the statics, clears the log and loads the scene. Input
// then comes from a recorded replay, from queued key and pad events, or from buttons pressed by
// name, and takes effect as frames are run. Checks therefore depend on the number of frames run
// before them; at 60 frames a second, a 3 s delay takes 180.
class MenuFlow : public PlaythroughTest {
 protected:
  bool exists(std::string_view name) { return find_any(name) != nullptr; }
  std::string text_of(std::string_view name) { return obj(name).get<UiText>()->text(); }
  // Press and release get a frame each, so every call moves the game on by two frames. Count them
  // when a check depends on timing.
  void key(Key k) {
    rt().queue(InputEvent::key_down(k));
    frames(1);
    rt().queue(InputEvent::key_up(k));
    frames(1);
  }
  // Tests the condition before each frame, so one that already holds costs no frame, and once more
  // after the last. Running out of frames only returns false; the caller has to assert on it.
  bool run_until(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i)
      frames(1);
    return done();
  }
  // Anything the scene should load must be written before this call. A failed assertion in here
  // leaves only this helper, not the test that called it.
  void play(std::string_view name) {
    start("Menu");
    std::string error;
    ASSERT_TRUE(rt().start_replay(replay_path(name), &error)) << error;
  }
};

TEST_F(MenuFlow, TheLanguageReplaySwitchesMenuLevelAndPauseToSpanishAndSavesIt) {
  play("menu-language");
  // Each limit counts from where the previous wait ended, not from the start of the replay.
  ASSERT_TRUE(run_until([&] { return shown("CanvasOpciones"); }, 460));
  EXPECT_TRUE(shown("TextOptions"));
  ASSERT_TRUE(run_until([&] { return shown("TextoOpciones"); }, 20));
  EXPECT_FALSE(shown("TextOptions"));
  EXPECT_EQ(GameManager::IdiomaSeleccionadoGM, "Espanol");
  EXPECT_EQ(obj("AdsManager").get<AdsManager>()->caption()->text(),
            "Ver video para ganar 50 monedas");
  ASSERT_TRUE(run_until([&] { return scene() == "Nivel1"; }, 60));
  frames(2);
  EXPECT_EQ(text_of("ContadorDeMonedas"), "Monedas: 0");
  EXPECT_FALSE(shown("BotonPausa")) << "hidden for the first 3 s";
  // The limit of 300 frames is 5 s, which leaves room for the 3 s in which the pause button is
  // hidden.
  ASSERT_TRUE(run_until([&] { return shown("CanvasPausa"); }, 300));
  EXPECT_EQ(world().time_scale(), 0.0);
  EXPECT_TRUE(shown("TextoPausa"));
  EXPECT_FALSE(shown("TextPause"));
  ASSERT_TRUE(run_until([&] { return scene() == "Menu"; }, 60));
  EXPECT_EQ(world().time_scale(), 1.0) << "the menu button let time run before leaving";
  ASSERT_TRUE(run_until([&] { return rt().replay_finished(); }, 100));
  EXPECT_TRUE(shown("CanvasSelectLevels")) << "back on the castle's selector";
  // An implication: if CanvasMP is up, Jugar must be up too; with CanvasMP hidden the check holds
  // by itself.
  EXPECT_TRUE(shown("Jugar") || !shown("CanvasMP"));
  const std::optional<SaveRecord> saved = save_.read();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->IdiomaSeleccionadoGM, "Espanol");
}

TEST_F(MenuFlow, TheRewardReplayOpensThePanelOnceAndGrantsFiftyCoins) {
  // Starting from zero coins makes the 50 checked below the reward alone.
  save_.write(0, 0);
  play("menu-reward");
  ASSERT_TRUE(run_until([&] { return shown("CanvasRecompesa"); }, 500));
  EXPECT_TRUE(shown("Monedas(Clone)"));
  EXPECT_FALSE(shown("CanvasSelectLevels"));
  EXPECT_EQ(text_of("PuntosPendientes"), "0");
  EXPECT_EQ(obj("AdsManager").get<AdsManager>()->caption()->text(), "Watch video to win 50 coins");
  ASSERT_TRUE(run_until([&] { return rt().replay_finished(); }, 100));
  EXPECT_FALSE(shown("CanvasRecompesa"));
  EXPECT_FALSE(exists("Monedas(Clone)"));
  EXPECT_TRUE(shown("CanvasSelectLevels"));
  EXPECT_EQ(GameManager::Coins, 50);
  EXPECT_EQ(save_.read()->Coins, 50);
  EXPECT_EQ(rt().audio().count_played("coin"), 3u);
}

TEST_F(MenuFlow, LeavingARuinsLevelReopensTheSelectorOnTheRuins) {
  start("Menu");
  frames(10);  // this menu's restorer has gone
  // A ruins level records its world every frame; the menu reads it back on its first frame.
  AcivarCanvasDeLaUltimaUbicacionEnElMenu::Mundo2Static = true;
  // The scene is requested directly because start() would reset the statics before loading the
  // menu.
  world().request_scene("Menu");
  frames(2);
  EXPECT_TRUE(shown("CanvasSelectLevels"));
  EXPECT_FALSE(shown("CanvasMP"));
  EXPECT_TRUE(shown("ContenidoRuinas"));
  EXPECT_FALSE(shown("ContenidoCastillo"));
  EXPECT_TRUE(shown("Ruinas"));
  EXPECT_TRUE(shown("DescripcionRuinas"));
  // The flag is down again once the menu has read it, so it steers a single return.
  EXPECT_FALSE(AcivarCanvasDeLaUltimaUbicacionEnElMenu::Mundo2Static);
  frames(10);
  EXPECT_FALSE(exists("UltimaUbicacion")) << "removed 0.1 s later";
  // The slideshow of the ruins runs: the second picture after 2 x 2.5 s.
  frames(60 * 5 + 1);
  // 2 + 10 + 301 = 313 frames have run since the request, about 5.2 s.
  EXPECT_TRUE(shown("Imagen2Ruinas"));
}

TEST_F(MenuFlow, KeyboardOnlyReachesALevelAndBacksOutWithEscape) {
  start("Menu");
  // About 7.7 s, enough for the menu's logo and fade-in to end.
  frames(460);
  const Ui& ui = rt().ui();
  EXPECT_EQ(ui.focused(), nullptr) << "no focus before a key";
  key(Key::Down);  // shows the focus on the first button
  ASSERT_NE(ui.focused(), nullptr);
  EXPECT_EQ(ui.focused()->name(), "BotonJugar");
  key(Key::Down);
  EXPECT_EQ(ui.focused()->name(), "BotonOpciones");
  key(Key::Return);
  EXPECT_TRUE(shown("CanvasOpciones"));
  key(Key::Escape);
  EXPECT_FALSE(shown("CanvasOpciones"));
  EXPECT_TRUE(shown("CanvasMP"));
  key(Key::Up);
  key(Key::Up);
  EXPECT_EQ(ui.focused()->name(), "BotonJugar");
  key(Key::Space);
  EXPECT_TRUE(shown("CanvasSelectLevels"));
  key(Key::Escape);  // the green arrow
  EXPECT_TRUE(shown("CanvasMP"));
  key(Key::Return);  // Play again: the focus stayed
  ASSERT_TRUE(shown("CanvasSelectLevels"));
  // Down from the top (the green arrow) through the world buttons to the first level; the
  // locked levels take no focus.
  for (int i = 0; i < 6 && ui.focused()->name() != "BotonNivel1"; ++i) {
    key(Key::Down);
    ASSERT_NE(ui.focused(), nullptr);
    EXPECT_NE(ui.focused()->name(), "BotonNivel2");
  }
  // The loop also ends after six steps without a hit; this check tells arriving from running out.
  ASSERT_EQ(ui.focused()->name(), "BotonNivel1");
  // A mouse press hides the focus.
  rt().ui().pointer_down(world(), 0, {5, 5});
  rt().ui().pointer_up(world(), 0, {5, 5});
  // Both pointer calls go straight to the Ui, so the focus is gone without a frame being run.
  EXPECT_EQ(ui.focused(), nullptr);
  key(Key::Return);
  EXPECT_EQ(scene(), "Menu") << "Return only showed the focus again";
  key(Key::Return);
  frames(1);
  EXPECT_EQ(scene(), "Nivel1");
}

TEST_F(MenuFlow, EscapeOrStartPausesALevelEscapeResumesItAndRestartLetsTimeRun) {
  start("Nivel1");
  frames(200);  // the pause button is shown after 3 s
  ASSERT_TRUE(shown("BotonPausa"));
  const auto pad = [&](PadButton b) {
    rt().queue(InputEvent::pad_down(b));
    frames(1);
    rt().queue(InputEvent::pad_up(b));
    frames(1);
  };
  pad(PadButton::B);
  EXPECT_FALSE(shown("CanvasPausa")) << "B drops the cube in a level; it pauses nothing";
  pad(PadButton::Start);
  ASSERT_TRUE(shown("CanvasPausa"));
  EXPECT_EQ(world().time_scale(), 0.0);
  key(Key::Escape);
  EXPECT_FALSE(shown("CanvasPausa")) << "Escape is the panel's continue, and pauses no more";
  EXPECT_EQ(world().time_scale(), 1.0);
  key(Key::Escape);
  ASSERT_TRUE(shown("CanvasPausa"));
  press("BotonReiniciarPausa");
  frames(1);
  EXPECT_EQ(scene(), "Nivel1");
  EXPECT_FALSE(shown("CanvasPausa")) << "a fresh level";
  EXPECT_EQ(world().time_scale(), 1.0) << "the restart let time run before the load";
  EXPECT_FALSE(shown("BotonPausa")) << "hidden again for the new level's first 3 s";
  // 200 frames are about 3.3 s. With the time scale still at 0 the delay would not run out and the
  // button would stay hidden.
  frames(200);
  EXPECT_TRUE(shown("BotonPausa")) << "and shown after them: time runs";
}

TEST_F(MenuFlow, TheMuteStateCrossesToTheNextScene) {
  start("Menu");
  frames(2);
  EXPECT_FALSE(rt().audio().paused()) << "the first scene starts with sound";
  press("BotonSonidoMenu");
  EXPECT_TRUE(rt().audio().paused());
  frames(1);
  EXPECT_TRUE(SelectorDeIdioma::ElJuegoEstaMuteado);
  press("BotonJugar");
  // Needs the selector that the press before it opened.
  press("BotonNivel1");
  frames(2);
  ASSERT_EQ(scene(), "Nivel1");
  EXPECT_TRUE(rt().audio().paused());
  EXPECT_TRUE(obj("ImegenMute").active_self());
  EXPECT_FALSE(obj("ImegenMusic").active_self());
}

TEST_F(MenuFlow, AChosenLanguageReachesTheGameManagerBeforeItsPushBack) {
  save_.write(0, 0);
  start("Menu");
  frames(3);
  ASSERT_EQ(GameManager::IdiomaSeleccionadoGM, "Ingles");
  press("BotonOpciones");
  press("BotonEspanol");
  // Whatever order the scene lists them in, the selector's frame runs first.
  EXPECT_EQ(GameManager::IdiomaSeleccionadoGM, "Espanol");
  // Both statics are read after the single frame that press() ran. Had the manager pushed its
  // value back first, the old "Ingles" would have overwritten the choice.
  EXPECT_EQ(SelectorDeIdioma::IdiomaSeleccionado, "Espanol");
  frames(1);
  EXPECT_TRUE(shown("TextoOpciones"));
}

TEST_F(MenuFlow, APlayersBindingsFileRebindsAndABrokenOneKeepsTheDefaults) {
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // start() reads it.
  std::ofstream(save_.path() + "/bindings.json")
      << R"({"axes": [], "buttons": [{"name": "UiSubmit", "keys": ["e"], "pad": []}]})";
  start("Menu");
  EXPECT_TRUE(log().contains("Key bindings from " + save_.path() + "/bindings.json"));
  frames(460);
  key(Key::Down);
  key(Key::E);
  EXPECT_TRUE(shown("CanvasSelectLevels"));

  // Opening the file again empties it, so the valid bindings are gone. Here the name is a number
  // instead of a string.
  std::ofstream(save_.path() + "/bindings.json") << R"({"buttons": [{"name": 3}]})";
  start("Menu");
  bool reported = false;
  // start() cleared the log, so a match can only come from this second start. Only the beginning
  // of the message is compared.
  for (const std::string& line : log().lines())
    reported = reported || line.starts_with("Your key bindings were not used");
  EXPECT_TRUE(reported);
  frames(460);
  key(Key::Down);
  // Return submits again, which shows that the defaults are back in force.
  key(Key::Return);
  EXPECT_TRUE(shown("CanvasSelectLevels"));
}

}  // namespace
}  // namespace gf::game::test
