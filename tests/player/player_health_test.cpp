/*
 * Follows the hero's health from a single hit to a paid revival, in a scene that also holds a HUD,
 * panels, keys, a light and a game manager. Damage is sent upward from the hurt box, and results
 * are read from the heart count, the strip's width, the log and the recorders. Death runs for
 * about a second, then switches the hero off at the spawn point with health already full; the
 * revival switches it on again. The checkpoint tests at the end move that spawn point by putting
 * the hero into trigger areas.
 */
#include <limits>

#include "engine/ui/ui_rect.hpp"
#include "flow/GameManager.hpp"
#include "player/FaroPuntoDeControl.hpp"
#include "player_fixture.hpp"

namespace gf::game::test {
namespace {

constexpr Name kRevi{"Revi"};

class PlayerHealthTest : public PlayerTest {
 protected:
  // Static values such as GameManager::Coins outlive a scene, so the reset runs on both sides of a
  // test: nothing comes in from an earlier one or goes on to a later one.
  PlayerHealthTest() { reset_statics(); }
  ~PlayerHealthTest() override { reset_statics(); }

  // The level around the hero: HUD, game-over panel, touch controls, heart strip, the dynamic
  // difficulty, the keys, the light and the game manager that takes coins for a revival.
  static Parts level(bool keys_and_light = true) {
    Parts p;
    // The numbers are ids and must match the objects listed below. The first piece ends in a comma
    // because one of the two flag pairs always follows it.
    p.health = std::string(R"("heartUI": 34, "HUD": 30, "ConvasGameOverMenu": 31,
      "GridGameOverMenu": 32, "EsVersionMovil": true, "ControlesMoviles": 33,
      "DificultadDinamica": 35, "gameManager": 40, "Key": 36, "KeyCofre": 37, "KeyCofre2": 38,
      "LuzPlayer": 39, )") +
               (keys_and_light ? R"("HayCofreConLlaveEnNivel": true, "ReviveConLLave": true)"
                               : R"("HayCofreConLlaveEnNivel": false, "ReviveConLLave": false)");
    // The two game-over panels start switched off and the HUD and touch controls switched on, so
    // the swap at death shows. The strip is 96 wide: six hearts of 16.
    p.objects = R"(
      {"id": 30, "name": "HUD"},
      {"id": 31, "name": "CanvasGameOver", "active": false},
      {"id": 32, "name": "GridGameOver", "active": false},
      {"id": 33, "name": "ControlesMoviles"},
      {"id": 34, "name": "Corazones", "components": [{"type": "UiRect", "size": [96, 16]}]},
      {"id": 35, "name": "DificultadDinamica", "components": [{"type": "MessageStub"}]},
      {"id": 36, "name": "Key", "components": [{"type": "MessageStub"}]},
      {"id": 37, "name": "KeyCofre", "components": [{"type": "MessageStub"}]},
      {"id": 38, "name": "KeyCofre2", "components": [{"type": "MessageStub"}]},
      {"id": 39, "name": "LuzPlayer", "components": [{"type": "MessageStub"}]},
      {"id": 40, "name": "GameManager", "components": [{"type": "GameManager", "nivelActual": 1,
        "Player": 1, "CanvasGameOver": 31, "GridGameOver": 32}]})";
    return p;
  }
  void start_level(bool keys_and_light = true) { start(scene(level(keys_and_light))); }

  Vec2 strip() { return object("Corazones").get<UiRect>()->size; }
  void damage(int hearts) { gf::send_upward(part("HurtBox"), msg::AddDamage, hearts); }
  // Dies from full health and waits for the object to go off.
  void die() {
    // Six hearts are full health, and 1.1 s covers the second or so that the dying hero stays on.
    damage(6);
    seconds(1.1);
    ASSERT_FALSE(player().active_self());
  }
};

TEST_F(PlayerHealthTest, DamageAndHealingMoveHealthAndTheStrip) {
  struct Case {
    int health;
    Name message;
    int amount;
    int after;
    float width;
    bool hurt;
  };
  // The width is 16 for each heart left: 4 hearts give 64. Two rows pass a limit: 1 - 3 stops at 0
  // and 5 + 3 at 6.
  const Case cases[] = {{6, msg::AddDamage, 2, 4, 64, true},
                        {1, msg::AddDamage, 3, 0, 0, true},
                        {3, msg::AddDamage, 1, 2, 32, true},
                        {5, msg::AddHealth, 3, 6, 96, false},
                        {2, msg::AddHealth, 1, 3, 48, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message.text()) + " " + std::to_string(c.amount) + " from " +
                 std::to_string(c.health));
    start_level();
    log().clear();
    health().Health = c.health;
    // Sent upward from a child shape, as hazards and pickups do.
    gf::send_upward(part("HurtBox"), c.message, c.amount);
    EXPECT_EQ(health().Health, c.after);
    EXPECT_EQ(strip(), Vec2(c.width, 16));
    const std::string line = std::string(c.hurt ? "Jugador herido. Su vida actual es:"
                                                : "Jugador recibio vida. Su vida actual es:") +
                             std::to_string(c.after);
    EXPECT_EQ(log().count(line), 1u);
    const auto dd = recorder("DificultadDinamica");
    ASSERT_EQ(dd.count("VidaActualRecibidor"), c.hurt ? 1 : 0);
    if (c.hurt) {
      EXPECT_EQ(dd.calls[0].number, c.after);
      EXPECT_NE(world().find("HurtSound(Clone)"), nullptr);
      EXPECT_EQ(sprite().color, (Color{1, 0, 0, 1}));
      // The red flash is over by 0.12 s, also when the hit was deadly.
      seconds(0.12);
      EXPECT_EQ(sprite().color, (Color{1, 1, 1, 1}));
    }
    EXPECT_EQ(log().count("murio el playa"), c.after == 0 ? 1u : 0u);
  }
}

TEST_F(PlayerHealthTest, WhateverDamageArrivesTheHeartsStayBetweenNoneAndFull) {
  // A damage volume with a negative Dano sends a negative number of hearts; the extremes of the
  // int range must neither overflow nor wrap.
  struct Case {
    int health;
    int hearts;
    int after;
  };
  // Negative damage heals: 4 - (-1) gives 5, and 3 - (-10) would give 13 but stops at 6. Taking
  // the smallest int from 6 gives a number that does not fit in an int, so the limit has to hold
  // without that plain subtraction.
  const Case cases[] = {{6, -1, 6},
                        {4, -1, 5},
                        {3, -10, 6},
                        {6, std::numeric_limits<int>::min(), 6},
                        {2, std::numeric_limits<int>::max(), 0},
                        {1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hearts) + " from " + std::to_string(c.health));
    start_level();
    log().clear();
    health().Health = c.health;
    damage(c.hearts);
    EXPECT_EQ(health().Health, c.after);
    EXPECT_EQ(strip(), Vec2(16.f * float(c.after), 16));
    EXPECT_EQ(log().count("murio el playa"), c.after == 0 ? 1u : 0u);
  }
}

TEST_F(PlayerHealthTest, TheGameManagerHearsTheHealthEveryFrame) {
  start_level();
  GameManager& gm = *object("GameManager").get<GameManager>();
  EXPECT_EQ(gm.vida_actual(), 6);
  damage(2);
  frames(1);
  EXPECT_EQ(gm.vida_actual(), 4);
}

TEST_F(PlayerHealthTest, DeathStopsTheHeroAndEndsOnTheGameOverPanelAtTheSpawnPoint) {
  start_level();
  key_down(Key::Right);
  // Half a second at 1.2 units a second is about 0.6, far enough from the spawn point to tell the
  // two places apart.
  seconds(0.5);
  const Vec2 died_at = player().position();
  ASSERT_GT(died_at.x, 0.4f);
  log().clear();
  health().Health = 1;
  damage(3);
  EXPECT_EQ(health().Health, 0);
  EXPECT_EQ(strip(), Vec2(0, 16));
  EXPECT_FALSE(object("HUD").active_self());
  EXPECT_FALSE(part("HurtBox").active_self());
  EXPECT_EQ(body().material_name(), "");
  EXPECT_FALSE(animator().get_bool(kRevi));
  EXPECT_EQ(controller().speed, 0.f);
  EXPECT_EQ(controller().jumpForce, 0.f);
  frames(2);
  EXPECT_EQ(state(), "Die");
  EXPECT_FALSE(controller().enabled());
  // Two frames and 0.9 s make about 0.93 s, shortly before the end of the dying: the hero is still
  // on and lies where it died. The next 0.15 s bring it to 1.08 s, past that end.
  seconds(0.9);
  EXPECT_TRUE(player().active_self());
  EXPECT_NEAR(player().position().x, died_at.x, 0.05);
  seconds(0.15);
  EXPECT_FALSE(player().active_self());
  EXPECT_EQ(log().count("murio el playa"), 1u);
  // Ready for the revival before anyone pays for it.
  EXPECT_EQ(health().Health, 6);
  EXPECT_EQ(strip(), Vec2(96, 16));
  EXPECT_TRUE(object("CanvasGameOver").active_self());
  EXPECT_TRUE(object("GridGameOver").active_self());
  EXPECT_FALSE(object("ControlesMoviles").active_self());
  EXPECT_FALSE(animator().enabled());
  EXPECT_EQ(sprite().color, (Color{1, 1, 1, 1}));
  // The move to the spawn point is done by the time the hero is off, not left to the revival.
  EXPECT_EQ(player().position(), object("Origin").position());
}

TEST_F(PlayerHealthTest, MoreDamageWhileDyingChangesNothing) {
  start_level();
  damage(6);
  seconds(0.5);
  // The message is sent from the hurt box, which is off by now, and still reaches the health: the
  // log line comes a second time.
  damage(2);
  EXPECT_EQ(health().Health, 0);
  EXPECT_EQ(log().count("murio el playa"), 2u);
  // About 1.05 s since the first hit. Had the second hit started the dying over, the hero would
  // stay on until about 1.5 s.
  seconds(0.55);
  EXPECT_FALSE(player().active_self());
  EXPECT_EQ(health().Health, 6);
}

TEST_F(PlayerHealthTest, PaidRevivalRestoresControlAndReleasesTheKeys) {
  for (bool keys_and_light : {true, false}) {
    SCOPED_TRACE(keys_and_light);
    start_level(keys_and_light);
    die();
    // Wrong on purpose, so that the 1.2 and 3.7 expected below must come from the revival writing
    // them.
    controller().speed = 0.3f;
    controller().jumpForce = 9;
    GameManager::Coins = 30;
    gf::call(*object("GameManager").get<GameManager>(), Name("RevivirGM"));
    EXPECT_EQ(GameManager::Coins, 5);
    EXPECT_TRUE(player().active_self());
    EXPECT_FALSE(object("CanvasGameOver").active_self());
    EXPECT_EQ(health().Health, 6);
    EXPECT_EQ(health().totalHealth, 6);
    EXPECT_TRUE(controller().enabled());
    EXPECT_EQ(controller().speed, 1.2f);
    EXPECT_EQ(controller().jumpForce, 3.7f);
    EXPECT_TRUE(animator().enabled());
    EXPECT_TRUE(animator().get_bool(kRevi));
    EXPECT_TRUE(part("HurtBox").active_self());
    EXPECT_TRUE(object("HUD").active_self());
    EXPECT_EQ(body().material_name(), "MateIce");
    EXPECT_EQ(recorder("Key").names(), std::vector<std::string>{"llavejoint"});
    // Key gets its message in both passes; KeyCofre, KeyCofre2 and LuzPlayer depend on the flags
    // set in level().
    const int extra = keys_and_light ? 1 : 0;
    EXPECT_EQ(recorder("KeyCofre").count("llavejoint"), extra);
    EXPECT_EQ(recorder("KeyCofre2").count("llavejoint"), extra);
    EXPECT_EQ(recorder("LuzPlayer").count("ActivaElAnimator"), extra);
    // Up again and walking from the spawn point.
    frames(1);
    EXPECT_EQ(state(), "Revive");
    seconds(0.5);
    EXPECT_EQ(state(), "Idle");
    key_down(Key::Right);
    frames(3);
    EXPECT_NEAR(body().velocity().x, 1.2f, 1e-4);
    key_up(Key::Right);
  }
}

TEST_F(PlayerHealthTest, DyingOnAPlatformDoesNotRideItAfterTheRevival) {
  Parts p = level();
  // level() already lists objects, so the text added here starts with a comma. The area covers x
  // from -1.5 to 1.5, around the spawn point, so the hero rides from the start.
  p.objects += R"(, {"id": 45, "name": "Plataforma", "tag": "Plataforma", "position": [0, 0.2],
     "components": [{"type": "Body", "body_type": "kinematic"},
                    {"type": "BoxShape", "size": [3, 0.4], "is_trigger": true}]})";
  start(scene(p));
  ASSERT_EQ(player().parent(), &object("Plataforma"));
  die();
  // Checked while the hero is still switched off: a parent left in place could later carry the
  // revived hero along.
  EXPECT_EQ(player().parent(), nullptr);
  EXPECT_EQ(player().position(), object("Origin").position());
}

TEST_F(PlayerHealthTest, DebugKeyLogsTheHealth) {
  start_level();
  damage(1);
  tap(Key::T);
  EXPECT_TRUE(log().contains("La vida actual es:5"));
}

class CheckpointTest : public PlayerHealthTest {
 protected:
  void SetUp() override {
    // Registered before start(), because FaroA in the scene names this controller. No transition
    // leads out of Encendido, so once lit it stays lit.
    ASSERT_TRUE(rt().animation().add_controller_text("FaroTest", R"({
      "parameters": [{"name": "Prende", "type": "trigger"}],
      "states": [{"name": "Apagado"}, {"name": "Encendido"}],
      "transitions": [{"from": "Apagado", "to": "Encendido", "conditions": [{"param": "Prende"}]}]
    })"));
    Parts p = level();
    // The areas cover x from 2.75 to 3.25 and from 5.75 to 6.25. FaroA has a light and an animator
    // and FaroB is given neither, so a lighthouse without them is tried too.
    p.objects += R"(,
      {"id": 50, "name": "FaroA", "position": [3, 0.5], "components": [
        {"type": "BoxShape", "size": [0.5, 1], "is_trigger": true},
        {"type": "Animator", "controller": "FaroTest"},
        {"type": "FaroPuntoDeControl", "TieneLuz": true, "Luz": 51, "OriginPoint": 2,
         "PosX": 3, "PosY": 0.01, "PosZ": 5}]},
      {"id": 51, "name": "LuzA", "active": false},
      {"id": 52, "name": "FaroB", "position": [6, 0.5], "components": [
        {"type": "BoxShape", "size": [0.5, 1], "is_trigger": true},
        {"type": "FaroPuntoDeControl", "OriginPoint": 2, "PosX": 6, "PosY": 0.01}]})";
    start(scene(p));
    log().clear();
  }
  // Puts the hero at x and lets the physics see it there.
  void go_to(float x) {
    player().set_position({x, 0.01f});
    frames(3);
  }
  Vec2 origin() { return object("Origin").position(); }
};

TEST_F(CheckpointTest, TheLastLighthouseEnteredIsTheSpawnPoint) {
  go_to(3);
  EXPECT_EQ(origin(), Vec2(3, 0.01f));
  EXPECT_TRUE(object("LuzA").active_self());
  EXPECT_EQ(object("FaroA").get<Animator>()->state_name(), Name("Encendido"));
  EXPECT_EQ(log().count("Enciendo Luz"), 1u);
  go_to(6);
  EXPECT_EQ(origin(), Vec2(6, 0.01f));
  // Between the two areas: leaving one changes nothing.
  go_to(4.5f);
  EXPECT_EQ(origin(), Vec2(6, 0.01f));
  go_to(3);  // walking back makes the earlier one count again
  EXPECT_EQ(origin(), Vec2(3, 0.01f));
  // One line for each entry: A, B and A again. Leaving and returning makes it four, even though A
  // was already the current spawn point.
  EXPECT_EQ(log().count("Enciendo Luz"), 3u);
  go_to(4.5f);
  go_to(3);
  EXPECT_EQ(log().count("Enciendo Luz"), 4u);
  EXPECT_EQ(origin(), Vec2(3, 0.01f));
}

TEST_F(CheckpointTest, DeathPutsTheHeroBackAtTheLastLighthouse) {
  go_to(6);
  // Dying at 8, away from the lighthouse, shows that the hero is really moved back to 6.
  go_to(8);
  die();
  EXPECT_EQ(player().position(), Vec2(6, 0.01f));
}

}  // namespace
}  // namespace gf::game::test
