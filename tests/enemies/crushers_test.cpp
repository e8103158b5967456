// Crushers: the timed cycle from the tripwire to re-armed, the strokes that stop exactly on
// their point or short of it, the get-ready area, a fast crusher breaking a wall, and the two
// small traps (the withdrawn circle, the sensor that turns a platform back).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/CrusherPatrol.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/messages.hpp"
#include "engine/physics/shape.hpp"
#include "hazards_fixture.hpp"

namespace gf::game::test {
namespace {

using CrusherTest = HazardsTest;
using CrusherTrapsTest = HazardsTest;

// A crusher at the origin striking right to (go, 0) and back: its solid block, its striking face
// tagged "Enemy", its tripwire hanging 2 below it, its get-ready area beside the tripwire; and
// the hero far to the left.
std::string crusher(float speed, float duracion, float go = 5) {
  return R"({"id": 1, "name": "Crusher", "tag": "Enemy", "components": [
      {"type": "Body", "body_type": "kinematic"}, {"type": "BoxShape", "size": [1, 1]},
      {"type": "Animator", "controller": "Crusher"},
      {"type": "SoundSource", "clip": "crusher_slide", "loop": true},
      {"type": "CrusherPatrol", "speed": )" +
         std::to_string(speed) + R"(, "duracion": )" + std::to_string(duracion) +
         R"(, "targetGo": 3, "targetBack": 4, "SonidoImpacto": "CrusherImpactSound"}]},
    {"id": 2, "name": "Activador", "parent": 1, "position": [0, -2], "components": [
      {"type": "CapsuleShape", "size": [0.5, 1], "is_trigger": true},
      {"type": "ActivadorCrusherScript"}]},
    {"id": 6, "name": "Golpe", "parent": 1, "tag": "Enemy", "components": [
      {"type": "BoxShape", "size": [1.1, 1.1], "is_trigger": true}]},
    {"id": 5, "name": "Preparador", "parent": 1, "position": [-2, -2], "components": [
      {"type": "BoxShape", "size": [1, 1], "is_trigger": true},
      {"type": "PreparadorCrusherScript"}]},
    {"id": 3, "name": "Golpe", "position": [)" +
         std::to_string(go) + R"(, 0]},
    {"id": 4, "name": "Reposo", "position": [0, 0]}, )" +
         HazardsTest::hero(-6, -2);
}

constexpr Vec2 kTripwire{0, -2};
constexpr Vec2 kAway{-6, -2};

TEST_F(CrusherTest, TheCycleRunsFromTheTripwireToReArmed) {
  // duracion 1: strike 0.01 + 1, impact pause 1.5, preparing 0.3, return 1, settling 0.3.
  start(crusher(10, 1));
  frames(2);
  Object& c = obj("Crusher");
  CrusherPatrol& patrol = *c.get<CrusherPatrol>();
  Animator& anim = *c.get<Animator>();
  EXPECT_FALSE(patrol.Inicio);
  move("Heroe", kTripwire);
  const double t0 = when_logged("Crusher Arrasa", 1);
  EXPECT_TRUE(patrol.Inicio);
  EXPECT_EQ(count("StartCrusher"), 1);
  // Out of the tripwire and back in during the cycle: no second start.
  struct Stage {
    double at;  // seconds after the tripwire
    const char* state;
    bool attack, back, moving, box, capsule;
    float x;  // where the crusher is
  } stages[] = {
      {0.30, "Strike", true, false, true, false, false, 3.0f},
      {1.20, "Impact", false, false, true, false, false, 5.0f},
      {2.70, "PrepareBack", false, false, true, false, false, 5.0f},
      {3.50, "Back", false, true, true, false, false, 0.0f},  // 0.7 s after turning back
      {4.00, "Rest", false, false, false, false, false, 0.0f},
      {4.25, "Rest", false, false, false, true, true, 0.0f},
  };
  bool in = true;
  for (const Stage& s : stages) {
    SCOPED_TRACE(s.at);
    while (world().time() < t0 + s.at) {
      // In and out every frame until the cycle is about to re-arm.
      move("Heroe", in && world().time() < t0 + 4 ? kTripwire : kAway);
      in = !in;
      frames(1);
    }
    EXPECT_EQ(anim.state_name().text(), std::string_view(s.state));
    EXPECT_EQ(anim.get_bool(Name("Attack")), s.attack);
    EXPECT_EQ(anim.get_bool(Name("Back")), s.back);
    EXPECT_EQ(patrol.enabled(), s.moving);
    EXPECT_EQ(c.get<BoxShape>()->enabled(), s.box);
    EXPECT_EQ(obj("Activador").get<CapsuleShape>()->enabled(), s.capsule);
    EXPECT_NEAR(c.position().x, s.x, 0.2f);
  }
  EXPECT_EQ(log().count("Crusher Arrasa"), 1u);
  EXPECT_EQ(count("StartCrusher"), 1);
  EXPECT_EQ(log().count("El Crusher se Detubo"), 1u);
  // Re-armed: the next step into the tripwire starts a second cycle.
  move("Heroe", kAway);
  frames(2);
  move("Heroe", kTripwire);
  when_logged("Crusher Arrasa", 1);
  EXPECT_EQ(count("StartCrusher"), 2);
}

TEST_F(CrusherTest, TheImpactComesDuracionAfterTheStartWithItsSoundAndALogLine) {
  start(crusher(10, 1));
  frames(2);
  move("Heroe", kTripwire);
  const double t0 = when_logged("Crusher Arrasa", 1);
  EXPECT_EQ(clones("SonidoImpactoCrusher"), 0);
  const double stop = when_logged("El Crusher se Detubo", 2);
  EXPECT_NEAR(stop - t0, 1.01, 1.0 / 60 + 1e-6);
  EXPECT_EQ(clones("SonidoImpactoCrusher"), 1);
  // A whole cycle is 2 x duracion + 2.11 s: the tripwire is armed again at its end.
  run_until([&] { return obj("Activador").get<CapsuleShape>()->enabled(); }, 4, "re-armed");
  EXPECT_NEAR(world().time() - t0, 2 * 1 + 2.11, 2.0 / 60);
}

TEST_F(CrusherTest, StrokesStopExactlyOnReachablePointsAndNeverOvershoot) {
  // Through the impact pause the crusher keeps heading for its strike point (duracion + 1.81 s
  // after the start it turns back); a stroke too long for speed x duracion stops short both ways,
  // and the crusher stays where the cycle switched it off. Frames of 1/60 s round each stroke up
  // by at most one frame's travel.
  struct Case {
    const char* what;
    float speed, duracion, go;
    float at_stop;  // where it is at "El Crusher se Detubo"
    float at_end;   // where it stays after the cycle
  } cases[] = {
      {"reachable", 10, 1, 5, 5, 0},
      {"exactly speed x duracion", 5, 1, 5, 5, 0},
      {"short: keeps going through the pause", 1, 1, 5, 1.01f, 1.81f},
      {"short, then reached during the pause", 4, 1, 5, 4.04f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    start(crusher(c.speed, c.duracion, c.go));
    frames(2);
    Object& crush = obj("Crusher");
    move("Heroe", kTripwire);
    when_logged("Crusher Arrasa", 1);
    move("Heroe", kAway);
    float furthest = 0;
    const std::size_t stopped = log().count("El Crusher se Detubo");
    while (log().count("El Crusher se Detubo") == stopped) {
      frames(1);
      furthest = std::max(furthest, crush.position().x);
    }
    const float frame_travel = 2 * c.speed / 60 + 1e-4f;
    EXPECT_NEAR(crush.position().x, c.at_stop, frame_travel);
    if (c.at_stop == c.go) {
      EXPECT_EQ(crush.position(), Vec2(c.go, 0)) << "exactly on its point";
    }
    run_until([&] { return obj("Activador").get<CapsuleShape>()->enabled(); }, 6, "re-armed");
    for (int i = 0; i < 30; ++i) {
      frames(1);
      furthest = std::max(furthest, crush.position().x);
    }
    EXPECT_LE(furthest, c.go) << "never past the strike point";
    EXPECT_NEAR(crush.position().x, c.at_end, frame_travel);
    EXPECT_EQ(crush.position().y, 0.f);
    TearDown();
  }
}

TEST_F(CrusherTest, NothingMovesOrTicksAtTimeScaleZero) {
  start(crusher(2, 1));
  frames(2);
  Object& c = obj("Crusher");
  move("Heroe", kTripwire);
  when_logged("Crusher Arrasa", 1);
  seconds(0.3);
  const Vec2 held = c.position();
  world().set_time_scale(0);
  frames(200);
  EXPECT_EQ(c.position(), held);
  EXPECT_EQ(log().count("El Crusher se Detubo"), 0u);
  world().set_time_scale(1);
  when_logged("El Crusher se Detubo", 1);
  EXPECT_GT(c.position().x, held.x);
}

TEST_F(CrusherTest, TheGetReadyAreaFollowsThePlayerAndAnyLeave) {
  start(crusher(10, 1) + ", " + hero(-6, -2, 801, "Otro"));
  frames(2);
  Animator& anim = *obj("Crusher").get<Animator>();
  const Vec2 ready{-2, -2};
  move("Heroe", ready);
  move("Otro", ready);
  obj("Otro").set_tag(Name());  // not the player
  frames(3);
  EXPECT_TRUE(anim.get_bool(Name("PreparaAttack")));
  EXPECT_GE(log().count("Se prepara para inciar"), 1u);
  EXPECT_EQ(anim.state_name(), Name("Ready"));
  // The other shape leaves: the line and a clear although the hero stays; the hero's next step
  // inside sets it again.
  move("Otro", kAway);
  frames(2);
  EXPECT_EQ(log().count("El jugador se alejo del crusher"), 1u);
  EXPECT_TRUE(anim.get_bool(Name("PreparaAttack")));
  move("Heroe", kAway);
  frames(2);
  EXPECT_FALSE(anim.get_bool(Name("PreparaAttack")));
  EXPECT_EQ(log().count("El jugador se alejo del crusher"), 2u);
}

TEST_F(CrusherTest, AFastCrusherBreaksTheWallOnceAndOnlyAShapeTaggedEnemyBreaksIt) {
  // The wall's trigger is a tile (0.25) deep and the crusher's face 1.1 wide: a crusher moving by
  // position writes jumps speed / 60 a frame, up to 1.25 here, and still lands overlapping it.
  for (float speed : {6.f, 30.f, 75.f}) {
    SCOPED_TRACE(speed);
    SetUp();
    start(crusher(speed, 1, 20) + R"(,
      {"id": 10, "name": "Muro", "prefab": "MuroRompible", "position": [10, 0],
       "set": {"DestruirParedPorGolpe": {"Cubo0": 11, "Cubo1": 12, "Cubo3": 14}}}, )" +
          stub(11, "Piedra0") + ", " + stub(12, "Piedra1") + ", " + stub(14, "Piedra3"));
    frames(2);
    // The hero walking through the wall does not break it.
    move("Heroe", {10, 0});
    frames(3);
    EXPECT_EQ(count("CaenRocas"), 0);
    move("Heroe", kTripwire);
    when_logged("Elcrusher choco con la pared", 3);
    const std::vector<std::string> got = {received("Piedra0").names().size() == 1 ? "0" : "",
                                          received("Piedra1").names().size() == 1 ? "1" : "",
                                          received("Piedra3").names().size() == 1 ? "3" : ""};
    EXPECT_EQ(got, (std::vector<std::string>{"0", "1", "3"}));  // the unset Cubo2 skipped
    EXPECT_FALSE(obj("Muro").get<BoxShape>()->enabled());
    // The return trip passes the wall again: it broke once.
    seconds(4);
    EXPECT_EQ(log().count("Elcrusher choco con la pared"), 1u);
    EXPECT_EQ(count("CaenRocas"), 3);
    TearDown();
  }
}

TEST_F(CrusherTrapsTest, TheCircleComesBackOneSecondAfterTheFirstTouch) {
  start(R"({"id": 1, "name": "Trampa", "components": [
      {"type": "BoxShape", "size": [1, 1], "is_trigger": true},
      {"type": "CircleCrusher", "circle": 2}]},
    {"id": 2, "name": "Circulo", "components": [{"type": "Sprite"}]}, )" +
        hero(-5, 0));
  frames(2);
  move("Heroe", {0, 0});
  frames(1);
  ASSERT_FALSE(active("Circulo"));
  const double t0 = world().time();
  seconds(0.3);
  move("Heroe", {-5, 0});
  seconds(0.2);
  move("Heroe", {0, 0});  // a second touch half a second in
  run_until([&] { return active("Circulo"); }, 2, "the circle back");
  EXPECT_NEAR(world().time() - t0, 1.0, 1.5 / 60);
  seconds(1);
  EXPECT_TRUE(active("Circulo"));
}

TEST_F(CrusherTrapsTest, TheSquashSensorTurnsItsPlatformBackOnEachEntry) {
  start(R"({"id": 1, "name": "Sensor", "components": [
      {"type": "BoxShape", "size": [1, 1], "is_trigger": true},
      {"type": "DanoAplastado", "Plataforma": 2}]}, )" +
        stub(2, "Plataforma") + ", " + hero(-5, 0) + R"(,
    {"id": 3, "name": "Caja", "position": [-5, 0], "components": [
      {"type": "Body", "body_type": "kinematic"},
      {"type": "BoxShape", "size": [0.4, 0.4], "is_trigger": true}]})");
  frames(2);
  move("Caja", {0, 0});  // not the player
  frames(3);
  EXPECT_EQ(count("CambiarTarget"), 0);
  for (int i = 0; i < 2; ++i) {
    move("Heroe", {0, 0});
    frames(3);
    move("Heroe", {-5, 0});
    frames(3);
  }
  EXPECT_EQ(received("Plataforma").count("CambiarTarget"), 2);
}

}  // namespace
}  // namespace gf::game::test
