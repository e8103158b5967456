// Chests, the red effect, the hidden coin and the stars: what sets each off, its timeline, and
// that it happens once.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "economy/TriggerArea.hpp"
#include "engine/anim/animator.hpp"
#include "engine/physics/shape.hpp"
#include "engine/render/sprite.hpp"
#include "level_fixture.hpp"

namespace gf::game::test {
namespace {

using ChestTest = LevelTest;
using RedEffectTest = LevelTest;
using HiddenCoinTest = LevelTest;
using StarsTest = LevelTest;

// A chest at the origin with all its parts, and three things that may touch it: the player, a
// door key and a chest key (each answering "ActivaExplo").
std::string chest_scene() {
  // The explosion and the contents are declared active, so finding them off after the first step
  // proves that the script did it. The light is not a child of the chest, so its removal has to
  // come from the script as well. Both keys have the same body, box and stub; apart from name and
  // height they differ by tag, which is what decides whether the chest opens.
  return player_json() + R"(,
    {"id": 30, "name": "Cofre", "components": [
      {"type": "CircleShape", "radius": 0.5, "is_trigger": true},
      {"type": "Sprite", "sheet": "chest"}, {"type": "Animator", "controller": "Chest"},
      {"type": "SoundSource", "clip": "chest"},
      {"type": "CofreScript", "Explosion": 31, "ContenidoCofre": 32, "BoxCofre": 33,
       "TieneLuz": true, "Luz": 34}]},
    {"id": 31, "name": "Explosion", "parent": 30},
    {"id": 32, "name": "Contenido", "parent": 30},
    {"id": 33, "name": "CajaCerrada", "parent": 30},
    {"id": 34, "name": "LuzCofre", "position": [0, 1]},
    {"id": 40, "name": "LlaveDePuerta", "tag": "Key", "position": [-5, 5], "components": [
      {"type": "Body", "body_type": "kinematic"}, {"type": "BoxShape", "size": [0.3, 0.3]},
      {"type": "MessageStub"}]},
    {"id": 41, "name": "LlaveDeCofre", "tag": "KeyCofres", "position": [-5, 8], "components": [
      {"type": "Body", "body_type": "kinematic"}, {"type": "BoxShape", "size": [0.3, 0.3]},
      {"type": "MessageStub"}]})";
}

// The timeline starts at the touch: the key is told at once, the animator's flag follows at 2.5 s,
// and the explosion and contents at 3.2 s, 0.7 s after the flag.
TEST_F(ChestTest, OnlyAChestKeyOpensItAfterTwoAndAHalfAndThenThreePointTwoSeconds) {
  gf::test::MessageStub::answer({msg::ActivaExplo});
  load(chest_scene());
  step();
  // Switched off at creation.
  EXPECT_FALSE(active("Explosion"));
  EXPECT_FALSE(active("Contenido"));

  // Neither the player nor a door key opens it.
  for (const char* visitor : {"Player", "LlaveDePuerta"}) {
    move(visitor, {0, 0});
    step(3);
    // Moved clear of the chest and given a step, so the next visitor arrives at an empty area.
    move(visitor, {-5, 3});
    step();
  }
  EXPECT_EQ(count("ActivaExplo"), 0);
  // A wrong visitor does not use the area up; it is still armed for the chest key.
  EXPECT_TRUE(own_trigger_area(obj("Cofre"))->enabled());

  move("LlaveDeCofre", {0, 0});
  step();
  // Taken after the step in which the key's shape reached the chest, so the delays below count
  // from the touch and not from the move.
  const double t0 = world().time();
  ASSERT_EQ(heard("ActivaExplo", "LlaveDeCofre").size(), 1u);
  EXPECT_FALSE(own_trigger_area(obj("Cofre"))->enabled());
  Animator& animator = get<Animator>("Cofre");

  // The times are bracketed by 0.04 s on each side, a little over two steps of 1/60 s. That allows
  // for an event landing on the next step but still catches a wrong delay.
  run_until(t0, 2.46);
  EXPECT_FALSE(animator.get_bool(Name::intern("AbrirCofre")));
  run_until(t0, 2.54);
  EXPECT_TRUE(animator.get_bool(Name::intern("AbrirCofre")));
  EXPECT_FALSE(active("Contenido"));
  run_until(t0, 3.16);
  EXPECT_FALSE(active("Contenido"));
  // Just before 3.2 s the closed chest is still drawn. The explosion, the contents, the hidden box
  // and sprite and the removed light are then all checked at the same later moment.
  EXPECT_TRUE(get<Sprite>("Cofre").visible);
  run_until(t0, 3.24);
  EXPECT_TRUE(active("Explosion"));
  EXPECT_TRUE(active("Contenido"));
  EXPECT_FALSE(active("CajaCerrada"));
  EXPECT_FALSE(get<Sprite>("Cofre").visible);
  EXPECT_FALSE(exists("LuzCofre"));

  // Out and in again: it stays open and tells the key nothing more.
  move("LlaveDeCofre", {-5, 8});
  step();
  move("LlaveDeCofre", {0, 0});
  step(3);
  EXPECT_EQ(count("ActivaExplo"), 1);
}

// The effect's animator and the gem both start switched off, so each check that finds them on is
// the script's doing.
TEST_F(RedEffectTest, FiresOnceAndTheGemShowsASecondLaterEvenWhenThePlayerWalkedOut) {
  load(player_json() + ", " + others_json() + R"(,
    {"id": 50, "name": "EfectoRojo", "components": [
      {"type": "BoxShape", "size": [1, 1], "is_trigger": true},
      {"type": "Light", "intensity": 0}, {"type": "SoundSource", "clip": "gem"},
      {"type": "Animator", "controller": "RedEffect", "enabled": false},
      {"type": "EfectoRojoScript", "Ruby": 51}]},
    {"id": 51, "name": "Rubi", "active": false, "position": [3, 0]})");
  step();
  // An enemy or a cube standing in it does nothing.
  move("Enemigo", {0, 0});
  move("Cubo", {0, 0.2f});
  // Several steps with both bodies inside give an unfiltered area time to react. The animator and
  // the log are checked separately, since either could change without the other.
  step(5);
  EXPECT_FALSE(get<Animator>("EfectoRojo").enabled());
  EXPECT_EQ(log().count("Inicar efecto rojo y aparicion del ruby"), 0u);

  // With the root at y 0.6 the body box spans 0.1 to 1.1 and the feet box -0.4 to 0.1. The area
  // spans -0.5 to 0.5, so both overlap it in the same step and could set the effect off twice.
  move("Player", {0, 0.6f});  // both player shapes inside
  step();
  const double t0 = world().time();
  EXPECT_TRUE(get<Animator>("EfectoRojo").enabled());
  EXPECT_FALSE(own_trigger_area(obj("EfectoRojo"))->enabled());
  // The second until the gem appears has to run on without the player inside.
  move("Player", {-5, 0});  // out at once
  run_until(t0, 0.96);
  EXPECT_FALSE(active("Rubi"));
  run_until(t0, 1.04);
  EXPECT_TRUE(active("Rubi"));
  move("Player", {0, 0});
  step(5);
  // A single log line covers both risks: the two player shapes entering together and the second
  // visit after the gem has appeared.
  EXPECT_EQ(log().count("Inicar efecto rojo y aparicion del ruby"), 1u);
}

TEST_F(HiddenCoinTest, TheCoinNeedsTheMessageAndThenATouch) {
  // The coin has no position and so lies at the origin, while the vase stands at x 5. The player
  // can stand on the coin's place without being near the vase.
  load(player_json() + R"(,
    {"id": 60, "name": "Jarron", "position": [5, 0], "components": [
      {"type": "GeneraMoneda", "Moneda": 61}]},
    {"id": 61, "name": "MonedaOculta", "active": false, "components": [
      {"type": "CircleShape", "radius": 0.3, "is_trigger": true},
      {"type": "AddCoins", "Monedas": 1}]})");
  // Starting from 4 and not from zero shows that the coin adds to the count and does not overwrite
  // it: 4 + 1 = 5.
  GameManager::Coins = 4;
  step();
  move("Player", {0, 0});
  step(3);
  EXPECT_EQ(GameManager::Coins, 4);  // hidden: nothing to take
  // The player steps away before the message. Otherwise the coin would appear on top of them and
  // be taken at once, and the shown-but-untouched state could not be checked.
  move("Player", {-5, 0});
  step();

  gf::send(&obj("Jarron"), msg::GeneradorDeMoneda);
  EXPECT_TRUE(logged("Moneda Generada"));
  EXPECT_TRUE(active("MonedaOculta"));
  step(2);
  EXPECT_EQ(GameManager::Coins, 4);  // shown, not yet touched
  move("Player", {0, 0});
  step(2);
  EXPECT_EQ(GameManager::Coins, 5);
  EXPECT_FALSE(exists("MonedaOculta"));
}

TEST_F(HiddenCoinTest, ACoinTakenAtTheTopOfTheCountKeepsItThere) {
  // The player is placed on the coin from the start, so switching the coin on is enough for the
  // touch.
  load(player_json(0, 0) + R"(,
    {"id": 61, "name": "Moneda", "active": false, "components": [
      {"type": "CircleShape", "radius": 0.3, "is_trigger": true},
      {"type": "AddCoins", "Monedas": 5}]})");
  // Two below the largest int with a coin worth 5: a plain addition would overflow by 3, which is
  // undefined for a signed int. The count is expected to stop at the maximum.
  GameManager::Coins = std::numeric_limits<int>::max() - 2;
  obj("Moneda").set_active(true);
  step(2);
  EXPECT_EQ(GameManager::Coins, std::numeric_limits<int>::max());
}

TEST_F(StarsTest, StarsLightOnePerFrameAndGoWithThePlayersTouch) {
  // The four stars are children of the group, so removing the group has to take them along; the
  // last check looks at one of them.
  load(player_json() + ", " + others_json() + R"(,
    {"id": 70, "name": "Estrellas", "components": [
      {"type": "CircleShape", "radius": 0.5, "is_trigger": true},
      {"type": "StarsScript", "Star1": 71, "Star2": 72, "Star3": 73, "Star4": 74}]},
    {"id": 71, "name": "Estrella1", "parent": 70},
    {"id": 72, "name": "Estrella2", "parent": 70},
    {"id": 73, "name": "Estrella3", "parent": 70},
    {"id": 74, "name": "Estrella4", "parent": 70})");
  const char* const stars[] = {"Estrella1", "Estrella2", "Estrella3", "Estrella4"};
  // Counts the stars lit at this moment. Together with the check on stars[expected - 1] it fixes
  // both the number and the order, so lighting them in reverse would fail.
  auto shown = [&] {
    int n = 0;
    for (const char* s : stars)
      n += active(s) ? 1 : 0;
    return n;
  };
  // The first frame starts the routine and all are off; then one more each frame.
  step();
  EXPECT_EQ(shown(), 0);
  for (int expected = 1; expected <= 4; ++expected) {
    step();
    EXPECT_EQ(shown(), expected);
    EXPECT_TRUE(active(stars[expected - 1]));
  }
  // The enemy touches the group once all four stars are lit, so the player's later touch is what
  // removes it.
  move("Enemigo", {0, 0});
  step(2);
  EXPECT_TRUE(exists("Estrellas"));
  move("Player", {0, 0});
  step();
  EXPECT_FALSE(exists("Estrellas"));
  EXPECT_FALSE(exists("Estrella4"));
}

}  // namespace
}  // namespace gf::game::test
