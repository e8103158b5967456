// The walking and shooting enemy with its weapon and bullets: the shooting rhythm, what a
// weapon needs to fire, what a bullet does to what it meets, and turning at walls.
#include <cmath>
#include <set>

#include "enemies/Bullet.hpp"
#include "enemies/EnemyPatrol.hpp"
#include "enemies/Weapon.hpp"
#include "enemies_fixture.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/shape.hpp"
#include "engine/render/sprite.hpp"

namespace gf::game::test {
namespace {

class EnemyPatrolTest : public EnemiesTest {
 public:
  // Game times at which a bullet first appeared, checked every frame until `until`.
  std::vector<double> shots_until(double until) {
    // Bullets are told apart by serial, because they share one name and an address could be used
    // again after a bullet is destroyed. The time noted is that of the frame that ends with the
    // bullet present.
    std::vector<double> out;
    std::set<std::uint64_t> seen;
    // The small allowance keeps rounding in the clock from adding one more frame at the end.
    while (world().time() < until - 1e-9) {
      frames(1);
      scan(world().roots(), seen, out);
    }
    return out;
  }

 private:
  // Walks the whole tree below the given objects. The insert reports true just once per serial, so
  // a bullet seen in many frames is recorded at its first.
  void scan(const std::vector<Object*>& objects, std::set<std::uint64_t>& seen,
            std::vector<double>& out) {
    for (Object* o : objects) {
      if (o->name() == "Bala(Clone)" && seen.insert(o->serial()).second)
        out.push_back(world().time());
      scan(o->children(), seen, out);
    }
  }
};

TEST_F(EnemyPatrolTest, AHeroInSightIsShotAboutPointEightSecondsAfterAndThenEveryTwo) {
  load(floor() + R"(, {"id": 1, "name": "Tirador", "prefab": "Enemy", "position": [0, 0.015]},)" +
       hero({0.65f, 0}));
  // Shots are expected near 0.8, 2.8, 4.8 and 6.8 s. Stopping at 7.5 s leaves the fourth time to
  // reach the hero and ends well before a fifth at 8.8 s.
  const std::vector<double> shots = shots_until(7.5);
  // An assertion that stops the test, since the lines below index into the list.
  ASSERT_EQ(shots.size(), 4u);
  EXPECT_NEAR(shots[0], 0.8, 0.05);
  // A new cycle starts at the physics step after the last one ends.
  for (std::size_t k = 1; k < shots.size(); ++k)
    EXPECT_NEAR(shots[k] - shots[k - 1], 2.0, 0.05) << "shot " << k;
  // Each bullet reaches the hero (a fifth of a second's flight) and costs one heart; the enemy
  // stood still throughout.
  EXPECT_EQ(hero_hits().hits, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_NEAR(obj("Tirador").position().x, 0, 0.025);
  EXPECT_EQ(rt().audio().count_played("shoot"), 4u);
}

TEST_F(EnemyPatrolTest, TheWeaponFiresOnlyWithTemplateFirePointAndShooter) {
  // The three flags each remove one thing the weapon needs. `scale` is the shooter's horizontal
  // scale, whose sign gives the firing direction, and `direction` is not looked at in rows that
  // expect no bullet.
  struct Case {
    const char* what;
    bool template_set, fire_point, shooter;
    float scale;
    int bullets;
    Vec2 direction;
  } cases[] = {
      {"facing right", true, true, true, 1, 1, {1, 0}},
      {"mirrored", true, true, true, -1, 1, {-1, 0}},
      {"a shooter of scale 0 fires to the right", true, true, true, 0, 1, {1, 0}},
      {"no template", false, true, true, 1, 0, {}},
      {"no fire point", true, false, true, 1, 0, {}},
      {"no shooter", true, true, false, 1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    // A missing reference is made by leaving its field out of the scene, so these rows test unset
    // fields.
    std::string weapon = R"({"type": "Weapon")";
    if (c.template_set) weapon += R"(, "bulletTemplate": "Bullet")";
    if (c.shooter) weapon += R"(, "shooter": 1)";
    weapon += "}";
    // The shooter stands away from the origin at (3, 1), so a bullet wrongly left at the origin
    // could not pass for one at the fire point, which is at (3.5, 1.25) when unmirrored.
    load(R"({"id": 1, "name": "Tirador", "position": [3, 1], "scale": [)" + num(c.scale) +
         R"(, 1]}, {"id": 2, "name": "Arma", "parent": 1, "components": [)" + weapon + "]}" +
         (c.fire_point ? R"(, {"id": 3, "name": "FirePoint", "parent": 2, "position": [0.5, 0.25]})"
                       : ""));
    frames(1);
    get<Weapon>("Arma").Shoot();
    // Counted with no frame in between, so the clone must exist as soon as Shoot returns.
    EXPECT_EQ(count_named("Bala(Clone)"), c.bullets);
    if (c.bullets == 1) {
      Object& bala = obj("Bala(Clone)");
      EXPECT_EQ(bala.get<Bullet>()->direction, c.direction);
      EXPECT_EQ(bala.position(), obj("Tirador/Arma/FirePoint").position());
      // The bullet is a root object, so a shooter that turns or moves afterwards does not carry it
      // along.
      EXPECT_EQ(bala.parent(), nullptr);
      // Flying left is expressed by the direction alone; the bullet itself is not rotated.
      EXPECT_EQ(bala.rotation(), 0.f);
    }
  }
}

TEST_F(EnemyPatrolTest, ACloneWithoutABulletIsNotABulletAndGoesAgain) {
  // The template here is an inactive object of the same scene, given by its id, where the other
  // tests name a prefab.
  load(R"({"id": 1, "name": "Tirador"},
          {"id": 2, "name": "Arma", "parent": 1, "components": [
            {"type": "Weapon", "bulletTemplate": 4, "shooter": 1}]},
          {"id": 3, "name": "FirePoint", "parent": 2},
          {"id": 4, "name": "Piedra", "active": false})");
  frames(1);
  get<Weapon>("Arma").Shoot();
  // The clone is looked for after a frame, which gives its removal time to take effect. The
  // message below names the clone and not the template.
  frames(1);
  EXPECT_EQ(count_named("Piedra(Clone)"), 0);
  EXPECT_TRUE(logged(
      "Weapon on 'Arma': the bullet template 'Piedra(Clone)' has no Bullet; give its root one"));
}

TEST_F(EnemyPatrolTest, AnEnemyWithoutAWeaponStillHidesItsBackSensorButFiresNothing) {
  for (bool armed : {false, true}) {
    SCOPED_TRACE(armed ? "armed" : "unarmed");
    fresh();
    // FlipBack is a child of the shooter and present in both rounds; just the weapon and its fire
    // point depend on `armed`.
    load(std::string(R"({"id": 1, "name": "Tirador", "components": [
            {"type": "SoundSource", "clip": "shoot"},
            {"type": "EnemyPatrol", "FlipBack": 2}]},
          {"id": 2, "name": "FlipBack", "parent": 1})") +
         (armed ? R"(, {"id": 3, "name": "Arma", "parent": 1, "components": [
            {"type": "Weapon", "bulletTemplate": "Bullet", "shooter": 1}]},
          {"id": 4, "name": "FirePoint", "parent": 3})"
                : ""));
    frames(1);
    // The message is sent directly, so no hero has to be seen and no attack rhythm comes into the
    // timing.
    gf::send(obj("Tirador"), msg::CanShoot);
    EXPECT_FALSE(obj("Tirador/FlipBack").active());
    seconds(0.15);
    // Together with the next check this puts the sensor's return between 0.15 and 0.25 s after the
    // message.
    EXPECT_FALSE(obj("Tirador/FlipBack").active());
    seconds(0.1);
    EXPECT_TRUE(obj("Tirador/FlipBack").active());
    // The sound goes with a real shot: an enemy that has the sound source but no weapon stays
    // silent.
    EXPECT_EQ(rt().audio().count_played("shoot"), armed ? 1u : 0u);
    EXPECT_EQ(count_named("Bala(Clone)"), armed ? 1 : 0);
  }
}

// A bullet at the origin flying right at 2 units per second; what stands a tile away, at x 0.25,
// decides.
class BulletTest : public EnemiesTest {
 public:
  // `fields` is pasted inside the Bullet settings right after the direction, so it must start with
  // a comma. `targets` is one or more whole objects, and the comma before them is added here.
  void shoot(const std::string& targets, const std::string& fields = "") {
    load(
        R"({"id": 1, "prefab": "Bullet", "position": [0, 0.125], "set": {"Bullet": {"direction": [3, 0])" +
        fields + "}}}" + (targets.empty() ? "" : ", " + targets));
  }
  // A bullet marked for removal can still be found by name for a while, so existence alone would
  // call it flying too long.
  bool flying() { return exists("Bala") && !obj("Bala").removal_pending(); }
  Bullet& bullet() { return get<Bullet>("Bala"); }
  // Builds a thin trigger at the bullet's height. The id comes from the name's length and x:
  // "Muro" at 0.25 gives 500 + 28 + 10 = 538. Two names of equal length at the same x would get
  // the same id. `extra` goes inside the component list and must start with a comma.
  static std::string tagged(std::string_view name, std::string_view tag, float x,
                            std::string_view extra = "") {
    return R"({"id": )" + std::to_string(500 + int(name.size()) * 7 + int(x * 40)) +
           R"(, "name": ")" + std::string(name) + R"(", "tag": ")" + std::string(tag) +
           R"(", "position": [)" + num(x) + R"(, 0.125], "components": [
             {"type": "BoxShape", "size": [0.05, 0.25], "is_trigger": true})" +
           std::string(extra) + "]}";
  }
};

TEST_F(BulletTest, WhatABulletMeetsDecidesItsEnd) {
  struct Case {
    const char* what;
    std::string targets;
    int hero_hits;  // on the stand-in at x 0.25 or behind the shield
    bool bursts;
  } cases[] = {
      {"the hero takes its damage and it is gone", hero({0.25f, 0}), 1, false},
      {"a shield bursts it in place", tagged("Escudo", "Shield", 0.225f) + ", " + hero({0.325f, 0}),
       0, true},
      {"a wall bursts it", tagged("Muro", "Wall", 0.25f), 0, true},
      {"an enemy does not stop it",
       tagged("Enemigo", "Enemy", 0.25f, R"(, {"type": "EnemyStandIn"})"), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    shoot(c.targets, R"(, "Damage": 1)");
    // At 2 units per second the bullet covers about 0.4, enough to pass the targets at 0.25 and
    // also the hero placed behind the shield at 0.325.
    seconds(0.2);
    if (exists("Heroe")) {
      EXPECT_EQ(hero_hits().total(), c.hero_hits);
    }
    if (exists("Enemigo")) {
      // A bullet that has not been deflected passes through an enemy without hurting it.
      EXPECT_EQ(get<EnemyStandIn>("Enemigo").hits, 0);
      EXPECT_TRUE(flying());
      EXPECT_GT(obj("Bala").position().x, 0.3f) << "on past the enemy";
    }
    if (c.bursts) {
      // Still there for the burst, intangible, invisible but for the burst, held in place.
      ASSERT_TRUE(flying());
      // The place is noted once the burst is running and compared 0.2 s later, which would be
      // about 0.4 units further on for a bullet still moving.
      const float x = obj("Bala").position().x;
      EXPECT_FALSE(obj("Bala").get<BoxShape>()->enabled());
      EXPECT_FALSE(obj("Bala/Nucleo").get<CircleShape>()->enabled());
      EXPECT_FALSE(obj("Bala").get<Sprite>()->enabled());
      EXPECT_TRUE(obj("Bala/Estallido").active());
      seconds(0.2);
      EXPECT_NEAR(obj("Bala").position().x, x, 1e-4);
      run_until([&] { return !flying(); }, 0.6, "the burst ends");
      // The shield is the one target here that makes this sound. The row is recognised by a word
      // in its label, so rewording the label changes what is expected.
      EXPECT_EQ(rt().audio().count_played("bullet_hit"),
                std::string(c.what).find("shield") != std::string::npos ? 1u : 0u);
    }
    // This too picks its row by label; the word appears in the first one and in no other.
    if (std::string(c.what).find("hero") != std::string::npos) {
      EXPECT_FALSE(flying());
    }
  }
}

TEST_F(BulletTest, TheSwordSendsItBackHarmlessToTheHeroAndDeadlyToEnemies) {
  // The hero stands between the bullet and the enemy on the way back, so the returning bullet has
  // to cross him at -0.25 before it gets to -0.5.
  shoot(hero({-0.25f, 0}) + ", " +
        tagged("Enemigo", "Enemy", -0.5f, R"(, {"type": "EnemyStandIn"})"));
  seconds(0.2);
  gf::send_upward(obj("Bala"), msg::AddDamage);  // the sword's hit
  EXPECT_TRUE(bullet().returning());
  // The direction is negated at its full length, (3, 0) to (-3, 0), and not normalised.
  EXPECT_EQ(bullet().direction, Vec2(-3, 0));
  EXPECT_EQ(clones("SonidoDesvio"), 1);
  // Back through the hero without a scratch, into the enemy, which takes one hit.
  run_until([&] { return !flying(); }, 3, "the bullet reaches the enemy");
  EXPECT_EQ(hero_hits().total(), 0);
  // A bullet also ends by age, so its disappearance alone would not prove it arrived; this hit
  // does.
  EXPECT_EQ(get<EnemyStandIn>("Enemigo").hits, 1);
}

TEST_F(BulletTest, ADeflectedBulletStillBurstsOnWallsAndShields) {
  for (const char* tag : {"Wall", "Shield"}) {
    SCOPED_TRACE(tag);
    fresh();
    // The obstacle is behind the starting point, so it can be met on the way back but not on the
    // way out.
    shoot(tagged("Obstaculo", tag, -0.25f));
    seconds(0.1);
    gf::send_upward(obj("Bala"), msg::AddDamage);
    // The bullet is about 0.2 out and needs some 0.45 units, or 0.23 s, to return to -0.25. At 0.5
    // s the burst must therefore be under way and not yet over.
    seconds(0.5);
    ASSERT_TRUE(flying());
    EXPECT_FALSE(obj("Bala").get<BoxShape>()->enabled()) << "bursting";
    run_until([&] { return !flying(); }, 0.6, "the burst ends");
  }
}

TEST_F(BulletTest, TouchingTwoOfTheHerosShapesAtOnceCostsOneHeart) {
  // The child Capa has the same box, offset and tag as the hero, so the bullet enters both shapes
  // in the same step.
  shoot(R"({"id": 10, "name": "Heroe", "tag": "Player", "position": [0.25, 0],
            "components": [{"type": "Body", "body_type": "kinematic"},
              {"type": "BoxShape", "size": [0.125, 0.225], "offset": [0, 0.1125], "is_trigger": true},
              {"type": "HeroStandIn"}]},
          {"id": 11, "name": "Capa", "parent": 10, "tag": "Player",
           "components": [{"type": "BoxShape", "size": [0.125, 0.225], "offset": [0, 0.1125],
                           "is_trigger": true}]})",
        R"(, "Damage": 2)");
  seconds(1);
  // One entry holding the whole Damage of 2; if each shape counted, the list would be 2, 2.
  EXPECT_EQ(hero_hits().hits, (std::vector<int>{2}));
}

TEST_F(BulletTest, ItFadesOverItsLifeAndTheLifeHoldsWhileTheGameIsPaused) {
  shoot("", R"(, "finalColor": [0, 0, 0, 0])");
  frames(1);
  const double born = world().time();
  seconds(1.5);
  // Half of a 3 s life has passed, so a blend from 1 towards the final 0 stands at 0.5 in red as
  // well as in alpha.
  const Color half = obj("Bala").get<Sprite>()->color;
  EXPECT_NEAR(half.a, 0.5f, 0.03f);
  EXPECT_NEAR(half.r, 0.5f, 0.03f);
  world().set_time_scale(0);
  // 600 frames are far more than the life still left, so a life counted in frames would run out
  // here.
  frames(600);
  EXPECT_TRUE(flying());
  EXPECT_EQ(obj("Bala").get<Sprite>()->color, half);
  world().set_time_scale(1);
  run_until([&] { return !exists("Bala"); }, 2, "the bullet's life ends");
  // World time stands still during the pause, which is why the total is still 3 s.
  EXPECT_NEAR(world().time() - born, 3.0, 0.05);
}

TEST_F(BulletTest, ALifeOfZeroOrLessShowsTheFinalColourAtOnce) {
  const Color from{1, 1, 1, 1}, to{0.2f, 0.4f, 0.6f, 0.8f};
  for (float life : {0.f, -1.f}) {
    // Age 0 over a life of 0 has no usable ratio, so a life of zero or less must be handled before
    // dividing.
    const Color c = Bullet::tint_at(from, to, 0.0, life);
    EXPECT_EQ(c, to) << life;
  }
  // Ages outside the life are held at its ends: 10 of 3 s gives the final colour and -1 gives the
  // first.
  EXPECT_EQ(Bullet::tint_at(from, to, 10, 3), to);
  EXPECT_EQ(Bullet::tint_at(from, to, -1, 3), from);
  shoot("", R"(, "livingTime": 0, "finalColor": [0.2, 0.4, 0.6, 0.8])");
  frames(1);
  // The bullet may already be gone after one frame, and both outcomes are accepted; if it is still
  // there, it must show the final colour.
  if (exists("Bala")) {
    EXPECT_EQ(obj("Bala").get<Sprite>()->color, to);
  }
  frames(2);
  EXPECT_FALSE(exists("Bala"));
}

class PatrolTurnTest : public EnemiesTest {};

TEST_F(PatrolTurnTest, ItTurnsAtWallsButWalksOverSeamsBetweenFloorBoxes) {
  struct Case {
    const char* what;
    std::string walls;
    // Used just for the position checks at the end of the loop.
    float wall_x;  // 0: none
    bool facing_right_after;
  } cases[] = {
      {"a seam only", "", 0, true},
      {"a solid wall", R"({"id": 20, "name": "Muro", "layer": 6, "position": [1, 0.25],
          "components": [{"type": "BoxShape", "size": [0.25, 0.5]}]})",
       1, false},
      {"an enemy wall", R"({"id": 21, "name": "Borde", "layer": 12, "position": [1, 0.15],
          "components": [{"type": "BoxShape", "size": [0.05, 0.3], "is_trigger": true}]})",
       1, false},
      {"both at once turn it twice",
       R"({"id": 20, "name": "Muro", "layer": 6, "position": [1, 0.25],
          "components": [{"type": "BoxShape", "size": [0.25, 0.5]}]},
          {"id": 21, "name": "Borde", "layer": 12, "position": [0.8875, 0.15],
          "components": [{"type": "BoxShape", "size": [0.025, 0.3], "is_trigger": true}]})",
       1, true},
  };
  // In the last row both walls have their left face at x 0.875 (1 - 0.125 and 0.8875 - 0.0125), so
  // the enemy meets them together and two turns leave it facing right.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    // Two floor boxes meeting at x 0, and the enemy walking right towards the seam.
    std::string scene = R"({"id": 1, "name": "SueloA", "layer": 6, "position": [-1.25, -0.125],
          "components": [{"type": "BoxShape", "size": [2.5, 0.25]}]},
        {"id": 2, "name": "SueloB", "layer": 6, "position": [1.25, -0.125],
          "components": [{"type": "BoxShape", "size": [2.5, 0.25]}]},
        {"id": 3, "name": "Tirador", "prefab": "Enemy", "position": [-0.5, 0.015]})";
    if (!c.walls.empty()) scene += ", " + c.walls;
    load(scene);
    EnemyPatrol& patrol = get<EnemyPatrol>("Tirador");
    seconds(2.5);
    EXPECT_EQ(patrol.facing_right(), c.facing_right_after);
    // The facing flag and the sign of the horizontal scale must agree, since the scale is what
    // mirrors the enemy and its children.
    EXPECT_EQ(obj("Tirador").local_scale().x > 0, c.facing_right_after);
    if (c.wall_x == 0) {
      EXPECT_GT(obj("Tirador").position().x, 0.2f) << "over the seam";
    } else if (!c.facing_right_after) {
      // For a wall at x 1 the enemy must be left of 0.625, which shows it walked away after
      // turning. The row that turns twice has no position check.
      EXPECT_LT(obj("Tirador").position().x, c.wall_x - 0.375f) << "walking back";
    }
  }
}

TEST_F(PatrolTurnTest, TheHeroComingUpBehindTurnsItAndEnablingItEndsAnAttack) {
  load(floor() + R"(, {"id": 1, "name": "Tirador", "prefab": "Enemy", "position": [0, 0.015]},)" +
       hero({-1.5f, 0}));
  frames(2);
  EnemyPatrol& patrol = get<EnemyPatrol>("Tirador");
  ASSERT_TRUE(patrol.facing_right());
  // The enemy has already walked a little, so the hero is placed relative to where it is now and
  // not to its starting point.
  const float x = obj("Tirador").position().x;
  move("Heroe", {x - 0.225f, 0});
  frames(2);
  EXPECT_FALSE(patrol.facing_right());
  EXPECT_LT(obj("Tirador").local_scale().x, 0);
  // Now in sight: it aims. Switched off and on again it walks at once.
  frames(3);
  EXPECT_TRUE(patrol.attacking());
  // The hero is taken out of sight first, so that a new attack cannot begin and hide whether the
  // old one ended.
  move("Heroe", {-2.5f, 0});
  obj("Tirador").set_active(false);
  obj("Tirador").set_active(true);
  // No frame has run since the enemy was switched on, so the attack must be ended by the
  // activation itself.
  EXPECT_FALSE(patrol.attacking());
}

}  // namespace
}  // namespace gf::game::test
