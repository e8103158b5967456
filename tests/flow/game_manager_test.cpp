/*
 * Drives the game manager through small inline scenes and checks what it does to the scene's
 * objects, the saved file, the log and the messages it relays. The suites are aliases of one
 * fixture, so they differ in name only and share its helpers. A test loads a scene, calls
 * operations by their bound names and then steps frames, because scene changes, counters, relays
 * and the menu's first save happen in a frame and not in the call. Progress is held in statics
 * that outlive a scene load, which is why the tables set or reset it for each case.
 */
#include "flow_fixture.hpp"

namespace gf::game::test {
namespace {

using GameManagerLevels = FlowTest;
using GameManagerShop = FlowTest;
using GameManagerRevival = FlowTest;
using GameManagerCounters = FlowTest;
using GameManagerMenu = FlowTest;
using GameManagerRun = FlowTest;

// ---------------------------------------------------------------- levels

TEST_F(GameManagerLevels, FinishingALevelUnlocksOnlyPastTheHighestFinished) {
  // Both numbers move together or not at all: finishing level 6 with 5 finished gives 6 finished
  // and nivelActual 7, while replaying level 3 leaves 5 and 3 as they were.
  struct Case {
    int finished, level;  // nivelesDesbloqueados before, nivelActual of the scene
    int finished_after, level_after;
  } cases[] = {
      {5, 3, 5, 3},     // replaying an earlier level
      {5, 5, 5, 5},     // replaying the highest finished one
      {5, 6, 6, 7},     // finishing the next one
      {0, 1, 1, 2},     // the first level of a new game
      {13, 14, 14, 15}  // the last level
  };
  // Each case ends by going to the menu, so its scene file has to exist before the first call; a
  // load without a file would leave the level running.
  write_scene("Menu", menu_scene(3));
  for (const Case& c : cases) {
    // Static progress survives the load below, so each case starts from a reset instead of from
    // what the previous case left behind.
    reset_flow_statics();
    ASSERT_TRUE(load(level_scene({.nivel = c.level}), "Nivel" + std::to_string(c.level)));
    GameManager::nivelesDesbloqueados = c.finished;
    call("DesbloquearNivel");
    EXPECT_EQ(GameManager::nivelesDesbloqueados, c.finished_after) << c.finished << "/" << c.level;
    EXPECT_EQ(gm().nivelActual, c.level_after);
    EXPECT_TRUE(obj("PantallaDeCarga").active_self()) << "the loading image shows";
    // The call has only requested the menu; this step carries the load out, which is why the
    // loading image could still be checked in the level above.
    world().step_frame();
    EXPECT_EQ(world().scene_name(), "Menu");
  }
}

// Follows the whole route over a scene change: level 6 is finished, the menu's first frame saves
// and opens the buttons, and one of those buttons leads on to level 7.
TEST_F(GameManagerLevels, TheMenuAfterALevelSavesAndOpensTheNextButton) {
  write_scene("Menu", menu_scene(15));
  write_scene("Nivel6", level_scene({.nivel = 6}));
  // With five levels finished, level 6 is the next new one, so finishing it raises the count to 6.
  // Set to 6 or more, the same call would count as a replay.
  GameManager::nivelesDesbloqueados = 5;
  ASSERT_TRUE(world().load_scene_now("Nivel6"));
  world().run_frames(2);
  GameManager::Coins = 40;  // picked up in the level
  call("DesbloquearNivel");
  // The first frame performs the load and the second is the menu's own first frame, in which the
  // save is written and the buttons open.
  world().run_frames(2);
  ASSERT_EQ(world().scene_name(), "Menu");
  // Indices start at 0 and button i opens level i + 1, so six finished levels enable indices 0 to
  // 6, which are levels 1 to 7.
  EXPECT_EQ(enabled_buttons(), up_to(6)) << "button 6 opens level 7";
  EXPECT_EQ(read_save(), (SaveRecord{6, 40, std::nullopt}));

  // A level button of the menu opens its level.
  ASSERT_TRUE(rt().ui().press_button(world(), "Nivel7Boton"));
  EXPECT_FALSE(rt().ui().press_button(world(), "Nivel8Boton")) << "still locked";
  // The file can be written after the press because the press only requests the level; the scene
  // is looked up when the next step carries the load out.
  write_scene("Nivel7", level_scene({.nivel = 7}));
  world().step_frame();
  EXPECT_EQ(world().scene_name(), "Nivel7");
}

TEST_F(GameManagerLevels, CambiarNivelLoadsTheMenuOrTheNumberedLevel) {
  write_scene("Menu", menu_scene(1));
  write_scene("Nivel12", level_scene({.nivel = 12}));
  const struct {
    int nivel;
    const char* scene;
  } cases[] = {{0, "Menu"}, {12, "Nivel12"}};
  for (const auto& c : cases) {
    // Reloaded for each case, since the previous one ended in another scene and the check below
    // expects to start from Nivel3.
    ASSERT_TRUE(load(level_scene(), "Nivel3"));
    call("CambiarNivel", c.nivel);
    EXPECT_EQ(world().scene_name(), "Nivel3") << "the load waits for the end of the frame";
    world().step_frame();
    EXPECT_EQ(world().scene_name(), c.scene);
  }
  // VolverAlMenu is CambiarNivel(0); a level without a scene file leaves the current one running.
  ASSERT_TRUE(load(level_scene(), "Nivel3"));
  call("VolverAlMenu");
  world().step_frame();
  EXPECT_EQ(world().scene_name(), "Menu");
  ASSERT_TRUE(load(level_scene(), "Nivel3"));
  // No Nivel99 file was written, so the request comes to nothing and the scene name is unchanged
  // after the step.
  call("CambiarNivel", 99);
  world().step_frame();
  EXPECT_EQ(world().scene_name(), "Nivel3");
}

TEST_F(GameManagerLevels, TheHiddenSequenceLocksThenOpensEveryLevel) {
  // Replaces the thresholds with short ones: the third press sets the finished count to 0 and the
  // fifth sets it to 14.
  rt().settings().unlock_sequence = {3, 5};
  write_scene("Menu", menu_scene(15));
  ASSERT_TRUE(world().load_scene_now("Menu"));
  world().step_frame();
  GameManager::nivelesDesbloqueados = 6;
  call("TrucoDesbloquearNiveles");
  call("TrucoDesbloquearNiveles");
  EXPECT_EQ(GameManager::nivelesDesbloqueados, 6);
  call("TrucoDesbloquearNiveles");
  EXPECT_EQ(GameManager::nivelesDesbloqueados, 0) << "first threshold";
  call("TrucoDesbloquearNiveles");
  call("TrucoDesbloquearNiveles");
  EXPECT_EQ(GameManager::nivelesDesbloqueados, 14) << "second threshold";
  // Further presses before the menu reloads do nothing, even passing the first count again.
  for (int i = 0; i < 10; ++i)
    call("TrucoDesbloquearNiveles");
  EXPECT_EQ(GameManager::nivelesDesbloqueados, 14);
  // The counter stops at the last threshold: ten further calls leave it at 5 and not at 15, so
  // neither threshold can be reached a second time.
  EXPECT_EQ(gm().truco_presses(), 5);
  world().run_frames(2);  // the load, then the new menu's first frame
  ASSERT_EQ(world().scene_name(), "Menu");
  EXPECT_EQ(enabled_buttons(), up_to(14));
  // The finished count is static, so it crosses the reload and the new menu's first frame saves
  // it. The press counter belongs to the instance and starts again at 0.
  EXPECT_EQ(read_save()->nivelesDesbloqueados, 14);
  EXPECT_EQ(gm().truco_presses(), 0) << "the reloaded menu counts afresh";
}

// ---------------------------------------------------------------- the shop

TEST_F(GameManagerShop, PurchasesAtEachPriceAndHealth) {
  // The rows bracket each price from both sides where they can: 10 coins buy one heart and 9 do
  // not. For Agregar2CorazonRuinas, 26 coins leave 1, so the price is 25, and 24 are refused.
  // hearts_sent is the amount in the message, not the gain: at health 5 three hearts are sent, and
  // min(6, 5 + 3) leaves 6.
  struct Case {
    const char* op;
    int coins, health;
    int coins_after, health_after;
    int hearts_sent;  // 0: no "AddHealth"
    const char* panel;
    const char* sound;
  } cases[] = {
      {"Agregar1Corazon", 10, 5, 0, 6, 1, "CorazonesComprado", "SonidoHeartComprado"},
      {"Agregar1Corazon", 9, 5, 9, 5, 0, "NoQuedanMonedas", "NoSound"},
      {"Agregar2Corazon", 15, 0, 0, 2, 2, "CorazonesComprado", "SonidoHeartComprado"},
      {"Agregar2Corazon", 14, 0, 14, 0, 0, "NoQuedanMonedas", "NoSound"},
      // Accepted at 5 with more hearts than fit: the full price is paid, health stops at 6.
      {"Agregar3Corazon", 20, 5, 0, 6, 3, "CorazonesComprado", "SonidoHeartComprado"},
      {"Agregar3Corazon", 19, 1, 19, 1, 0, "NoQuedanMonedas", "NoSound"},
      {"Agregar1CorazonRuinas", 20, 4, 0, 5, 1, "CorazonesComprado", "SonidoHeartComprado"},
      {"Agregar1CorazonRuinas", 19, 4, 19, 4, 0, "NoQuedanMonedas", "NoSound"},
      {"Agregar2CorazonRuinas", 26, 3, 1, 5, 2, "CorazonesComprado", "SonidoHeartComprado"},
      {"Agregar2CorazonRuinas", 24, 3, 24, 3, 0, "NoQuedanMonedas", "NoSound"},
      {"Agregar3CorazonRuinas", 30, 6, 30, 6, 0, "VidaLlena", "NoSound"},
      {"Agregar3CorazonRuinas", 30, 2, 0, 5, 3, "CorazonesComprado", "SonidoHeartComprado"},
      // Coins are checked first: too few coins at full health is the no-coins refusal.
      {"Agregar1Corazon", 5, 6, 5, 6, 0, "NoQuedanMonedas", "NoSound"},
  };
  const char* panels[] = {"CorazonesComprado", "GastaTusMoendas", "NoQuedanMonedas", "VidaLlena"};
  for (const Case& c : cases) {
    const std::string what = std::string(c.op) + " with " + std::to_string(c.coins) +
                             " coins at health " + std::to_string(c.health);
    ASSERT_TRUE(load(level_scene(), "Nivel3"));
    // The shop decides by the manager's own copy of the health, which is filled by the player's
    // report. The value must be set before the step, or the purchase would be judged on the
    // scene's starting health of 3.
    player().health = c.health;
    world().step_frame();  // the player reports its health
    ASSERT_EQ(gm().vida_actual(), c.health);
    GameManager::Coins = c.coins;
    // Cleared so that the log check at the end sees this purchase alone; an earlier refusal would
    // otherwise still match.
    log().clear();
    call(c.op);
    world().step_frame();
    EXPECT_EQ(GameManager::Coins, c.coins_after) << what;
    EXPECT_EQ(player().health, c.health_after) << what;
    // A purchase sends one message carrying the number of hearts, not one message per heart, so
    // the list holds a single entry or is empty.
    EXPECT_EQ(healed(), c.hearts_sent ? std::vector<int>{c.hearts_sent} : std::vector<int>{})
        << what;
    // Exactly one of the four panels may be active. GastaTusMoendas starts active and no row names
    // it, so both a purchase and a refusal must hide it.
    for (const char* p : panels)
      EXPECT_EQ(obj(p).active_self(), std::string_view(p) == c.panel) << what << ": " << p;
    // The sound objects in the scene are inactive templates. An outcome adds one copy of its own
    // template and none of the other.
    EXPECT_EQ(clones(c.sound), 1) << what;
    EXPECT_EQ(clones(std::string_view(c.sound) == "NoSound" ? "SonidoHeartComprado" : "NoSound"), 0)
        << what;
    // The log line belongs to the shortage of coins alone; a refusal at full health shows
    // VidaLlena and does not write it.
    EXPECT_EQ(log().contains("No Tienes Monedas Suficientes"),
              std::string_view(c.panel) == "NoQuedanMonedas")
        << what;
  }
}

TEST_F(GameManagerShop, ClosingTheShopShowsTheInvitationAgain) {
  ASSERT_TRUE(load(level_scene(), "Nivel3"));
  call("Agregar1Corazon");  // refused: no coins
  ASSERT_TRUE(obj("NoQuedanMonedas").active_self());
  call("CerrarMenuVendedor");
  // Closing brings the four panels back to the state the scene starts in, whichever of them the
  // last outcome had shown.
  EXPECT_TRUE(obj("GastaTusMoendas").active_self());
  EXPECT_FALSE(obj("NoQuedanMonedas").active_self());
  EXPECT_FALSE(obj("VidaLlena").active_self());
  EXPECT_FALSE(obj("CorazonesComprado").active_self());
}

TEST_F(GameManagerShop, UnsetPanelsAndTemplatesAreSkipped) {
  ASSERT_TRUE(load(R"({"objects": [{"id": 1, "name": "GameManager", "components": [
                    {"type": "GameManager"}, {"type": "CargarYGuardar"}]}]})",
                   "Nivel1"));
  GameManager::Coins = 100;
  call("Agregar3Corazon");
  call("RevivirGM");
  call("CerrarMenuVendedor");
  world().run_frames(2);
  // 100 less 20 for the three hearts and 25 for the revival leaves 55, so both charges are made
  // although no panel, sound template, player or game-over object is wired.
  EXPECT_EQ(GameManager::Coins, 55) << "the remaining steps still run";
}

// ---------------------------------------------------------------- revival

TEST_F(GameManagerRevival, RevivalNeedsTheWholePrice) {
  // Each price is tried one coin short and exactly met, 25 for RevivirGM and 35 for
  // RevivirGMRuinas; the last row shows that the surplus is kept, 50 - 35 = 15.
  struct Case {
    const char* op;
    int coins;
    bool revives;
  } cases[] = {{"RevivirGM", 24, false},
               {"RevivirGM", 25, true},
               {"RevivirGMRuinas", 34, false},
               {"RevivirGMRuinas", 35, true},
               {"RevivirGMRuinas", 50, true}};
  for (const Case& c : cases) {
    const std::string what = std::string(c.op) + " with " + std::to_string(c.coins);
    // This option starts the scene with the player inactive and both game-over objects shown, so a
    // revival has something to reverse and a refusal must leave it all in place.
    ASSERT_TRUE(load(level_scene({.player_active = false}), "Nivel3"));
    GameManager::Coins = c.coins;
    log().clear();
    call(c.op);
    const int price = std::string_view(c.op) == "RevivirGM" ? 25 : 35;
    EXPECT_EQ(GameManager::Coins, c.revives ? c.coins - price : c.coins) << what;
    EXPECT_EQ(obj("Player").active_self(), c.revives) << what;
    EXPECT_EQ(revived(), c.revives ? 1 : 0) << what << ": reached once active";
    EXPECT_EQ(obj("CanvasGameOver").active_self(), !c.revives) << what;
    EXPECT_EQ(obj("GridGameOver").active_self(), !c.revives) << what;
    // A refusal is also relayed to the revive button's object, once per attempt; a revival that
    // goes through sends it nothing.
    EXPECT_EQ(refusals(), c.revives ? 0 : 1) << what;
    EXPECT_EQ(log().contains("Ya no hay money"), !c.revives) << what;
  }
}

TEST_F(GameManagerRevival, ARefusedRevivalKeepsTheTouchControlsHidden) {
  ASSERT_TRUE(load(level_scene({.player_active = false}), "Nivel3"));
  call("VolverActivarControlesTacties");
  EXPECT_TRUE(obj("ControlesTactiles").active_self());
  // Hidden again by hand, since the call above has just shown them; otherwise the last check could
  // not tell whether the second call had any effect.
  obj("ControlesTactiles").set_active(false);
  // The refusal clears ActivarControlesTouch, and VolverActivarControlesTacties shows the controls
  // only while that flag is set.
  call("RevivirGM");  // no coins
  call("VolverActivarControlesTacties");
  EXPECT_FALSE(obj("ControlesTactiles").active_self());
  EXPECT_FALSE(gm().ActivarControlesTouch);
}

// ---------------------------------------------------------------- counters, prefixes, relays

TEST_F(GameManagerCounters, CountersFollowTheLanguageMessages) {
  // Until a language message arrives, the counters use the manager's initial prefixes. Each
  // message replaces the prefixes of all four, and the number follows directly, as in "Coins7" or
  // "Monedas: 7".
  struct Step {
    Name message;  // empty: before any
    const char* coins;
    const char* dead;
    const char* shop_coins;
    const char* shop_hearts;
  } steps[] = {
      {{}, "Coins7", "CoinsActuales7", "CoinsActualesVendedor7", "HeartsStringActualesVendedor3"},
      {msg::CambioDeIdiomaCoinsEspanol, "Monedas: 7", "Monedas Actuales: 7", "Monedas Actuales: 7",
       "Corazones Actuales: 3"},
      {msg::CambioDeIdiomaCoinsIngles, "Coins: 7", "Total Coins: 7", "Total Coins: 7",
       "Current Hearts: 3"},
  };
  ASSERT_TRUE(load(level_scene(), "Nivel3"));
  GameManager::Coins = 7;
  for (const Step& s : steps) {
    if (!s.message.empty()) gf::send(obj("GameManager"), s.message);
    world().run_frames(2);  // the player's report reaches the heart counter a frame later
    EXPECT_EQ(text("TextCoins"), s.coins);
    EXPECT_EQ(text("DeadTextCoins"), s.dead);
    EXPECT_EQ(text("VendedorTextCoins"), s.shop_coins);
    EXPECT_EQ(text("VendedorTextHearts"), s.shop_hearts);
  }
  GameManager::Coins = 12;
  gf::send(obj("GameManager"), msg::CambioDeIdiomaCoinsEspanol);
  // One frame is enough here because coins are read straight from the static; only the heart
  // counter has to wait for the player's report.
  world().step_frame();
  EXPECT_EQ(text("TextCoins"), "Monedas: 12");
}

TEST_F(GameManagerCounters, WithoutTheCoinCounterNoneIsWritten) {
  // textCoins acts as the switch for the counters: while it is unset, a frame writes none of them,
  // even those that are wired. The scene's initial "-" therefore shows that a label was never
  // touched.
  ASSERT_TRUE(load(level_scene({.labels = false}), "Nivel3"));
  // Point the other three at their labels: they still stay untouched.
  gm().DeadtextCoins = obj("DeadTextCoins").get<UiText>();
  gm().VendedortextHearts = obj("VendedorTextHearts").get<UiText>();
  GameManager::Coins = 7;
  world().run_frames(2);
  EXPECT_EQ(text("DeadTextCoins"), "-");
  EXPECT_EQ(text("VendedorTextHearts"), "-");
}

TEST_F(GameManagerCounters, RelaysLanguageAndCoinsEveryFrame) {
  ASSERT_TRUE(load(level_scene(), "Nivel3"));
  GameManager::Coins = 9;
  world().run_frames(2);
  // No language yet: the selector hears nothing, so an absent code overwrites nothing.
  EXPECT_TRUE(languages().empty());
  // The log line is written each frame even with no language chosen, so two frames give two lines
  // although nothing is sent to the selector.
  EXPECT_EQ(log().count("idioma cargado"), 2u);
  EXPECT_EQ(coins_relayed(), (std::vector<int>{9, 9}));

  gf::send(obj("GameManager"), msg::idiomaElegido, "Espanol");
  EXPECT_EQ(GameManager::IdiomaSeleccionadoGM, "Espanol");
  gf::send(obj("GameManager"), msg::idiomaElegido, Arg::absent_string());
  EXPECT_EQ(GameManager::IdiomaSeleccionadoGM, "Espanol") << "an absent code is not delivered";
  world().run_frames(3);
  EXPECT_EQ(languages(), (std::vector<std::string>{"Espanol", "Espanol", "Espanol"}))
      << "sent upward from the selector's object";
  EXPECT_EQ(log().count("idioma cargadoEspanol"), 3u);

  // A direct call relays at once, without a frame, and adds a fourth entry to the three from the
  // frames above.
  call("idiomaCargado");
  EXPECT_EQ(languages().size(), 4u);

  gf::send(obj("GameManager"), msg::ContadorDeVida, 4);
  EXPECT_EQ(gm().vida_actual(), 4);
}

// ---------------------------------------------------------------- the menu's first frame

TEST_F(GameManagerMenu, AFirstRunOpensOnlyLevelOne) {
  ASSERT_TRUE(load(menu_scene(5), "Menu"));
  EXPECT_TRUE(enabled_buttons().empty()) << "not before the first frame";
  world().step_frame();
  EXPECT_EQ(enabled_buttons(), up_to(0));
  EXPECT_EQ(read_save(), (SaveRecord{0, 0, std::nullopt})) << "the first menu start creates it";
}

TEST_F(GameManagerMenu, ButtonsFollowTheLoadedProgressUpToTheEndOfTheList) {
  // Button i opens when i is at most the finished count: 3 opens indices 0 to 3, 40 stops at the
  // last of the 15 buttons, and -2 opens none. The count itself is not clamped, so 40 and -2 are
  // saved back unchanged.
  const struct {
    int finished;
    std::vector<int> enabled;
  } cases[] = {{3, up_to(3)}, {14, up_to(14)}, {40, up_to(14)}, {-2, {}}};
  for (const auto& c : cases) {
    reset_flow_statics();
    write_save(SaveRecord{c.finished, 125, "Espanol"});
    ASSERT_TRUE(load(menu_scene(15), "Menu"));
    world().step_frame();
    EXPECT_EQ(enabled_buttons(), c.enabled) << c.finished;
    EXPECT_EQ(read_save(), (SaveRecord{c.finished, 125, "Espanol"}))
        << "writes back what it loaded";
  }
}

TEST_F(GameManagerMenu, AnUnwritableSaveStillOpensTheButtons) {
  write_save(SaveRecord{2, 30, "Ingles"});
  // The save is read during this load, before the folder goes away, so the frame below has only
  // the writing left to fail.
  ASSERT_TRUE(load(menu_scene(5), "Menu"));
  // The storage goes away under the game: the folder is now a file.
  fs::remove_all(save_dir());
  std::ofstream(save_dir()) << "not a folder";
  log().clear();
  world().step_frame();
  EXPECT_EQ(enabled_buttons(), up_to(2));
  EXPECT_EQ(GameManager::nivelesDesbloqueados, 2);
  EXPECT_EQ(GameManager::Coins, 30);
  int failures = 0;
  for (const std::string& line : log().lines())
    failures += line.starts_with("Progress not saved (it is kept in memory for this run): ");
  // One line in all: the menu's first frame tries the save once, reports the failure and goes on
  // to open the buttons from the values in memory.
  EXPECT_EQ(failures, 1);
}

TEST_F(GameManagerMenu, TheRewardIsSavedAtOnce) {
  ASSERT_TRUE(load(menu_scene(3), "Menu"));
  world().step_frame();
  call("Agregar50MonedasRewarVideo");
  // Adding the reward changes only the static, and this call writes it to the file. It must come
  // second, or the file would miss the 50 coins.
  call("GuardarAlGanarRecompensa");
  EXPECT_EQ(read_save(), (SaveRecord{0, 50, std::nullopt}));
  call("AgregarMonedasDebug");
  EXPECT_EQ(GameManager::Coins, 60);
  EXPECT_EQ(read_save()->Coins, 50) << "debug coins wait for the next save";
}

// ---------------------------------------------------------------- run utilities and statics

TEST_F(GameManagerRun, CreationSetsTheFrameRateAndTheLatestInstance) {
  // Set to another value first, so that the 60 read below must come from the game manager's
  // creation.
  world().set_target_frame_rate(30);
  ASSERT_TRUE(load(level_scene(), "Nivel3"));
  EXPECT_EQ(world().target_frame_rate(), 60);
  EXPECT_EQ(GameManager::gameManager, &gm());
  // The scene text holds no reference to the save component; the manager finds it on its own
  // object.
  EXPECT_EQ(gm().cargarYGuardar.get(), obj("GameManager").get<CargarYGuardar>());
  ASSERT_TRUE(load(menu_scene(1), "Menu"));
  EXPECT_EQ(GameManager::gameManager, &gm());
  restart();
  // The static pointer is cleared when its instance goes, so it does not dangle between two
  // worlds.
  EXPECT_EQ(GameManager::gameManager, nullptr) << "a removed instance is forgotten";
}

TEST_F(GameManagerRun, CerrarJuegoAsksToQuit) {
  ASSERT_TRUE(load(level_scene(), "Nivel3"));
  call("CerrarJuego");
  EXPECT_TRUE(rt().app().quit_requested());
}

TEST_F(GameManagerRun, ProgressSurvivesSceneLoads) {
  write_scene("Menu", menu_scene(3));
  ASSERT_TRUE(load(level_scene(), "Nivel3"));
  GameManager::Coins = 33;
  gf::send(obj("GameManager"), msg::idiomaElegido, "Ingles");
  // Level 0 stands for the menu, whose first frame then saves the coins and the language carried
  // over in the statics.
  call("CambiarNivel", 0);
  world().run_frames(2);
  ASSERT_EQ(world().scene_name(), "Menu");
  EXPECT_EQ(GameManager::Coins, 33);
  EXPECT_EQ(GameManager::IdiomaSeleccionadoGM, "Ingles");
  EXPECT_EQ(read_save(), (SaveRecord{0, 33, "Ingles"}));
}

TEST_F(GameManagerRun, GameControllerCountsOnItsOwn) {
  ASSERT_TRUE(load(R"({"objects": [
      {"id": 1, "name": "Label", "components": [{"type": "UiText"}]},
      {"id": 2, "name": "Controller", "components": [{"type": "GameController", "textCoins": 1}]},
      {"id": 3, "name": "Bare", "components": [{"type": "GameController"}]}]})",
                   "Nivel1"));
  // GameController has its own Coins static. The label shows 0 and not 99, which proves that the
  // two counts are separate.
  GameManager::Coins = 99;
  world().step_frame();
  EXPECT_EQ(text("Label"), "Coins0");
  GameController::Coins = 4;
  world().step_frame();
  EXPECT_EQ(text("Label"), "Coins4");
  // The last controller created holds the pointer, here Bare, the last object in the scene. Having
  // no textCoins, it also shows that a controller without a label gets through its frames.
  EXPECT_EQ(GameController::gamecontroller, obj("Bare").get<GameController>());
}

}  // namespace
}  // namespace gf::game::test
