// Enemy hits and deaths, the pool that sends enemies out again and again, and the vases broken
// by the sword or by landing on them.
#include "enemies/EnemyHealth.hpp"
#include "enemies/EnemyPatrol.hpp"
#include "enemies/EnemyPooling.hpp"
#include "enemies_fixture.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/shape.hpp"
#include "engine/render/sprite.hpp"
#include "flow/Tags.hpp"

namespace gf::game::test {
namespace {

// Both tints are compared exactly, so a half-blended flash would match neither.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

class EnemyHealthTest : public EnemiesTest {
 public:
  // The damage starts at the child Capsule and climbs to the enemy's root. The tests also use it
  // after death has switched the Capsule off, so delivery must not depend on that child being
  // active.
  void hit(std::string_view enemy = "Tirador") {
    gf::send_upward(obj(std::string(enemy) + "/Capsule"), msg::AddDamage);
  }
  Color tint(std::string_view enemy = "Tirador") { return get<Sprite>(enemy).color; }
};

TEST_F(EnemyHealthTest, EveryHitFlashesAndTheLastOneKills) {
  // With 1 the loop over k has no rounds and the first hit kills; with 3 there are two hits to
  // survive before the killing one.
  for (int vida : {1, 3}) {
    SCOPED_TRACE("VidaTotal " + std::to_string(vida));
    fresh();
    load(floor() + R"(, {"id": 1, "name": "Tirador", "prefab": "Enemy", "position": [0, 0.015],
                         "set": {"EnemyHealth": {"VidaTotal": )" +
         std::to_string(vida) + "}}}");
    frames(5);
    // This reference is used until the end of the round, which works because a dead enemy is
    // switched off and not destroyed.
    EnemyHealth& health = get<EnemyHealth>("Tirador");
    EXPECT_EQ(health.Health, vida);
    // For vida 3, k = 1 leaves 2 and k = 2 leaves 1. The 0.12 s wait lets one flash end before the
    // next hit, so red is seen anew each time.
    for (int k = 1; k < vida; ++k) {
      hit();
      EXPECT_EQ(tint(), kRed);
      EXPECT_EQ(health.Health, vida - k);
      seconds(0.12);
      EXPECT_EQ(tint(), kWhite);
      EXPECT_EQ(obj("Tirador").layer(), layer::Enemies);
    }
    EXPECT_FALSE(logged("Enemigo Murio"));
    hit();
    const double died = world().time();
    // No frame runs between the hit and these checks, so the tint, health, log line and dead state
    // must all be set while the message is handled.
    EXPECT_EQ(tint(), kRed) << "the killing hit flashes too";
    EXPECT_EQ(health.Health, 0);
    EXPECT_EQ(log_count("Enemigo Murio"), 1);
    // Dead: on the dead layer, stopped, held vertically, harmless and without its sensors.
    Object& enemy = obj("Tirador");
    EXPECT_EQ(enemy.layer(), layer::DeadThings);
    EXPECT_EQ(get<EnemyPatrol>("Tirador").speed, 0.f);
    EXPECT_TRUE(enemy.get<Body>()->freeze_y());
    // Horizontal movement is not locked on the body; the patrol speed of 0 checked above is what
    // shows the enemy stopped.
    EXPECT_FALSE(enemy.get<Body>()->freeze_x());
    EXPECT_FALSE(enemy.get<CapsuleShape>()->enabled());
    EXPECT_FALSE(enemy.get<BoxShape>()->enabled());
    for (const char* part : {"Tirador/Capsule", "Tirador/DanoPorTocar", "Tirador/FlipBack"})
      EXPECT_FALSE(obj(part).active_self()) << part;
    // Unlike the state checked above, the animator is given frames to reach its new state before
    // its name is read.
    frames(2);
    EXPECT_EQ(get<Animator>("Tirador").state_name(), Name("Dead"));
    // One sound per hit and a second one for the death.
    EXPECT_EQ(rt().audio().count_played("enemy_die"), std::size_t(vida + 1));
    // A hit while dying runs the death again; the enemy still goes 1 s after the first.
    seconds(0.5);
    // Health is already 0 here, and the extra hit must leave it there and not take it to -1.
    hit();
    EXPECT_EQ(health.Health, 0);
    // About 0.53 s have passed since the death, so some 0.47 s remain. If the second hit restarted
    // the wait, the enemy would go near 1.53 s and miss the 0.03 s tolerance below.
    run_until([&] { return !obj("Tirador").active_self(); }, 1, "the enemy is put away");
    EXPECT_NEAR(world().time() - died, 1.0, 0.03);
    EXPECT_EQ(tint(), kWhite);
  }
}

TEST_F(EnemyHealthTest, AnEnemySwitchedOnAgainAfterItsDeathIsAliveAgain) {
  load(floor() + R"(, {"id": 1, "name": "Tirador", "prefab": "Enemy", "position": [0, 0.015],
                       "set": {"EnemyHealth": {"VidaTotal": 2}, "EnemyPatrol": {"speed": 0.8}}})");
  frames(5);
  // Two hits with no frame between them both count, 2 to 1 to 0, so there is no spell of immunity
  // after a hit.
  hit();
  hit();
  seconds(1.1);
  Object& enemy = obj("Tirador");
  ASSERT_FALSE(enemy.active_self());
  // The checks from here to the tint run before another frame, so switching the object on must
  // itself restore health, layer, speed, locks, shapes and children.
  enemy.set_active(true);
  EnemyHealth& health = get<EnemyHealth>("Tirador");
  EXPECT_FALSE(health.dead());
  EXPECT_EQ(health.Health, 2);
  EXPECT_EQ(enemy.layer(), layer::Enemies);
  // Death set the speed to 0, so the 0.8 given in the scene has to be remembered somewhere and put
  // back.
  EXPECT_EQ(get<EnemyPatrol>("Tirador").speed, 0.8f);
  EXPECT_FALSE(enemy.get<Body>()->freeze_y());
  // Releasing the vertical lock must not release the rotation lock along with it.
  EXPECT_TRUE(enemy.get<Body>()->freeze_rotation());
  EXPECT_TRUE(enemy.get<CapsuleShape>()->enabled());
  EXPECT_TRUE(enemy.get<BoxShape>()->enabled());
  for (const char* part : {"Tirador/Capsule", "Tirador/DanoPorTocar", "Tirador/FlipBack"})
    EXPECT_TRUE(obj(part).active()) << part;
  EXPECT_EQ(tint(), kWhite);
  frames(2);
  EXPECT_EQ(get<Animator>("Tirador").state_name(), Name("Walk")) << "not the death pose";
  // And it can be killed again, with its full health.
  hit();
  EXPECT_EQ(health.Health, 1);
  // The second hit kills again, and the log holds one death line from each life.
  hit();
  EXPECT_EQ(log_count("Enemigo Murio"), 2);
}

TEST_F(EnemyHealthTest, ReviveWakesAPlacedEnemyIntoItsLivingStateOnItsFirstActivation) {
  // The scene starts the object in the opposite of its living state: inactive, with its shape and
  // patrol disabled, and a speed of 3 that waking must replace with 0.5.
  load(floor() + R"(, {"id": 1, "name": "Dormido", "layer": 11, "active": false, "components": [
         {"type": "Body", "freeze_rotation": true},
         {"type": "CapsuleShape", "size": [0.125, 0.2], "offset": [0, 0.1], "enabled": false},
         {"type": "EnemyPatrol", "speed": 3, "enabled": false}, {"type": "Revive"}]})");
  frames(1);
  obj("Dormido").set_active(true);
  EXPECT_EQ(obj("Dormido").layer(), layer::Enemies);
  EXPECT_TRUE(get<EnemyPatrol>("Dormido").enabled());
  EXPECT_EQ(get<EnemyPatrol>("Dormido").speed, 0.5f);
  EXPECT_TRUE(get<CapsuleShape>("Dormido").enabled());
  // Only the first time: later activations leave it as it is.
  get<EnemyPatrol>("Dormido").speed = 2;
  // If waking ran a second time, the 2 set by hand would be back at 0.5.
  obj("Dormido").set_active(false);
  obj("Dormido").set_active(true);
  EXPECT_EQ(get<EnemyPatrol>("Dormido").speed, 2.f);
}

class EnemyPoolingTest : public EnemiesTest {
 public:
  // Counts the clones now in play. It relies on the pool keeping its clones as children of the
  // spawner, and adds each child's active flag as 0 or 1.
  int out() {
    int n = 0;
    for (Object* c : obj("Generador").children())
      n += c->active_self();
    return n;
  }
  // Counts the children whether active or not, so it shows growth of the pool where out() shows
  // use.
  int pooled() { return int(obj("Generador").children().size()); }
};

TEST_F(EnemyPoolingTest, OneEnemyAfterASecondThenOneEveryGapGrowingWhenAllAreOut) {
  load(floor() + R"(, {"id": 1, "name": "Generador", "position": [0.75, 0.015], "components": [
         {"type": "EnemyPooling", "enemyTemplate": "Enemy", "amount": 2, "instantiateGap": 5}]})");
  frames(1);
  EXPECT_EQ(pooled(), 2);
  EXPECT_EQ(out(), 0);
  // The rows bracket the spawns at 1, 6 and 11 s after t0. At 11 s both first clones are still
  // out, so the pool grows from 2 to 3.
  struct Step {
    double at;
    int out, pooled;
  } steps[] = {{0.95, 0, 2}, {1.05, 1, 2}, {5.95, 1, 2}, {6.05, 2, 2}, {11.05, 3, 3}};
  const double t0 = world().time();
  for (const Step& s : steps) {
    // Each wait is worked out from the current clock, so frame rounding in one step does not add
    // to the next. The second step, for example, waits about 0.1 s.
    seconds(s.at - (world().time() - t0));
    EXPECT_EQ(out(), s.out) << "at " << s.at;
    EXPECT_EQ(pooled(), s.pooled) << "at " << s.at;
  }
  // Every clone left its spawner from the spawner's place.
  EXPECT_NEAR(obj("Generador").children()[2]->position().x, 0.75f, 0.06f);
}

TEST_F(EnemyPoolingTest, ADeadEnemyIsSentOutAgainAliveFromTheSpawner) {
  load(floor() + R"(, {"id": 1, "name": "Generador", "position": [0.75, 0.015], "components": [
         {"type": "EnemyPooling", "enemyTemplate": "Enemy", "amount": 1, "instantiateGap": 3}]})");
  seconds(1.5);
  Object* first = obj("Generador").children()[0];
  ASSERT_TRUE(first->active_self());
  // One hit is enough, since this enemy has a full health of 1, as the check after its return
  // shows.
  gf::send_upward(first->find_child("Capsule"), msg::AddDamage);
  seconds(1.1);
  ASSERT_FALSE(first->active_self());
  seconds(1.5);  // the spawn at 4 s takes the free one
  // A count still at 1 shows the free enemy was used again and no second one was cloned.
  EXPECT_EQ(pooled(), 1);
  ASSERT_TRUE(first->active_self());
  EXPECT_NEAR(first->position().x, 0.75f, 0.1f);
  EXPECT_EQ(first->layer(), layer::Enemies);
  EXPECT_EQ(first->get<EnemyHealth>()->Health, 1);
  EXPECT_GT(first->get<EnemyPatrol>()->speed, 0.f);
  EXPECT_TRUE(first->find_child("Capsule")->active());
}

TEST_F(EnemyPoolingTest, ABoundedPoolStopsGrowingAndSendsOutOnlyWhatComesBack) {
  load(floor() + R"(, {"id": 1, "name": "Generador", "position": [0.75, 0.015], "components": [
         {"type": "EnemyPooling", "enemyTemplate": "Enemy", "amount": 1, "instantiateGap": 1,
          "maxAmount": 2}]})");
  // The moments fall at 1 to 6 s. The first sends out the ready clone, the second grows the pool
  // to its limit of 2, and the other four find nothing free yet log one line between them.
  seconds(6.5);  // six spawning moments
  EXPECT_EQ(pooled(), 2);
  EXPECT_EQ(out(), 2);
  EXPECT_EQ(log_count("EnemyPooling on 'Generador': all 2 out; the next goes out when one comes "
                      "back"),
            1);
  Object* first = obj("Generador").children()[0];
  gf::send_upward(first->find_child("Capsule"), msg::AddDamage);
  ASSERT_TRUE(run_until([&] { return !first->active_self(); }, 2, "the dead one put away"));
  // With a gap of 1 s, the next spawning moment comes at most 1 s after the enemy is put away; the
  // extra 0.1 s is margin.
  ASSERT_TRUE(run_until([&] { return first->active_self(); }, 1.1, "the dead one sent out again"));
  EXPECT_EQ(pooled(), 2);
  EXPECT_NEAR(first->position().x, 0.75f, 0.05f);
}

TEST_F(EnemyPoolingTest, WithNothingToCloneItSendsNothingOut) {
  struct Case {
    const char* what;
    std::string template_field;
    std::string children;
  } cases[] = {
      {"no template and no children", "", ""},
      {"no template, a live child that is not its to give", "",
       R"(, {"id": 2, "name": "Vecino", "parent": 1})"},
      {"a template that is gone", R"(, "enemyTemplate": 3)", R"(, {"id": 3, "name": "Plantilla"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    // The spawner is loaded inactive so that the template can be removed before the pool first
    // runs.
    load(R"({"id": 1, "name": "Generador", "position": [3, 1], "active": false, "components": [
           {"type": "EnemyPooling", "amount": 2, "instantiateGap": 1)" +
         c.template_field + "}]}" + c.children);
    if (exists("Plantilla")) world().remove(obj("Plantilla"));
    frames(1);
    obj("Generador").set_active(true);
    frames(2);
    EnemyPooling& pool = get<EnemyPooling>("Generador");
    EXPECT_EQ(pool.GetEnemyFromPool(), nullptr);
    // Three seconds at a gap of 1 s take in several spawning moments, none of which may produce
    // anything.
    seconds(3);
    if (exists("Vecino")) {
      // Vecino has no position of its own in the scene, so it stands where its parent does, at (3,
      // 1).
      EXPECT_EQ(obj("Vecino").position(), Vec2(3, 1)) << "not moved, not taken";
    }
    EXPECT_LE(pooled(), exists("Vecino") ? 1 : 0);
  }
}

class VaseTest : public EnemiesTest {
 public:
  // Both ways of breaking, by sword and by landing, point at the same generator, object 2, which
  // in turn refers to the hidden coin, object 3. The hero waits to the side at x -0.75, clear of
  // the vase.
  void vase() {
    load(floor() + R"(, {"id": 1, "name": "Jarron", "prefab": "Vase", "position": [0, 0],
           "set": {"JarronHealth": {"GeneraMoneda": 2},
                   "BoxDelSalto/DanoPorSaltarSobreJarron": {"GeneraMoneda": 2}}},
         {"id": 2, "name": "GeneradorDeMoneda", "components": [
           {"type": "GeneraMoneda", "Moneda": 3}]},
         {"id": 3, "name": "MonedaDelJarron", "active": false},)" +
         hero({-0.75f, 0}));
    frames(2);
  }
  // Holds for either way of breaking; `line` is the log text that tells them apart. It must be
  // called right after the break, while the vase is still on the dead layer.
  void broken_and_put_away(const char* line) {
    EXPECT_EQ(count("GeneradorDeMoneda"), 1);
    EXPECT_EQ(log_count("Moneda Generada"), 1);
    EXPECT_TRUE(obj("MonedaDelJarron").active());
    EXPECT_EQ(log_count(line), 1);
    EXPECT_EQ(obj("Jarron").layer(), layer::DeadThings);
    // Either the shape being disabled or its object being switched off is enough for this check.
    EXPECT_FALSE(obj("Jarron/CapsuleHurt").get<CapsuleShape>()->enabled() &&
                 obj("Jarron/CapsuleHurt").active());
    EXPECT_FALSE(obj("Jarron/DanoPorTocar").active());
    frames(2);
    EXPECT_EQ(get<Animator>("Jarron").state_name(), Name("Broken"));
    run_until([&] { return !obj("Jarron").active_self(); }, 1.2, "the vase is put away");
    // The layer is already back to the living one once the vase is put away.
    EXPECT_EQ(obj("Jarron").layer(), layer::Enemies);
    EXPECT_EQ(rt().audio().count_played("cube_break"), 1u);
  }
};

TEST_F(VaseTest, TheSwordBreaksItAndShowsItsCoinOnce) {
  vase();
  gf::send_upward(obj("Jarron/CapsuleHurt"), msg::AddDamage);
  // With the landing sensor switched off by the sword's hit, a later landing cannot break the vase
  // a second time.
  EXPECT_FALSE(obj("Jarron/BoxDelSalto").active());
  EXPECT_FALSE(obj("Jarron/BoxPararseSobre").active());
  broken_and_put_away("Jarron Destruido");
}

// A hero landing from a jump falls about 0.06 units a step: the sensor over the vase is tall
// enough that some step finds him inside it while still above its threshold, before the top he
// lands on stops him below it.
TEST_F(VaseTest, AHeroFallingAtALandingsSpeedBreaksIt) {
  vase();
  // The heights are 0.52, 0.46, 0.40, 0.34, 0.28 and 0.22. The next test shows 0.225 does not
  // break the vase, so 0.28 is the last step that can still count.
  for (float y = 0.52f; y > 0.2f; y -= 0.06f) {
    move("Heroe", {0, y});
    frames(1);
  }
  move("Heroe", {0, 0.205f});  // standing on the vase's top
  frames(2);
  EXPECT_TRUE(logged("Jarron Destruido Por Saltar Sobre el"));
}

TEST_F(VaseTest, LandingOnItFromAboveBreaksItButTouchingItOtherwiseDoesNot) {
  struct Case {
    const char* what;
    Vec2 from, to;
    bool breaks;
  } cases[] = {
      {"landing on top", {0, 0.5f}, {0, 0.25f}, true},
      {"from the side at its height", {-0.75f, 0.075f}, {0, 0.075f}, false},
      {"from below", {0, -0.375f}, {0, 0.05f}, false},
      {"just at the threshold", {-0.75f, 0.225f}, {0, 0.225f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    vase();
    // The hero is first settled at `from`, then placed at `to` in one jump, so only the end
    // position and the contact made there matter.
    move("Heroe", c.from);
    frames(2);
    move("Heroe", c.to);
    frames(2);
    if (c.breaks) {
      EXPECT_TRUE(logged("Jarron Destruido Por Saltar Sobre el"));
      EXPECT_FALSE(obj("Jarron/BoxDelSalto").get<BoxShape>()->enabled());
      broken_and_put_away("Jarron Destruido Por Saltar Sobre el");
      // The landing text begins with these same words, so this check needs logged() to compare
      // whole lines and not beginnings.
      EXPECT_FALSE(logged("Jarron Destruido"));
    } else {
      EXPECT_FALSE(logged("Jarron Destruido Por Saltar Sobre el"));
      EXPECT_EQ(count("GeneradorDeMoneda"), 0);
      EXPECT_TRUE(obj("Jarron/BoxDelSalto").get<BoxShape>()->enabled()) << "still armed";
      EXPECT_EQ(obj("Jarron").layer(), layer::Enemies);
    }
  }
}

TEST_F(VaseTest, TheHeroDroppingOntoItBreaksItWalkingIntoItDoesNot) {
  for (bool from_above : {true, false}) {
    SCOPED_TRACE(from_above ? "dropped from above" : "walked into");
    fresh();
    // The hero starts at its spawn point.
    const std::string spawn = from_above ? "[0, 0.5]" : "[-0.5, 0.0025]";
    load(
        floor() + R"(, {"id": 1, "name": "Jarron", "prefab": "Vase", "position": [0, 0]},
           {"id": 2, "name": "Origen", "position": )" +
        spawn + R"(}, {"id": 3, "prefab": "Player", "position": )" + spawn +
        R"(, "set": {"PlayerController": {"OriginPoint": 2}, "PlayerHealth": {"OriginPoint": 2}}})");
    if (!from_above) key_down(Key::Right);
    // Long enough for the fall, the break and the putting away, or for the walk to reach the vase.
    seconds(2);
    EXPECT_EQ(logged("Jarron Destruido Por Saltar Sobre el"), from_above);
    EXPECT_EQ(obj("Jarron").active_self(), !from_above) << "broken and put away, or still whole";
  }
}

}  // namespace
}  // namespace gf::game::test
