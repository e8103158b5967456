// Coins and heart pickups: what a touch of the player gives, that it is taken once whichever
// shape of the player touches, and that nothing else sets them off.
#include <gtest/gtest.h>

#include <string>

#include "economy/AddCoins.hpp"
#include "economy/CollectibleItem.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/render/sprite.hpp"
#include "level_fixture.hpp"

namespace gf::game::test {
namespace {

using AddCoinsTest = LevelTest;
using CollectibleItemTest = LevelTest;
using PickupsTest = LevelTest;

// Player positions against a pickup of radius 0.3 at the origin: which of its shapes touch.
constexpr Vec2 kRootTouches{0, 0};
constexpr Vec2 kBothTouch{0, 0.6f};
constexpr Vec2 kFeetTouch{0, 1.0f};

// A fragment without outer brackets, to be joined to others with ", " in one load. AddCoins refers
// to its sound and light by id, and ids 10 to 12 keep clear of the heart's 20 to 24, so both can
// stand in the same scene.
std::string coin_json(int monedas, bool tiene_luz) {
  return R"({"id": 10, "name": "Moneda", "components": [
      {"type": "CircleShape", "radius": 0.3, "is_trigger": true},
      {"type": "AddCoins", "Monedas": )" +
         std::to_string(monedas) + R"(, "SonidoCoin": 11, "TieneLuz": )" +
         (tiene_luz ? "true" : "false") + R"(, "Luz": 12}]},
    {"id": 11, "name": "SonidoCoin", "active": false, "position": [3, 4]},
    {"id": 12, "name": "LuzMoneda", "position": [0, 1]})";
}

TEST_F(AddCoinsTest, ATouchAddsTheCoinsOnceAndTheCoinGoes) {
  struct Case {
    const char* what;
    int monedas;
    bool tiene_luz;
    Vec2 player;
  } cases[] = {
      {"one coin", 1, false, kRootTouches},
      {"a stack worth five, two player shapes at once", 5, true, kBothTouch},
      {"worth nothing still vanishes", 0, true, kFeetTouch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs a fresh level, so the body calls SetUp and TearDown itself, besides the calls
    // gtest makes around the whole test.
    SetUp();
    // A start above zero tells adding from overwriting: the stack of five must give 15, not 5.
    GameManager::Coins = 10;
    load(player_json() + ", " + coin_json(c.monedas, c.tiene_luz));
    step();
    move("Player", c.player);
    step();
    EXPECT_EQ(GameManager::Coins, 10 + c.monedas);
    // The number stands in the line without spaces, as in "Se Recogio5Monedas". One such line
    // means one take, even when two shapes touch in the same step.
    EXPECT_EQ(log().count("Se Recogio" + std::to_string(c.monedas) + "Monedas"), 1u);
    EXPECT_FALSE(exists("Moneda"));
    EXPECT_EQ(clones("SonidoCoin"), 1);
    // The clone keeps the place of its template, (3, 4), and not that of the coin at the origin.
    EXPECT_EQ(obj("SonidoCoin(Clone)").position(), (Vec2{3, 4}));
    EXPECT_EQ(exists("LuzMoneda"), !c.tiene_luz);

    // Out and back in: nothing is left to take.
    move("Player", {-5, 0});
    step();
    move("Player", c.player);
    step(3);
    EXPECT_EQ(GameManager::Coins, 10 + c.monedas);
    EXPECT_EQ(clones("SonidoCoin"), 1);
    TearDown();
  }
}

// A heart in a box on the holder "Caja", which answers "CambiarElRB2D".
std::string heart_json(int restored) {
  // Brillo and Estallido are children of the heart, while CajaDibujo hangs on the holder and
  // outlives it. Zero gravity keeps the holder, and the heart with it, from falling away from the
  // origin.
  return R"({"id": 20, "name": "Caja", "components": [
      {"type": "Body", "gravity_scale": 0}, {"type": "LevelTestRecorder"}]},
    {"id": 21, "name": "Corazon", "parent": 20, "components": [
      {"type": "CircleShape", "radius": 0.3, "is_trigger": true},
      {"type": "Sprite", "sheet": "heart"}, {"type": "SoundSource", "clip": "heart"},
      {"type": "CollectibleItem", "healthRestored": )" +
         std::to_string(restored) + R"(, "lightingParticles": 22, "burstParticles": 23,
       "Box": 24, "Padre": 20}]},
    {"id": 22, "name": "Brillo", "parent": 21},
    {"id": 23, "name": "Estallido", "parent": 21, "active": false},
    {"id": 24, "name": "CajaDibujo", "parent": 20})";
}

TEST_F(CollectibleItemTest, ATouchHealsTheRootStopsTheHolderAndBurstsForTwoSeconds) {
  struct Case {
    const char* what;
    int health, restored;
    Vec2 player;
    int health_after;
  } cases[] = {
      {"root shape touches", 3, 2, kRootTouches, 5},
      {"a child shape touches: upward to the root", 3, 2, kFeetTouch, 5},
      {"two shapes at once heal once", 1, 3, kBothTouch, 4},
      {"full health still takes the pickup", 6, 2, kRootTouches, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    load(player_json(-5, 0, c.health) + ", " + heart_json(c.restored));
    step();
    move("Player", c.player);
    step();
    const double touched = world().time();
    // The message carries the full amount even at full health; the limit is applied by the
    // receiver, so 6 + 2 stays 6.
    EXPECT_EQ(recorder("Player").of(msg::AddHealth),
              (std::vector<Heard>{{"AddHealth", c.restored}}));
    EXPECT_EQ(recorder("Player").health, c.health_after);
    EXPECT_EQ(recorder("Caja").of(msg::CambiarElRB2D).size(), 1u);
    EXPECT_FALSE(active("CajaDibujo"));
    // Only the sprite is hidden: the heart object has to stay while the burst, its child, plays.
    EXPECT_FALSE(obj("Corazon").get<Sprite>()->visible);
    EXPECT_FALSE(active("Brillo"));
    EXPECT_TRUE(active("Estallido"));
    EXPECT_EQ(obj("Corazon").get<SoundSource>()->play_count(), 1u);

    // Out and back in while the burst plays: nothing more.
    move("Player", {-5, 0});
    step();
    move("Player", c.player);
    // The checks at 1.9 s and 2.05 s after the touch bracket the removal at two seconds.
    run_until(touched, 1.9);
    EXPECT_TRUE(exists("Corazon"));
    EXPECT_EQ(recorder("Player").of(msg::AddHealth).size(), 1u);
    run_until(touched, 2.05);
    EXPECT_FALSE(exists("Corazon"));
    EXPECT_TRUE(exists("Caja"));
    TearDown();
  }
}

TEST_F(PickupsTest, OnlyThePlayerSetsThemOff) {
  load(others_json() + ", " + coin_json(5, true) + ", " + heart_json(2));
  step();
  // Coin and heart both lie at the origin, so one move tries both. The mover then leaves before
  // the next one comes.
  for (const char* other : {"Enemigo", "Cubo"}) {
    move(other, {0, 0});
    step(2);
    move(other, {-5, 5});
    step();
  }
  EXPECT_EQ(GameManager::Coins, 0);
  EXPECT_TRUE(active("Moneda"));
  EXPECT_TRUE(active("LuzMoneda"));
  EXPECT_EQ(clones("SonidoCoin"), 0);
  EXPECT_TRUE(obj("Corazon").get<Sprite>()->visible);
  EXPECT_TRUE(active("CajaDibujo"));
  EXPECT_TRUE(recorder("Caja").heard.empty());
  step(150);
  EXPECT_TRUE(exists("Corazon"));
}

}  // namespace
}  // namespace gf::game::test
