#include "engine/core/tiled_map.hpp"
#include "player_fixture.hpp"

namespace gf::game::test {
namespace {

constexpr Name kAttack{"Attack"};

// A target in front of the hero (`x` tiles away), within the sword's reach: a hurt shape on a
// child, its owner's recorder at the root, as enemies are built.
std::string target_scene(std::string_view tag, float x = 0.6f) {
  PlayerTest::Parts p;
  p.objects = R"({"id": 60, "name": "Enemigo", "position": [)" + std::to_string(x * kTileSize) +
              ", " + std::to_string(0.45f * kTileSize) +
              R"(], "components": [{"type": "MessageStub"}]},
    {"id": 61, "name": "Hurt", "parent": 60, "tag": ")" +
              std::string(tag) + R"(", "components": [
      {"type": "BoxShape", "size": [)" +
              std::to_string(0.2f * kTileSize) + ", " + std::to_string(0.2f * kTileSize) +
              R"(], "is_trigger": true}]})";
  return PlayerTest::scene(p);
}

class PlayerAttackTest : public PlayerTest {
 protected:
  int hits() { return recorder("Enemigo").count("AddDamage"); }
  void swing() {
    tap(Key::J);
    seconds(0.5);
  }
};

TEST_F(PlayerAttackTest, TheSwordStrikesOnlyEnemiesAndBullets) {
  struct Case {
    const char* tag;
    int hits;
  };
  for (const Case c : {Case{"Enemy", 1}, Case{"Big Bullet", 1}, Case{"Coin", 0}, Case{"Player", 0},
                       Case{"Interactuar", 0}, Case{"", 0}}) {
    SCOPED_TRACE(c.tag);
    start(target_scene(c.tag));
    swing();
    EXPECT_EQ(hits(), c.hits);
  }
}

TEST_F(PlayerAttackTest, NothingIsHitWithoutASwing) {
  start(target_scene("Enemy", 3));
  key_down(Key::Right);  // walks through the enemy's shape
  seconds(3);
  EXPECT_GT(player().position().x, 3.3f * kTileSize);
  EXPECT_EQ(hits(), 0);
}

TEST_F(PlayerAttackTest, EachSwingHitsWhatStaysInReachOnce) {
  start(target_scene("Enemy"));
  swing();
  EXPECT_EQ(hits(), 1);
  frames(10);
  EXPECT_EQ(hits(), 1);
  swing();
  EXPECT_EQ(hits(), 2);
}

TEST_F(PlayerAttackTest, TheSwordReachesTheWayTheHeroFaces) {
  start(target_scene("Enemy", -0.6f));
  swing();
  EXPECT_EQ(hits(), 0);
  tap(Key::Left);
  frames(2);
  swing();
  EXPECT_EQ(hits(), 1);
}

// The sword's rule on its own: an object with its own animator and trigger area.
class SwordRuleTest : public PlayerTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(rt().animation().add_controller_text("SwingTest", R"({
      "parameters": [{"name": "Attack", "type": "trigger"}],
      "states": [{"name": "Quieto", "tag": "Idle"},
                 {"name": "Golpe", "tag": "Attack", "clip": {"length": 1}}],
      "transitions": [
        {"from": "Quieto", "to": "Golpe", "conditions": [{"param": "Attack"}]},
        {"from": "Golpe", "to": "Quieto", "exit_time": true}]})"));
    load(R"({"objects": [
      {"id": 1, "name": "Espadachin", "components": [
        {"type": "Body", "body_type": "kinematic"},
        {"type": "BoxShape", "size": [1, 1], "is_trigger": true},
        {"type": "Animator", "controller": "SwingTest"},
        {"type": "PlayerAttack"}]},
      {"id": 2, "name": "Enemigo", "position": [5, 0],
       "components": [{"type": "MessageStub"}]},
      {"id": 3, "name": "Hurt", "parent": 2, "tag": "Enemy",
       "components": [{"type": "BoxShape", "size": [0.2, 0.2], "is_trigger": true}]}]})");
    frames(2);
  }
  Animator& anim() { return *object("Espadachin").get<Animator>(); }
  PlayerAttack& sword() { return *object("Espadachin").get<PlayerAttack>(); }
  int hits() { return recorder("Enemigo").count("AddDamage"); }
  void enemy_at(float x) {
    object("Enemigo").set_position({x, 0});
    frames(1);
  }
};

TEST_F(SwordRuleTest, AnEnemyTouchingWithoutAnAttackIsNotHit) {
  enemy_at(0);
  frames(5);
  EXPECT_EQ(hits(), 0);
}

TEST_F(SwordRuleTest, AnEntryBeforeTheAttacksFirstFrameEndsIsNotCounted) {
  anim().set_trigger(kAttack);
  enemy_at(0);  // entered in the frame whose update starts the attack
  EXPECT_TRUE(sword().attacking());
  EXPECT_EQ(hits(), 0);
  enemy_at(5);
  enemy_at(0);  // out and in again during the attack
  EXPECT_EQ(hits(), 1);
  frames(10);
  EXPECT_EQ(hits(), 1);  // staying inside is one hit
}

}  // namespace
}  // namespace gf::game::test
