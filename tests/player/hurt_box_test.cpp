// The hero is hurt and collects through its hurt box only: what touches it once counts once, a
// dying hero neither takes hits nor picks anything up, and a hero who dies frozen moves again
// after revival.
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/body.hpp"
#include "engine/render/sprite.hpp"
#include "flow/GameManager.hpp"
#include "flow/Messages.hpp"
#include "player/FreezeInAni.hpp"
#include "player/PlayerController.hpp"
#include "player/PlayerHealth.hpp"
#include "support/scene_fixture.hpp"

namespace gf::game::test {
namespace {

class HurtBoxTest : public gf::test::SceneFixture {
 public:
  void level() {
    load(R"({"id": 3, "name": "Suelo", "layer": 6, "position": [10, -0.5],
             "components": [{"type": "BoxShape", "size": [60, 1]}]},
           {"id": 2, "name": "Origen", "position": [0, 0.0025]},
           {"id": 1, "prefab": "Player", "position": [0, 0.0025],
            "set": {"PlayerController": {"OriginPoint": 2}, "PlayerHealth": {"OriginPoint": 2}}},
           {"id": 4, "name": "Pinchos", "prefab": "Spikes", "position": [1, 0],
            "set": {"DanoPorObjeto": {"Player": 1}}},
           {"id": 5, "name": "Moneda", "prefab": "Coin", "position": [1.75, 0.125]})");
    frames(10);
  }
  PlayerHealth& health() { return get<PlayerHealth>("Player"); }
};

TEST_F(HurtBoxTest, ASpikeEntryCostsItsHeartsOnceForTheWholeHero) {
  level();
  obj("Player").set_position({1, 0.0025f});
  frames(2);
  EXPECT_EQ(log_count("Quitar vida"), 1);
  EXPECT_EQ(health().Health, 4);
}

TEST_F(HurtBoxTest, ADyingHeroIsNeitherHurtNorPicksAnythingUp) {
  level();
  GameManager::Coins = 0;
  gf::send(obj("Player"), msg::AddDamage, 6);
  ASSERT_TRUE(logged("murio el playa"));
  EXPECT_FALSE(obj("Player/HurtBox").active());
  log().clear();
  obj("Player").set_position({1, 0.0025f});
  frames(3);
  obj("Player").set_position({1.75f, 0.0025f});
  frames(3);
  EXPECT_FALSE(logged("Quitar vida"));
  EXPECT_EQ(GameManager::Coins, 0);
  EXPECT_TRUE(exists("Moneda"));
  EXPECT_FALSE(logged("Toco al enemgo")) << "the hurt box is off";
}

TEST_F(HurtBoxTest, TheHerosBodyIsFeltInItsOwnHurtBox) {
  level();
  EXPECT_TRUE(logged("Toco al enemgo"));
  // One line per physics step, the body capsule inside the hurt box.
  log().clear();
  seconds(1);
  EXPECT_NEAR(log_count("Toco al enemgo"), 50, 2);
  // And the coin is still taken by the hurt box, once.
  GameManager::Coins = 0;
  obj("Player").set_position({1.75f, 0.0025f});
  frames(3);
  EXPECT_EQ(GameManager::Coins, 1);
}

TEST_F(HurtBoxTest, AHeroWhoDiesInAnyFreezeMovesAgainAfterRevival) {
  struct Case {
    Name message;
    double frozen_after;  // seconds until the freeze holds
  } cases[] = {
      {msg::PlayerFreezeCinematicas, 0.1},
      {msg::FreezeAniLLAve, 0.1},
      {msg::FreezeAni, 1.6},
      {msg::PlayerNivel3PalancaBisagra, 0.1},
      {msg::PlayerFreezeEnDialogos, 0.1},
      {msg::PlayerFreezeGeneral, 0.2},
      {msg::PlayerPortal, 0.1},
      {msg::PlayerPortalCubo, 0.1},
      {msg::DesactivaPlayerController, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message.text()));
    restart();
    level();
    gf::send(obj("Player"), c.message);
    seconds(c.frozen_after);
    gf::send(obj("Player"), msg::AddDamage, 6);
    seconds(1.1);
    ASSERT_FALSE(obj("Player").active_self()) << "dead and switched off";
    // The game manager's revival: the hero switched on, then told.
    obj("Player").set_active(true);
    gf::send(obj("Player"), msg::RevivirPlayer);
    frames(2);
    EXPECT_EQ(get<Body>("Player").body_type(), BodyType::Dynamic);
    EXPECT_TRUE(get<Sprite>("Player").visible);
    EXPECT_TRUE(get<PlayerController>("Player").enabled());
    EXPECT_TRUE(get<Animator>("Player").enabled());
    const float x = obj("Player").position().x;
    key_down(Key::Right);
    seconds(0.5);
    key_up(Key::Right);
    EXPECT_GT(obj("Player").position().x, x + 0.3f) << "walks again";
  }
}

}  // namespace
}  // namespace gf::game::test
