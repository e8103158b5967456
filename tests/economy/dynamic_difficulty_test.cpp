// Dynamic difficulty: which passages reveal a hidden heart, through the coordinator's relay of
// health and coins, and which areas decide once or on every passage.
#include <gtest/gtest.h>

#include <string>

#include "economy/DificultadDinamicaHijo.hpp"
#include "economy/DificultadDinamicaPadre.hpp"
#include "economy/TriggerArea.hpp"
#include "engine/physics/shape.hpp"
#include "level_fixture.hpp"

namespace gf::game::test {
namespace {

using DynamicDifficultyTest = LevelTest;

// The coordinator with one area in slot 3 (the others unset or unflagged), its hidden heart, and
// a stand-alone area with its own heart further on.
std::string difficulty_scene(bool first_five, bool after_five, int minimum) {
  auto b = [](bool v) { return v ? "true" : "false"; };
  return player_json() + R"(,
    {"id": 40, "name": "DificultadDinamica", "components": [
      {"type": "DificultadDinamicaPadre", "CorazonHijo3": 41, "CorazonHijo3Activo": true,
       "CorazonHijo5": 41}]},
    {"id": 41, "name": "Zona", "components": [
      {"type": "BoxShape", "size": [1, 2], "is_trigger": true},
      {"type": "DificultadDinamicaHijo", "EsDelInicio5niveles": )" +
         b(first_five) + R"(, "EsDespuesdelnivel5": )" + b(after_five) +
         R"(, "VidaMinimaParaCorazon": )" + std::to_string(minimum) + R"(, "Corazon": 42}]},
    {"id": 42, "name": "CorazonOculto", "active": false, "position": [0, 3]},
    {"id": 50, "name": "ZonaSola", "position": [10, 0], "components": [
      {"type": "BoxShape", "size": [1, 2], "is_trigger": true},
      {"type": "DificultadDinamicaScript", "Corazon": 51}]},
    {"id": 51, "name": "CorazonSolo", "active": false, "position": [10, 3]})";
}

TEST_F(DynamicDifficultyTest, AnAreaRevealsItsHeartAtLowHealthAndAfterLevelFiveOnlyToThePoor) {
  struct Case {
    const char* what;
    bool first_five, after_five;
    int health, coins;
    bool heart;
  } cases[] = {
      {"first five: low health, many coins", true, false, 2, 500, true},
      {"first five: exactly at the threshold", true, false, 3, 0, true},
      {"first five: above the threshold", true, false, 4, 0, false},
      {"after five: low health, 19 coins", false, true, 2, 19, true},
      {"after five: low health, 20 coins", false, true, 2, 20, false},
      {"after five: at the threshold, no coins", false, true, 3, 0, true},
      {"after five: healthy and poor", false, true, 5, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    load(difficulty_scene(c.first_five, c.after_five, 3));
    step();
    // The game manager's relay of the coins, the player's health on a hit; the coordinator
    // hands both on within the frame.
    gf::send(&obj("DificultadDinamica"), msg::MonedasActualesRecibidorDD, c.coins);
    gf::send(&obj("DificultadDinamica"), msg::VidaActualRecibidor, c.health);
    step();
    EXPECT_EQ(get<DificultadDinamicaHijo>("Zona").Health, c.health);
    EXPECT_EQ(get<DificultadDinamicaHijo>("Zona").Coins, c.coins);
    move("Player", {0, 0});
    step();
    EXPECT_EQ(active("CorazonOculto"), c.heart);
    EXPECT_EQ(logged("Las monedas actulaes de DD son" + std::to_string(c.coins)), c.after_five);
    EXPECT_EQ(logged("Las Corazones actulaes de DD son" + std::to_string(c.health)), c.after_five);
    TearDown();
  }
}

TEST_F(DynamicDifficultyTest, ThePassageSettlesAnAreaAndOnlyFlaggedSlotsAreServed) {
  load(difficulty_scene(true, false, 3));
  step();
  // Full health at the first passage (the coordinator starts at 6).
  move("Player", {0, 0});
  step();
  EXPECT_FALSE(active("CorazonOculto"));
  // Back later at one heart: the area is spent.
  move("Player", {-5, 0});
  gf::send(&obj("DificultadDinamica"), msg::VidaActualRecibidor, 1);
  step();
  move("Player", {0, 0});
  step(3);
  EXPECT_FALSE(active("CorazonOculto"));
  // Every frame the flagged slot hears health then coins; the unflagged slot 5 (the same area)
  // adds nothing.
  clear_heard();
  step();
  EXPECT_EQ(received("Zona").names(),
            (std::vector<std::string>{"CorazonesActuales", "CoinsActuales"}));

  // An area with neither flag stays armed and does nothing.
  SetUp();
  load(difficulty_scene(false, false, 3));
  gf::send(&obj("DificultadDinamica"), msg::VidaActualRecibidor, 1);
  step();
  move("Player", {0, 0});
  step();
  EXPECT_FALSE(active("CorazonOculto"));
  EXPECT_TRUE(own_trigger_area(obj("Zona"))->enabled());
}

TEST_F(DynamicDifficultyTest, TheStandAloneAreaRevealsOnEveryPassageAtThreeHeartsOrFewer) {
  load(difficulty_scene(true, false, 3));
  step();
  auto pass = [&] {
    move("Player", {10, 0});
    step();
    move("Player", {-5, 0});
    step();
  };
  // Never hit in this scene: its health is 0, so the heart shows.
  pass();
  EXPECT_TRUE(active("CorazonSolo"));
  obj("CorazonSolo").set_active(false);

  gf::send(&obj("ZonaSola"), msg::VidaActualRecibidor, 4);
  EXPECT_TRUE(logged("Dificultad dinamica, la vida actual es 4"));
  pass();
  EXPECT_FALSE(active("CorazonSolo"));
  gf::send(&obj("ZonaSola"), msg::VidaActualRecibidor, 3);
  pass();
  EXPECT_TRUE(active("CorazonSolo"));
  // Taken: gone for good, and a later passage does nothing to it.
  world().remove(obj("CorazonSolo"));
  step();
  pass();
  EXPECT_FALSE(exists("CorazonSolo"));
}

}  // namespace
}  // namespace gf::game::test
