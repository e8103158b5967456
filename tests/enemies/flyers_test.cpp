// The bat, the wizard and their waypoint paths; the wizard's trigger and wall; the projectile
// zones and their release times.
#include "enemies/Bat.hpp"
#include "enemies/Caenbalas.hpp"
#include "enemies/WizardVoldaor.hpp"
#include "enemies_fixture.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "mechanisms/Waypoint.hpp"

namespace gf::game::test {
namespace {

// Drives flying enemies, a wall, path followers and projectile zones through small JSON scenes,
// then checks positions, log lines, component state and recorded messages. Each fixture class adds
// a scene builder to the shared EnemiesTest helpers, and the tests cause contacts by placing the
// hero by hand and then running frames. Time is read from the world's clock just before a contact,
// so every delay is measured in game time from there. Loops over several cases call fresh() before
// building the next scene, since the checks on first log lines and counts need a clean start.
class FlyersTest : public EnemiesTest {
 public:
  // A flyer at (0, 0.5) whose loop runs (0, 0.5) -> (0.5, 0.5) -> (0.5, 1); the hero stands far
  // away.
  void flyer(std::string_view prefab, std::string_view name) {
    // The scene is a bare list of objects joined by commas, so each piece must end with a comma
    // until hero() closes the list. Waypoints are given by object id, and P1 lies exactly at the
    // flyer's own position, so switching the path on causes no jump.
    load(std::string(R"({"id": 1, "name": ")") + std::string(name) + R"(", "prefab": ")" +
         std::string(prefab) + R"(", "position": [0, 0.5],
           "set": {"Waypoint": {"waypoints": [2, 3, 4]}}},
         {"id": 2, "name": "P1", "position": [0, 0.5]},
         {"id": 3, "name": "P2", "position": [0.5, 0.5]},
         {"id": 4, "name": "P3", "position": [0.5, 1]},)" +
         hero({-2.5f, 0}));
    frames(2);
  }
  // The hero inside the flyer's area for exactly one physics step.
  double touch_once() {
    // The clock is read before the frame runs, so delays measured from it include the wait for the
    // step itself. A frame is shorter than a step, and about one frame in six holds no step at
    // all; the number of frames run before this call therefore decides whether the contact is
    // seen.
    move("Heroe", {0, 0.375f});
    const double touched = world().time();
    frames(1);  // one frame of 1/60 s holds at most one 0.02 s step
    move("Heroe", {-2.5f, 0});
    frames(1);
    return touched;
  }
};

TEST_F(FlyersTest, TheBatSleepsUntilTheHeroComesThenFliesItsLoopAndGoesTwelveSecondsLater) {
  flyer("Bat", "Murcielago");
  Waypoint& path = get<Waypoint>("Murcielago");
  EXPECT_FALSE(path.enabled());
  EXPECT_FALSE(get<SoundSource>("Murcielago").enabled());
  // A full second would carry the bat well away if its path were running, so an exact position
  // match is a fair check that it is not.
  seconds(1);
  EXPECT_EQ(obj("Murcielago").position(), Vec2(0, 0.5f)) << "asleep in place";
  const double touched = touch_once();
  EXPECT_EQ(log_count("Bat salio a volar por cercania con el jugador"), 1);
  EXPECT_TRUE(path.enabled());
  EXPECT_TRUE(get<SoundSource>("Murcielago").enabled());
  EXPECT_TRUE(get<Animator>("Murcielago").get_bool(Name("Fly")));
  seconds(0.25);
  // The first leg ends at x = 0.5 and the second climbs at that same x, so the check also holds if
  // the bat has already turned upwards.
  EXPECT_GT(obj("Murcielago").position().x, 0.375f) << "on its way along the loop";
  run_until([&] { return !exists("Murcielago"); }, 13, "the bat is gone");
  EXPECT_NEAR(world().time() - touched, Bat::kFlightSeconds, 0.05);
}

TEST_F(FlyersTest, TheWizardFliesAtFirstContactDiesAtEightAndGoesAtNinePointTwo) {
  // Both passes expect the same times, which shows that lasting contact neither delays nor
  // restarts the countdown begun by the first step.
  for (bool stays : {false, true}) {
    SCOPED_TRACE(stays ? "the hero stays near" : "a single step of contact");
    fresh();
    flyer("Wizard", "Wizard");
    EXPECT_FALSE(get<Waypoint>("Wizard").enabled());
    // The staying pass must take its time before the hero is moved, as touch_once does, or the two
    // measurements would not be comparable.
    const double touched = stays ? world().time() : touch_once();
    if (stays) move("Heroe", {0, 0.375f});
    // This reference is valid only while the wizard exists; nothing may use it once the object has
    // been removed.
    Animator& anim = get<Animator>("Wizard");
    seconds(0.5);
    EXPECT_TRUE(anim.get_bool(Name("Fly")));
    EXPECT_TRUE(get<Waypoint>("Wizard").enabled());
    // At least one, not exactly one: a hero who stays near may cause the line to be logged again.
    EXPECT_GE(log_count("Wizard salio a volar por cercania con el jugador"), 1);
    run_until([&] { return anim.get_bool(Name("Death")); }, 9, "the wizard's death");
    EXPECT_NEAR(world().time() - touched, WizardVoldaor::kFlightSeconds, 0.05);
    run_until([&] { return !exists("Wizard"); }, 2, "the wizard is gone");
    EXPECT_NEAR(world().time() - touched,
                WizardVoldaor::kFlightSeconds + WizardVoldaor::kDeathSeconds, 0.05);
  }
}

TEST_F(FlyersTest, TheTriggerShowsAHiddenWizardThatHoversUntilTheHeroIsNear) {
  // The zone covers x from -0.125 to 0.125, so the hero at -1.25 starts outside it. The wizard
  // stands 2.5 units from the zone, far enough that the hero's visit there does not set it flying.
  load(R"({"id": 1, "name": "Wizard", "prefab": "Wizard", "position": [2.5, 0.5], "active": false},
          {"id": 2, "name": "Activador", "position": [0, 0.125], "components": [
            {"type": "BoxShape", "size": [0.25, 0.25], "is_trigger": true},
            {"type": "ActivadorWizard3", "Wizard3": 1}]},)" +
       hero({-1.25f, 0}));
  frames(2);
  move("Heroe", {0, 0});
  // Two frames last about 0.033 s, so they hold at least one 0.02 s physics step; a single frame
  // might not.
  frames(2);
  EXPECT_EQ(log_count("Se Activo el Wizard 3"), 1);
  EXPECT_TRUE(obj("Wizard").active());
  move("Heroe", {-1.25f, 0});
  frames(2);
  move("Heroe", {0, 0});
  frames(2);
  EXPECT_EQ(log_count("Se Activo el Wizard 3"), 2) << "every entry says it again";
  seconds(2);
  EXPECT_EQ(obj("Wizard").position(), Vec2(2.5f, 0.5f));
  EXPECT_FALSE(get<Animator>("Wizard").get_bool(Name("Fly")));
}

// The wall's eight stones, the camera and the hero answer with a recorder each.
class WallTest : public EnemiesTest {
 public:
  WallTest() {
    // A new fixture object is built for each test, so the lookup keeps a later test from adding
    // the same name twice.
    if (!registry().find("WallListener")) registry().add<WallListener>("WallListener");
  }
  class WallListener : public Component {
   public:
    static void describe(TypeBuilder<WallListener>& t) {
      t.op<&WallListener::Caer>(msg::Caer)
          .op<&WallListener::Ani>(msg::Ani)
          .op<&WallListener::FreezeAni>(msg::FreezeAni);
    }
    // The handlers are empty because the tests read the recorded deliveries, not any effect on the
    // receiver.
    void Caer() {}
    void Ani() {}
    void FreezeAni() {}
  };
};

TEST_F(WallTest, EveryHitOnTheWallBringsItsStonesDownAndFreezesTheHeroForTheShot) {
  std::string scene = R"({"id": 1, "name": "Pared", "tag": "Enemy", "components": [
      {"type": "BoxShape", "size": [1, 3], "is_trigger": true},
      {"type": "ParedCaeWizard", "Piedra": 11, "Piedra2": 12, "Piedra3": 13, "Piedra4": 14,
       "Piedra5": 15, "Piedra6": 16, "Piedra7": 17, "Cam": 20, "Player": 21}]})";
  // Ids 11 to 17 must match the fields above. The field names start at "Piedra" while the object
  // names start at "Piedra1", so field Piedra2 holds the object Piedra2 with id 12.
  for (int k = 1; k <= 7; ++k)
    scene += R"(, {"id": )" + std::to_string(10 + k) + R"(, "name": "Piedra)" + std::to_string(k) +
             R"(", "components": [{"type": "WallListener"}]})";
  scene += R"(, {"id": 20, "name": "Cam", "components": [{"type": "WallListener"}]},
              {"id": 21, "name": "Jugador", "components": [{"type": "WallListener"}]})";
  load(scene);
  frames(1);
  for (int hit = 1; hit <= 2; ++hit) {
    gf::send_upward(obj("Pared"), msg::AddDamage);
    // The eighth stone is left unset: skipped, the rest still sent.
    EXPECT_EQ(count("Caer"), 7 * hit);
    // Counts add up over both hits: 7 then 14 for the stones, 1 then 2 here. No frame runs after
    // the send, so the wall has to pass its messages on at once.
    EXPECT_EQ(count("Ani"), hit);
    EXPECT_EQ(count("FreezeAni"), hit);
  }
  // This holds the stones of both hits, 14 entries; the first seven belong to the first hit and
  // must follow the order of the fields.
  const auto caer = heard("Caer");
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(caer[std::size_t(k)].receiver, "Piedra" + std::to_string(k + 1));
  EXPECT_EQ(deliveries().back().message, "FreezeAni");
}

TEST_F(WallTest, ADeflectedBulletBringsTheWallDownAsTheSwordDoes) {
  // The wall spans x from -0.4375 to -0.3125, to the left of the bullet, whose direction points
  // right. No stones are set, so the camera's "Ani" is the sign that the wall was hit.
  load(R"({"id": 1, "name": "Pared", "tag": "Enemy", "position": [-0.375, 0.125], "components": [
          {"type": "BoxShape", "size": [0.125, 0.75], "is_trigger": true},
          {"type": "ParedCaeWizard", "Cam": 2}]},
        {"id": 2, "name": "Cam", "components": [{"type": "WallListener"}]},
        {"id": 3, "prefab": "Bullet", "position": [0, 0.125], "set": {"Bullet": {"direction": [1, 0]}}})");
  seconds(0.2);
  gf::send_upward(obj("Bala"), msg::AddDamage);
  run_until([&] { return count("Ani") == 1; }, 2, "the wall answers the bullet");
}

class WaypointTest : public EnemiesTest {
 public:
  void follower(const std::string& fields, const std::string& points) {
    // The follower starts at (9, 9), off every path, so a snap to the first point is visible. Both
    // arguments are spliced into JSON and must begin with a comma unless empty.
    load(R"({"id": 1, "name": "Plataforma", "position": [9, 9], "components": [
           {"type": "Waypoint")" +
         fields + "}]}" + points);
  }
};

TEST_F(WaypointTest, ItLoopsThroughItsPointsInOrderAtItsSpeed) {
  follower(
      R"(, "waypoints": [2, 3], "moveSpeed": 2)",
      R"(, {"id": 2, "name": "A", "position": [0, 0]}, {"id": 3, "name": "B", "position": [2, 0]})");
  frames(1);
  EXPECT_EQ(obj("Plataforma").position(), Vec2(0, 0)) << "starts on its first point";
  seconds(0.5);
  EXPECT_NEAR(obj("Plataforma").position().x, 1.0f, 0.15f);
  // At speed 2 the 2-unit leg takes 1 s. After 1.05 s the platform has turned at B and aims at
  // index 0; half a second later it has come back 1.1 units, to about x = 0.9, inside the
  // tolerance around 1.
  seconds(0.55);
  EXPECT_EQ(get<Waypoint>("Plataforma").waypointIndex, 0) << "reached B, heading back";
  seconds(0.5);
  EXPECT_NEAR(obj("Plataforma").position().x, 1.0f, 0.15f);
}

TEST_F(WaypointTest, OnePointWrappedIndicesAndUnsetEntriesNeverStopIt) {
  // Indices 5 and -1 both wrap to 1 in a list of two, which is B at (2, 0). No case sets
  // moveSpeed, so the expected x = 1 after half a second relies on a default speed of about 2.
  struct Case {
    const char* what;
    std::string fields;
    Vec2 start, after;
  } cases[] = {
      {"one waypoint: it stays on it", R"(, "waypoints": [2])", {0, 0}, {0, 0}},
      {"an index past the end wraps round",
       R"(, "waypoints": [2, 3], "waypointIndex": 5)",
       {2, 0},
       {1, 0}},
      {"a negative index wraps round",
       R"(, "waypoints": [2, 3], "waypointIndex": -1)",
       {2, 0},
       {1, 0}},
      {"an unset entry is skipped",
       R"(, "waypoints": [2, null, 3], "waypointIndex": 1)",
       {2, 0},
       {1, 0}},
      {"no point set at all: it stays", R"(, "waypoints": [null, null])", {9, 9}, {9, 9}},
      {"no points: it stays", "", {9, 9}, {9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    follower(c.fields, R"(, {"id": 2, "name": "A", "position": [0, 0]},
                          {"id": 3, "name": "B", "position": [2, 0]})");
    frames(1);
    EXPECT_EQ(obj("Plataforma").position(), c.start);
    // Half way back to the other point, or still where it was.
    seconds(0.5);
    EXPECT_NEAR(obj("Plataforma").position().x, c.after.x, 0.15f);
    EXPECT_NEAR(obj("Plataforma").position().y, c.after.y, 0.15f);
    const auto& wp = get<Waypoint>("Plataforma");
    // An empty list has no valid index to check; a list holding only unset entries must still keep
    // its index in range.
    if (!wp.waypoints.empty()) {
      EXPECT_GE(wp.waypointIndex, 0);
      EXPECT_LT(wp.waypointIndex, int(wp.waypoints.size()));
    }
  }
}

class CaenbalasTest : public EnemiesTest {
 public:
  void zone(std::string_view type, int balas) {
    std::string scene = R"({"id": 1, "name": "Zona", "position": [0, 0.125], "components": [
        {"type": "BoxShape", "size": [0.25, 0.25], "is_trigger": true}, {"type": ")" +
                        std::string(type) + R"(")";
    // Projectile k gets id 10 + k and sits at x = 0.25 * k, y = 1.25, above the zone so that it
    // never touches it.
    for (int k = 0; k < balas; ++k)
      scene += ", \"Bala" + std::to_string(k) + "\": " + std::to_string(10 + k);
    scene += "}]}";
    for (int k = 0; k < balas; ++k)
      scene += R"(, {"id": )" + std::to_string(10 + k) + R"(, "name": "Bala)" + std::to_string(k) +
               R"(", "position": [)" + std::to_string(0.25 * k) + ", 1.25]}";
    load(scene + ", " + hero({-1.25f, 0}));
  }
  // When each "Cae bala k" line first came, after the chain began.
  std::vector<double> releases(int balas, double started, double until) {
    // -1 marks a line not seen yet and remains if it never comes, which fails the later
    // comparison. Only the first sighting is stored, up to one frame late.
    std::vector<double> at(std::size_t(balas), -1);
    while (world().time() < until) {
      frames(1);
      for (int k = 0; k < balas; ++k)
        if (at[std::size_t(k)] < 0 && logged("Cae bala " + std::to_string(k))) {
          at[std::size_t(k)] = world().time() - started;
          EXPECT_TRUE(obj("Bala" + std::to_string(k)).active());
        }
    }
    return at;
  }
};

TEST_F(CaenbalasTest, OneStepInTheZoneReleasesEveryProjectileOnTheTablesTimes) {
  struct Case {
    const char* type;
    int balas;
  } cases[] = {{"Caenbalas", 8}, {"CaenbalasN1M1", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    fresh();
    zone(c.type, c.balas);
    frames(1);
    for (int k = 0; k < c.balas; ++k)
      EXPECT_FALSE(obj("Bala" + std::to_string(k)).active()) << "hidden from the start";
    move("Heroe", {0, 0});
    const double started = world().time();
    frames(1);
    move("Heroe", {-1.25f, 0});
    EXPECT_EQ(log_count("Comienzan a caer las bla"), 1);
    const std::vector<double> at = releases(c.balas, started, started + 9);
    for (int k = 0; k < c.balas; ++k)
      EXPECT_NEAR(at[std::size_t(k)], Caenbalas::release_time(k), 0.04) << "bala " << k;
    // The check above compares against the same table the zones are measured by, so this one pins
    // the last row to a fixed number.
    EXPECT_NEAR(Caenbalas::release_time(c.balas - 1), c.balas == 8 ? 7.8 : 3.8, 1e-9);
    EXPECT_FALSE(logged("Cae bala " + std::to_string(c.balas)));
  }
}

TEST_F(CaenbalasTest, StandingInTheZoneStartsAChainEveryStepButTheFirstSetsTheRhythm) {
  zone("Caenbalas", 8);
  frames(1);
  move("Heroe", {0, 0});
  const double started = world().time();
  // 2.1 s of 0.02 s steps gives the 105 chains expected below. The window reaches past the first
  // two rows only as far as the checks need; the other entries are not read.
  const std::vector<double> at = releases(8, started, started + 2.1);
  move("Heroe", {-1.25f, 0});
  // About one chain per physics step of the time inside.
  EXPECT_NEAR(log_count("Comienzan a caer las bla"), 105, 3);
  EXPECT_NEAR(at[0], 1.24, 0.04);
  EXPECT_NEAR(at[1], 2.0, 0.04);
  // A projectile switched off meanwhile is switched on again by a later chain's row.
  obj("Bala0").set_active(false);
  // Chains begun between about 0.86 s and 1.36 s reach their first row, 1.24 s on, during this
  // half second.
  seconds(0.5);
  EXPECT_TRUE(obj("Bala0").active());
}

TEST_F(CaenbalasTest, AMissingProjectileIsSkippedAndTheChainGoesOn) {
  // Two kinds of gap are covered: Bala1 is never set, and Bala2 is removed while the chain is
  // already waiting.
  load(R"({"id": 1, "name": "Zona", "position": [0, 0.125], "components": [
           {"type": "BoxShape", "size": [0.25, 0.25], "is_trigger": true},
           {"type": "CaenbalasN1M1", "Bala0": 10, "Bala2": 12, "Bala3": 13}]},
         {"id": 10, "name": "Bala0"}, {"id": 12, "name": "Bala2"}, {"id": 13, "name": "Bala3"},)" +
       hero({0, 0}));
  frames(2);
  move("Heroe", {-1.25f, 0});
  world().remove(obj("Bala2"));
  // Four seconds outlast the fourth row at 3.8 s. The line for projectile 1 is expected even
  // though it has no object.
  seconds(4);
  EXPECT_TRUE(logged("Cae bala 1"));
  EXPECT_TRUE(logged("Cae bala 3"));
  EXPECT_TRUE(obj("Bala3").active());
}

}  // namespace
}  // namespace gf::game::test
