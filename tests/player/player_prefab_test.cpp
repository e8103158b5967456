#include <algorithm>

#include "engine/core/tiled_map.hpp"

#include "player_fixture.hpp"

namespace gf::game::test {
namespace {

class PlayerPrefabTest : public PlayerTest {};

TEST_F(PlayerPrefabTest, OneObjectTaggedPlayerCarriesTheHerosParts) {
  start();
  EXPECT_EQ(world().find_with_tag(Name("Player")), &player());
  for (const char* c : {"PlayerController", "PlayerHealth", "FreezeInAni", "Animator", "Body",
                        "Sprite", "CapsuleShape"}) {
    bool found = false;
    for (const auto& comp : player().components())
      found |= comp->type().name == c;
    EXPECT_TRUE(found) << c;
  }
  EXPECT_EQ(body().body_type(), BodyType::Dynamic);
  EXPECT_TRUE(body().freeze_rotation());
  EXPECT_EQ(body().material_name(), "MateIce");
  EXPECT_EQ(sprite().sheet, "hero");
  struct Part {
    const char* path;
    const char* tag;
    bool active;
  };
  for (const Part p :
       {Part{"GroundCheck", "", true}, Part{"HurtBox", "Player", true}, Part{"Espada", "", false},
        Part{"Escudo", "Shield", false}, Part{"Interactuar", "Interactuar", false},
        Part{"Backpack", "Backpack", true}, Part{"SonidoDeSalto", "", false},
        Part{"HurtSound", "", false}}) {
    SCOPED_TRACE(p.path);
    Object& o = part(p.path);
    EXPECT_EQ(o.tag().text(), p.tag);
    EXPECT_EQ(o.active_self(), p.active);
  }
  EXPECT_NE(part("Espada").get<PlayerAttack>(), nullptr);
  // The key's spring needs a body to hang from.
  ASSERT_NE(part("Backpack").get<Body>(), nullptr);
  EXPECT_EQ(part("Backpack").get<Body>()->body_type(), BodyType::Kinematic);
  EXPECT_EQ(controller().groundCheck.get(), &part("GroundCheck"));
  EXPECT_EQ(health().HurtBox.get(), &part("HurtBox"));
}

TEST_F(PlayerPrefabTest, TheAnimatorAnswersEveryParameterTheHeroSets) {
  start();
  log().clear();
  for (Name b : {Name("Idle"), Name("IsGrounded"), Name("Block"), Name("Interact"), Name("Revi")})
    animator().set_bool(b, animator().get_bool(b));
  animator().set_float(Name("VerticalVelocity"), 0);
  for (Name t : {Name("Attack"), Name("LongIdle"), Name("PlayerDie")}) {
    animator().set_trigger(t);
    animator().reset_trigger(t);
  }
  frames(5);
  // Nothing but the hero's body felt in its own hurt box, every physics step: no parameter the
  // controller lacks or holds of another kind.
  for (const std::string& line : log().lines())
    EXPECT_EQ(line, "Toco al enemgo");
  EXPECT_TRUE(animator().loaded());
}

// Plays the hero through every state of its graph, by its own inputs and messages.
TEST_F(PlayerPrefabTest, TheGraphFollowsTheHero) {
  start();
  EXPECT_EQ(state(), "Idle");
  key_down(Key::Right);
  frames(3);
  EXPECT_EQ(state(), "Walk");
  key_up(Key::Right);
  frames(3);
  EXPECT_EQ(state(), "Idle");

  tap(Key::Space);
  frames(3);
  EXPECT_EQ(state(), "Jump");
  seconds(0.5);
  EXPECT_EQ(state(), "Fall");
  // About 1.17 s after the tap, a little more than the longest jump the arc test below allows.
  seconds(0.6);
  EXPECT_EQ(state(), "Idle");

  key_down(Key::K);
  frames(2);
  EXPECT_EQ(state(), "Block");
  EXPECT_TRUE(part("Escudo").active());
  key_up(Key::K);
  frames(2);
  EXPECT_EQ(state(), "Idle");
  EXPECT_FALSE(part("Escudo").active());

  key_down(Key::E);
  frames(2);
  EXPECT_EQ(state(), "Interact");
  EXPECT_TRUE(part("Interactuar").active());
  key_up(Key::E);
  frames(2);
  EXPECT_FALSE(part("Interactuar").active());

  tap(Key::J);
  EXPECT_EQ(state(), "Attack");
  bool sword_out = false;
  while (state() == "Attack") {
    // Looked at on every frame, because the sword need not be out for the whole swing.
    sword_out |= part("Espada").active();
    frames(1);
  }
  EXPECT_TRUE(sword_out);
  EXPECT_FALSE(part("Espada").active());
  EXPECT_EQ(state(), "Idle");

  tap(Key::Space);
  // Ten frames put him well off the ground, where the same key must lead to AirAttack instead of
  // Attack.
  frames(10);
  tap(Key::J);
  EXPECT_EQ(state(), "AirAttack");
  seconds(0.4);
  EXPECT_EQ(state(), "Fall");
  seconds(1);
  EXPECT_EQ(state(), "Idle");

  send(msg::AddDamage, 6);
  frames(1);
  EXPECT_EQ(state(), "Die");
  seconds(1.1);
  // No game manager exists here to do the revival, so the test switches the object on and sends
  // the message itself.
  player().set_active(true);
  send(msg::RevivirPlayer);
  frames(1);
  EXPECT_EQ(state(), "Revive");
  seconds(0.4);
  EXPECT_EQ(state(), "Idle");
}

// The feel the levels are drawn for, in tiles: a brisk walk, a jump of about three tiles that is
// over in under a second.
TEST_F(PlayerPrefabTest, WalksBrisklyAndJumpsAboutThreeTilesInSevenTenthsOfASecond) {
  start();
  const float y0 = player().position().y;
  tap(Key::Space);
  float apex = y0;
  int airborne = 0;
  while (!controller().grounded() || airborne < 5) {
    frames(1);
    apex = std::max(apex, player().position().y);
    if (++airborne > 300) break;
  }
  const float apex_tiles = (apex - y0) / kTileSize;
  const double airtime = airborne / 60.0;
  RecordProperty("jump_apex_tiles", std::to_string(apex_tiles));
  RecordProperty("jump_airtime_s", std::to_string(airtime));
  EXPECT_GE(apex_tiles, 2.5f);
  EXPECT_LE(apex_tiles, 3.5f);
  EXPECT_GE(airtime, 0.6);
  EXPECT_LE(airtime, 0.8);
  EXPECT_NEAR(player().position().y, y0, 0.05f * kTileSize);  // back on the floor

  // A walk that starts on the first physics step after the key goes down.
  key_down(Key::Right);
  frames(3);
  EXPECT_NEAR(body().velocity().x, 1.2f, 1e-4);
  const float x0 = player().position().x;
  seconds(1);
  const float tiles_a_second = (player().position().x - x0) / kTileSize;
  RecordProperty("walk_tiles_per_s", std::to_string(tiles_a_second));
  EXPECT_GE(tiles_a_second, 3.5f);
}

}  // namespace
}  // namespace gf::game::test
