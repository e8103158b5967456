// The small components of the menu and the level panels through inline scenes: the thumbnail
// slideshow, the pause button's delay, the pause itself, the last-world restorer in a level,
// quitting, the privacy pages, the controls guide, the loading screen's music and the input
// check's lines.
#include "support/scene_fixture.hpp"

#include "engine/audio/sound_source.hpp"
#include "engine/files/files.hpp"
#include "flow/AcivarCanvasDeLaUltimaUbicacionEnElMenu.hpp"
#include "flow/BotonSilenciarJuegoScript.hpp"
#include "flow/CambioDeMiniatura.hpp"
#include "flow/LinksPoliticasPrivacidad.hpp"
#include "flow/PausaScript.hpp"
#include "flow/QuitGame.hpp"

namespace gf::game::test {
namespace {

using gf::test::SceneFixture;
// An empty subclass that gives these tests their own suite name; the helpers all come from
// SceneFixture.
class MenuComponents : public SceneFixture {};

TEST_F(MenuComponents, TheSlideshowShowsEachPictureForItsTimeInTurnForever) {
  load(R"({"id": 1, "name": "Miniatura", "components": [{"type": "CambioDeMiniatura",
             "I1": 2, "I2": 3, "I3": 4}]},
          {"id": 2, "name": "I1"}, {"id": 3, "name": "I2", "active": false},
          {"id": 4, "name": "I3", "active": false})");
  frames(1);
  // The slideshow is started by this message, and the times in the table count from here, not from
  // the load.
  gf::send(obj("Miniatura"), Name("LoopImg"));
  // Seconds after LoopImg, and the one picture shown then.
  const struct {
    // The samples after the first lie 2.5 seconds or a multiple of it apart, and a round of three
    // pictures takes 7.5. So 40.1 is five rounds after 2.6 and shows I1 again, which checks that
    // the loop goes on after its first rounds.
    double at;
    const char* shown;
  } steps[] = {{1.0, "I1"},  {2.6, "I1"},  {5.1, "I2"},  {7.6, "I3"}, {10.1, "I1"},
               {12.6, "I2"}, {15.1, "I3"}, {40.1, "I1"}, {42.6, "I2"}};
  double now = 0;
  for (const auto& s : steps) {
    // seconds takes a duration and not a point in time, so it gets the difference from the last
    // sample.
    seconds(s.at - now);
    now = s.at;
    for (const char* name : {"I1", "I2", "I3"})
      EXPECT_EQ(active(name), std::string(name) == s.shown) << name << " at " << s.at;
  }
}

TEST_F(MenuComponents, ThePauseButtonShowsAfterThreeSecondsOfGameTime) {
  load(R"({"id": 1, "name": "Pausa", "components": [
            {"type": "BotonPausaIniciador", "BotonPausa": 2},
            {"type": "PausaScript", "CanvasPausa": 3, "GridPausa": 4}]},
          {"id": 2, "name": "BotonPausa", "components": [{"type": "UiButton", "target": 1,
             "component": "PausaScript", "operation": "ActivataBotonPausa"}]},
          {"id": 3, "name": "CanvasPausa", "active": false},
          {"id": 4, "name": "GridPausa", "active": false})");
  frames(1);
  // The scene starts the button active, so by the end of the first frame it has already been
  // hidden to begin the wait.
  EXPECT_FALSE(active("BotonPausa"));
  seconds(1);
  world().set_time_scale(0);  // held: the wait does not run
  frames(300);
  EXPECT_FALSE(active("BotonPausa"));
  world().set_time_scale(1);
  // The frames at time scale 0 add nothing, so this makes 1 + 1.9 = 2.9 seconds of game time, just
  // short of three; the 0.2 below takes it to 3.1.
  seconds(1.9);
  EXPECT_FALSE(active("BotonPausa"));
  seconds(0.2);
  ASSERT_TRUE(active("BotonPausa"));
  press("BotonPausa");
  EXPECT_TRUE(active("CanvasPausa"));
  EXPECT_TRUE(active("GridPausa"));
  EXPECT_EQ(world().time_scale(), 0.0);
  // Pausing works through the time scale: at 0 the frames still run but world time stands still,
  // until Reanudar sets the scale back to 1.
  const double held = world().time();
  frames(30);
  EXPECT_EQ(world().time(), held);
  gf::call(get<PausaScript>("Pausa"), Name("Reanudar"));
  EXPECT_EQ(world().time_scale(), 1.0);
  EXPECT_TRUE(active("CanvasPausa")) << "hiding the panel is the close control's own call";
}

TEST_F(MenuComponents, InALevelTheRestorerRecordsItsWorldEveryFrame) {
  load(R"({"id": 1, "name": "GameManager", "components": [{"type": "GameManager"}]},
          {"id": 2, "name": "UltimaUbicacion", "components": [{"type":
            "AcivarCanvasDeLaUltimaUbicacionEnElMenu", "CambiadorDeCanvasLozalizaciones": 1,
            "Mundo3": true}]})");
  frames(3);
  // The flag is static so that it outlives the level and can tell the menu which world the player
  // came from.
  EXPECT_TRUE(AcivarCanvasDeLaUltimaUbicacionEnElMenu::Mundo3Static);
  EXPECT_FALSE(AcivarCanvasDeLaUltimaUbicacionEnElMenu::Mundo1Static);
  // Three frames give three of each message, as they are sent every frame and not just when the
  // flag changes.
  EXPECT_EQ(count("ActivaSelectorDeNiveles"), 3) << "the game manager answers, with no effect";
  EXPECT_EQ(count("ActivaSelectorDeNiveleMundo3"), 3);
  // In a level the restorer does not ask for the video caption; that message belongs to its work
  // in the menu.
  EXPECT_EQ(count("TextoDelBotonVideoRewar"), 0);
  EXPECT_TRUE(exists("UltimaUbicacion"));
}

TEST_F(MenuComponents, LeavingARuinsLevelOpensTheShippedMenuOnTheRuins) {
  // A ruins level as small as it gets: its game manager, its world, and a way out.
  write_scene("Nivel8", R"({"objects": [
    {"id": 1, "name": "GameManager", "components": [{"type": "GameManager", "nivelActual": 8}]},
    {"id": 2, "name": "UltimaUbicacion", "components": [{"type":
      "AcivarCanvasDeLaUltimaUbicacionEnElMenu", "CambiadorDeCanvasLozalizaciones": 1,
      "Mundo2": true}]},
    {"id": 3, "name": "BotonMenu", "components": [{"type": "UiButton", "target": 1,
      "component": "GameManager", "operation": "CambiarNivel", "int_arg": 0}]}]})");
  // Only the level is written above; the menu that follows is the shipped scene, which is why its
  // objects can be checked by name.
  load_scene("Nivel8");
  frames(5);
  press("BotonMenu");
  // The scene has already changed here, so press also runs the frame that carries out the load,
  // unlike a bare call to CambiarNivel.
  ASSERT_EQ(world().scene_name(), "Menu");
  frames(1);
  EXPECT_TRUE(active("CanvasSelectLevels"));
  EXPECT_FALSE(active("CanvasMP"));
  for (const char* shown :
       {"ContenidoRuinas", "MiniaturaRuinas", "DescripcionRuinas", "Ruinas", "BotonRuins"})
    EXPECT_TRUE(active(shown)) << shown;
  for (const char* hidden : {"ContenidoCastillo", "ContenidoAldea", "MiniaturaCastillo",
                             "DescripcionAldea", "Castillo", "BotonCastillo"})
    EXPECT_FALSE(active(hidden)) << hidden;
  EXPECT_GE(count("TextoDelBotonVideoRewar"), 1) << "the video caption is refreshed";
  // The flag is used up once the ruins have been opened. Left set, it would still name the ruins
  // the next time the menu is loaded.
  EXPECT_FALSE(AcivarCanvasDeLaUltimaUbicacionEnElMenu::Mundo2Static);
  // Back to the main menu and into the selector again: the castle opens by its own button.
  press("FlechaVerde");
  press("BotonJugar");
  press("BotonMundoCastillo");
  // The restored world is only a starting choice: the castle's button must replace the ruins'
  // content and not add to it.
  EXPECT_TRUE(active("ContenidoCastillo"));
  EXPECT_FALSE(active("ContenidoRuinas"));
  EXPECT_TRUE(active("Castillo"));
}

TEST_F(MenuComponents, QuitLogsAndAsksThePlatformAndThePrivacyLinksOpenTheSettingsPages) {
  load(R"({"id": 1, "name": "Menu", "components": [{"type": "QuitGame"},
            {"type": "LinksPoliticasPrivacidad"}]})");
  frames(1);
  gf::call(get<QuitGame>("Menu"), Name("Quit"));
  EXPECT_TRUE(rt().app().quit_requested());
  EXPECT_TRUE(logged("Sali"));
  LinksPoliticasPrivacidad& links = get<LinksPoliticasPrivacidad>("Menu");
  links.IrAPoliticasEspanol();
  links.IrAPoliticasIngles();
  // The addresses come from the settings, as the scene sets none, and are recorded in the order of
  // the calls, Spanish first.
  EXPECT_EQ(rt().app().opened_urls(),
            (std::vector<std::string>{rt().settings().privacy_pages.spanish,
                                      rt().settings().privacy_pages.english}));
  EXPECT_FALSE(rt().app().spawn_opener()) << "tests never start a browser";
  // What is not a web page is refused and logged, never opened.
  links.PoliticaIngles = "file:///etc/passwd";
  links.IrAPoliticasIngles();
  EXPECT_EQ(rt().app().opened_urls().size(), 2u);
}

TEST_F(MenuComponents, TheGuideAndTheLoadingScreenActAtCreation) {
  load(R"({"id": 1, "name": "Guia", "components": [{"type": "CambiarBotonesTeclasGuiaScript",
             "EsTouch": true, "Touch": 2, "Botones": 3}]},
          {"id": 2, "name": "Touch", "active": false}, {"id": 3, "name": "Botones"},
          {"id": 4, "name": "Musica", "components": [
            {"type": "SoundSource", "clip": "music_menu", "loop": true, "play_on_enable": true},
            {"type": "BotonSilenciarJuegoScript", "ElJuegoEstaMuteado": false}]},
          {"id": 5, "name": "PantallaDeCarga", "active": false, "components": [
            {"type": "SilenciaPantallaCarga", "MainCamera": 4}]})");
  frames(1);
  // With EsTouch set, the guide swaps the state the scene starts with, in which Touch is hidden
  // and Botones is shown.
  EXPECT_TRUE(active("Touch"));
  EXPECT_FALSE(active("Botones"));
  EXPECT_TRUE(get<SoundSource>("Musica").enabled());
  // The loading screen starts inactive, so its component acts only when the object is switched on,
  // and it does so at once, with no frame in between.
  obj("PantallaDeCarga").set_active(true);
  EXPECT_FALSE(get<SoundSource>("Musica").enabled()) << "the music stops, unmuted or not";
  // The source is disabled directly and the mute flag stays false, so silencing the loading screen
  // does not alter the player's own sound setting.
  EXPECT_FALSE(get<BotonSilenciarJuegoScript>("Musica").ElJuegoEstaMuteado);
}

TEST_F(MenuComponents, TheInputCheckWritesItsLinesInOrder) {
  load(R"({"id": 1, "name": "Prueba", "components": [{"type": "TestingKeys"}]})");
  frames(1);
  log().clear();
  // Queued events take effect in the next frame. Both are queued before it, so a single frame has
  // to report them together.
  rt().queue(InputEvent::key_down(Key::Space));
  rt().queue(InputEvent::pointer_down(0));
  frames(1);
  // The order is the component's own and not that of the events: the pointer's lines come first
  // although Space was queued before it. Space gives two lines, one for the key and one for the
  // jump.
  EXPECT_EQ(log_lines(),
            (std::vector<std::string>{"button pressed", "button is pressed",
                                      "Using Keycode. You can use this to make the player jump",
                                      "Using Jump. You can use this to make the player jump"}));
  log().clear();
  rt().queue(InputEvent::pointer_up(0));
  rt().queue(InputEvent::key_down(Key::Right));
  frames(1);
  // Only two lines: the pointer is no longer held, and Space, though never released, is reported
  // only in the frame it goes down.
  ASSERT_EQ(log_lines().size(), 2u);
  EXPECT_EQ(log_lines()[0], "button released");
  // One frame after the key goes down the axis is still below 0.1 and not yet at its full value,
  // so only the start of the number is compared.
  EXPECT_TRUE(log_lines()[1].starts_with("Horizontal axis is 0.0")) << log_lines()[1];
}

}  // namespace
}  // namespace gf::game::test
