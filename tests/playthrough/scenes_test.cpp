// The menu and the first level as shipped in data/scenes, played in-process: which level buttons
// open, what a button without a level does, the logo intro, the level's solid ground against its
// picture, the pit, and the replays' turning points seen from inside (the game-over panel, the
// revival at the lighthouse, the level-complete panel).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/tiled_map.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/tile_layer.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_text.hpp"
#include "flow/Statics.hpp"
#include "flow/Tags.hpp"
#include "pilot.hpp"
#include "player/PlayerController.hpp"
#include "player/PlayerHealth.hpp"
#include "playthrough_fixture.hpp"

namespace gf::game::test {
namespace {

constexpr int kLevelButtons = 14;
constexpr LayerMask kGround{1u << 6};  // "ground" in data/physics.json

std::string level_button(int level) {
  return "BotonNivel" + std::to_string(level);
}

class MenuScene : public PlaythroughTest {
 protected:
  UiButton& button(int level) { return *obj(level_button(level)).get<UiButton>(); }
  std::string coins_label() { return obj("MonedasTexto").get<UiText>()->text(); }
};

TEST_F(MenuScene, OpensTheButtonsOfTheFinishedLevelsAndSavesAtOnce) {
  struct Case {
    const char* what;
    bool saved;
    int levels, coins;
  } cases[] = {
      {"first run, no save file", false, 0, 0},
      {"three levels finished", true, 3, 40},
      {"every level finished", true, 14, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(save_.save_file());
    if (c.saved) save_.write(c.levels, c.coins);
    start("Menu");
    frames(2);
    for (int level = 1; level <= kLevelButtons; ++level)
      EXPECT_EQ(button(level).interactable, level <= c.levels + 1) << level;
    // The menu's counter is the number beside the coin icon, the same in both languages.
    EXPECT_EQ(coins_label(), std::to_string(c.coins));
    const std::optional<SaveRecord> saved = save_.read();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->nivelesDesbloqueados, c.levels);
    EXPECT_EQ(saved->Coins, c.coins);
  }
}

TEST_F(MenuScene, ALevelWithoutASceneLogsOneLineAndTheMenuStaysUsable) {
  // Every level of the menu is built: a number past the last stands for one that is not.
  save_.write(14, 0);
  start("Menu");
  frames(2);
  press("BotonJugar");
  press("BotonMundoRuinas");
  log().clear();
  obj("GameManager").get<GameManager>()->CambiarNivel(15);
  frames(1);
  EXPECT_EQ(scene(), "Menu");
  ASSERT_EQ(story().size(), 1u);
  EXPECT_TRUE(story()[0].starts_with("Scene 'Nivel15' not found")) << story()[0];
  // No loading image covers the menu for a level that cannot load; level 1 still opens.
  EXPECT_FALSE(shown("PantallaDeCarga"));
  press("BotonMundoCastillo");
  press(level_button(1));
  EXPECT_EQ(scene(), "Nivel1");
}

TEST_F(MenuScene, TheQuitButtonAsksThePlatformToQuit) {
  start("Menu");
  frames(2);
  EXPECT_FALSE(rt().app().quit_requested());
  press("BotonSalir");
  EXPECT_TRUE(rt().app().quit_requested());
}

TEST_F(MenuScene, TheLogoPlaysOnceThenTheOverlayClears) {
  start("Menu");
  const UiImage& overlay = *obj("Overlay").get<UiImage>();
  frames(2);
  EXPECT_TRUE(shown("Logo"));
  EXPECT_TRUE(shown("TextoLogo"));
  EXPECT_FLOAT_EQ(overlay.color.a, 1.f);
  frames(6 * 60);  // the logo's clip hides it before the fade begins
  EXPECT_FALSE(shown("Logo"));
  EXPECT_FALSE(shown("TextoLogo"));
  frames(62);
  EXPECT_FLOAT_EQ(overlay.color.a, 0.f);
  // Back from a level, the menu fades in at once and shows no logo.
  press("BotonJugar");
  press(level_button(1));
  ASSERT_EQ(scene(), "Nivel1");
  world().request_scene("Menu");
  frames(2);
  EXPECT_EQ(scene(), "Menu");
  EXPECT_FALSE(shown("Logo"));
  EXPECT_LT(obj("Overlay").get<UiImage>()->color.a, 1.f);
}

class Nivel1Scene : public Pilot {
 protected:
  // As if the menu had been shown before (set before the first frame): the level's fader fades
  // in at once.
  void start_level() {
    start("Nivel1");
    statics.EsElMenu = false;
  }
  Object& player() { return obj("Player"); }
  // Above the bottomless pit's fall zone, at the height of the spawn point.
  Vec2 over_the_pit() {
    return {obj("ZonaDeCaida").position().x, obj("PuntoDeOrigen").position().y + kTileSize};
  }
  PlayerHealth& health() { return *player().get<PlayerHealth>(); }
  // Plays a replay of data/replays from program start in the menu.
  void play(std::string_view name) {
    start("Menu");
    std::string error;
    ASSERT_TRUE(rt().start_replay(replay_path(name), &error)) << error;
  }
};

// Every shipped level: the boxes generated from its solid tile layers cover every solid tile and
// nothing else, they are few, and the pieces taller than wide are the walls.
std::vector<std::string> shipped_levels() {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(std::string(GEMFALL_DATA_DIR) + "/levels"))
    if (e.path().extension() == ".tmj") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

// The names of the layers a map marks solid.
std::vector<std::string> solid_layers(const std::string& level) {
  std::ifstream in(std::string(GEMFALL_DATA_DIR) + "/levels/" + level + ".tmj");
  const nlohmann::json map = nlohmann::json::parse(in);
  std::vector<std::string> out;
  for (const auto& l : map["layers"])
    for (const auto& p : l.value("properties", nlohmann::json::array()))
      if (p["name"] == "solid" && p["value"] == true) out.push_back(l["name"]);
  return out;
}

class LevelGround : public PlaythroughTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(LevelGround, TheGeneratedBoxesCoverTheSolidTilesAndNothingElse) {
  start(GetParam());
  frames(1);
  const std::vector<std::string> layers = solid_layers(GetParam());
  ASSERT_FALSE(layers.empty());
  std::vector<const TileLayer*> solid;
  for (const std::string& name : layers)
    solid.push_back(obj(name).get<TileLayer>());
  const TileLayer& first = *solid.front();
  const Vec2 corner = first.object().position();
  PhysicsWorld& physics = rt().physics();
  // Only the map's own boxes: a vase's top or a platform stands on the ground layer too.
  const Object& boxes = obj("Colisiones");
  std::vector<Shape*> hits;
  const auto map_ground = [&](Vec2 centre) {
    hits.clear();
    physics.overlap_circle_all(centre, 0.2f * first.cell_size, hits, kGround);
    return std::any_of(hits.begin(), hits.end(),
                       [&](const Shape* s) { return s->object().parent() == &boxes; });
  };
  int tiles = 0;
  for (int row = 0; row < first.rows_count(); ++row) {
    for (int col = 0; col < first.columns(); ++col) {
      const Vec2 centre{corner.x + (col + 0.5f) * first.cell_size,
                        corner.y - (row + 0.5f) * first.cell_size};
      bool drawn = false;
      for (const TileLayer* l : solid)
        drawn = drawn || l->tile(col, row) >= 0;
      tiles += drawn;
      EXPECT_EQ(map_ground(centre), drawn)
          << "cell " << col << "," << row << " at " << centre.x << "," << centre.y;
    }
  }
  EXPECT_GT(tiles, 100);
  EXPECT_LT(boxes.children().size() * 5, std::size_t(tiles));
  for (const Object* b : boxes.children()) {
    const Vec2 size = b->get<BoxShape>()->size();
    EXPECT_EQ(b->tag() == Name("Wall"), size.y > size.x) << b->name();
  }
}

// Scenes and maps name layers; the game's code tests against their numbers.
TEST(LayerNames, TheDataNamesTheGamesLayers) {
  PhysicsSettings s;
  std::string error;
  ASSERT_TRUE(load_physics_settings(std::string(GEMFALL_DATA_DIR) + "/physics.json", s, &error))
      << error;
  EXPECT_EQ(s.layer("ground"), layer::Ground);
  EXPECT_EQ(s.layer("enemies"), layer::Enemies);
  EXPECT_EQ(s.layer("dead"), layer::DeadThings);
  EXPECT_EQ(s.layer("player"), 8);
  EXPECT_FALSE(s.layers_collide(layer::Enemies, layer::DeadThings));
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelGround, ::testing::ValuesIn(shipped_levels()),
                         [](const auto& info) { return info.param; });

// The level prefab's own labels in every level: one of each pair shows, in the chosen language,
// and the revival's label names the world's price in both.
class LevelLabels : public PlaythroughTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(LevelLabels, FollowTheLanguageAndNameTheWorldsRevivalPrice) {
  const int level = std::stoi(GetParam().substr(5));
  const std::string price = level >= 8 ? "35" : "25";
  const char* const pairs[][2] = {{"TituloGameOverEsp", "TituloGameOver"},
                                  {"TextoRevivir", "BotonRevivir/Texto"},
                                  {"TituloNivelCompletoEsp", "TituloNivelCompleto"},
                                  {"SubtituloNivelCompletoEsp", "SubtituloNivelCompleto"},
                                  {"AyudaEsp", "Ayuda"}};
  for (const bool spanish : {true, false}) {
    SCOPED_TRACE(spanish ? "Espanol" : "Ingles");
    start(GetParam());
    statics.IdiomaSeleccionado = statics.IdiomaSeleccionadoGM = spanish ? "Espanol" : "Ingles";
    frames(3);
    for (const auto& pair : pairs) {
      EXPECT_EQ(obj(pair[0]).active_self(), spanish) << pair[0];
      EXPECT_EQ(obj(pair[1]).active_self(), !spanish) << pair[1];
      EXPECT_NE(get<UiText>(pair[0]).text(), get<UiText>(pair[1]).text()) << pair[0];
    }
    for (const char* label : {"TextoRevivir", "BotonRevivir/Texto"})
      EXPECT_NE(get<UiText>(label).text().find(price), std::string::npos) << label;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelLabels, ::testing::ValuesIn(shipped_levels()),
                         [](const auto& info) { return info.param; });

TEST_F(Nivel1Scene, TheCameraShowsAboutTwentyTilesAndHoldsStillThroughAJump) {
  start_level();
  frames(60);  // settled on the floor, the camera caught up
  const CameraRig& rig = *obj("CameraRig").get<CameraRig>();
  EXPECT_NEAR(rig.view().width() / kTileSize, 20, 1);
  const float still = rig.view().center.y;
  hold(Key::Space, 1);
  float highest = player().position().y, lowest = still, top = still;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    highest = std::max(highest, player().position().y);
    lowest = std::min(lowest, rig.view().center.y);
    top = std::max(top, rig.view().center.y);
  }
  EXPECT_GT(highest - obj("PuntoDeOrigen").position().y, 2 * kTileSize);  // it did jump
  EXPECT_FLOAT_EQ(lowest, still);
  EXPECT_FLOAT_EQ(top, still);
}

TEST_F(Nivel1Scene, FallingIntoThePitOffersRevivalForCoinsOrTheMenu) {
  save_.write(0, 24);
  start_level();
  frames(2);
  const Vec2 spawn = obj("PuntoDeOrigen").position();
  player().set_position(over_the_pit());
  // Below the ledge the hero has no say any more, all the way down.
  ASSERT_TRUE(until([&] { return !player().get<PlayerController>()->enabled(); }, 60));
  ASSERT_TRUE(until([&] { return !player().active(); }, 120));
  EXPECT_TRUE(shown("CanvasGameOver"));
  EXPECT_TRUE(shown("GridGameOver"));
  EXPECT_EQ(obj("MonedasGameOver").get<UiText>()->text(), "Total Coins: 24");
  // Back at the start, whole again, waiting for a revival.
  EXPECT_NEAR(player().position().x, spawn.x, 1e-4);
  EXPECT_EQ(health().Health, 6);

  log().clear();
  press("BotonRevivir");  // 24 coins do not pay for it
  EXPECT_EQ(story(), std::vector<std::string>{"Ya no hay money"});
  EXPECT_FALSE(player().active());
  EXPECT_EQ(GameManager::Coins, 24);

  press("BotonMenuGameOver");
  frames(1);
  EXPECT_EQ(scene(), "Menu");
  const std::optional<SaveRecord> saved = save_.read();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->nivelesDesbloqueados, 0);
  EXPECT_EQ(saved->Coins, 24);
}

TEST_F(Nivel1Scene, TheDeathReplayRevivesTheHeroAtTheLighthouse) {
  save_.write(0, 20);
  play("first-level-death");
  ASSERT_TRUE(until([&] { return scene() == "Nivel1"; }, 600));
  ASSERT_TRUE(until([&] { return shown("CanvasGameOver"); }, 1500));
  EXPECT_FALSE(player().active());
  EXPECT_FALSE(shown("HUD"));
  // The lighthouse moved the spawn point onto itself.
  EXPECT_NEAR(player().position().x, obj("Faro").position().x, 1e-4);
  EXPECT_NEAR(player().position().y, obj("Faro").position().y + 0.05f * kTileSize, 1e-4);
  EXPECT_EQ(GameManager::Coins, 28);

  ASSERT_TRUE(until([&] { return player().active(); }, 120));
  EXPECT_FALSE(shown("CanvasGameOver"));
  EXPECT_FALSE(shown("GridGameOver"));
  EXPECT_TRUE(shown("HUD"));
  EXPECT_EQ(GameManager::Coins, 3);
  EXPECT_EQ(health().Health, 6);
  EXPECT_EQ(obj("BarraDeCorazones").get<UiRect>()->size, Vec2(96, 16));
  const PlayerController& controller = *player().get<PlayerController>();
  EXPECT_TRUE(controller.enabled());
  EXPECT_FLOAT_EQ(controller.speed, 1.2f);
  EXPECT_FLOAT_EQ(controller.jumpForce, 3.7f);

  // The hero walks on: past the spikes, the pit and the gem, back to a menu with level 2 open.
  const float past_the_pit = over_the_pit().x + kTileSize;
  ASSERT_TRUE(until([&] { return player().position().x > past_the_pit; }, 800));
  EXPECT_TRUE(player().active());
  ASSERT_TRUE(until([&] { return rt().replay_finished(); }, 2400));
  EXPECT_EQ(rt().replay_fault(), "");
  EXPECT_EQ(scene(), "Menu");
  EXPECT_TRUE(obj(level_button(2)).get<UiButton>()->interactable);
  EXPECT_FALSE(obj(level_button(3)).get<UiButton>()->interactable);
}

TEST_F(Nivel1Scene, TheGemFreezesTheHeroAndOpensTheLevelCompletePanel) {
  play("level1");
  ASSERT_TRUE(until([&] { return scene() == "Nivel1"; }, 600));
  // Hidden until the red glow: it shows a second after the hero walks into it.
  ASSERT_TRUE(until([&] { return shown("Gema"); }, 2400));
  EXPECT_TRUE(logged("Inicar efecto rojo y aparicion del ruby"));
  EXPECT_FALSE(shown("EfectoRojo") && obj("EfectoRojo").get<BoxShape>()->enabled()) << "once";
  ASSERT_TRUE(until([&] { return shown("Explosion"); }, 600));
  const double burst = world().time();
  EXPECT_TRUE(shown("HUD"));
  ASSERT_TRUE(until([&] { return shown("NivelCompleto"); }, 300));
  // 1 s from the touch to the burst, 2.1 s more to the panel: no interstitial in level 1.
  EXPECT_NEAR(world().time() - burst, 2.1, 0.02);
  EXPECT_TRUE(shown("GridNivelCompleto"));
  EXPECT_FALSE(shown("HUD"));
  EXPECT_EQ(GameManager::Coins, 2);
  frames(10);
  EXPECT_FALSE(player().get<PlayerController>()->enabled());
  EXPECT_EQ(GameManager::nivelesDesbloqueados, 0);  // not before the continue button
  ASSERT_TRUE(until([&] { return scene() == "Menu"; }, 300));
  EXPECT_EQ(GameManager::nivelesDesbloqueados, 1);
  EXPECT_EQ(rt().replay_fault(), "");
}

}  // namespace
}  // namespace gf::game::test
