// The moving platforms: the hold lever's shuttle, the lever platform's go, back and turn, the
// shuttle's leg across a pause of its mover, the pendulum's swing law, the trampoline's push and
// the small switches.
#include <cmath>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/messages.hpp"
#include "engine/physics/body.hpp"
#include "mechanisms/Palancas.hpp"
#include "mechanisms/Pendulo.hpp"
#include "mechanisms/Plataforma1.hpp"
#include "mechanisms/PlataformaMovediza.hpp"
#include "mechanisms_fixture.hpp"
#include "player/PlayerController.hpp"

namespace gf::game::test {
namespace {

using PlatformsTest = MechanismsTest;

// The lever's trigger spans x 0.0875 to 0.2125, right beside the hero's spawn at x 0, so no
// walking is needed before a pull. The marker at local (3, 0) of a platform at x 5 puts the far
// end of the leg at x 8.
TEST_F(PlatformsTest, TheHoldLeverMovesItsPlatformForTiempoSubidaAfterEachPull) {
  load(hero(0) + R"(,
      {"id": 30, "name": "Palanca", "position": [0.15, 0], "components": [
        {"type": "BoxShape", "size": [0.125, 0.3], "offset": [0, 0.15], "is_trigger": true},
        {"type": "Animator", "controller": "Lever"}, {"type": "SoundSource", "clip": "lever"},
        {"type": "Palanca", "Plataforma": 40, "TiempoSubida": 1}]},
      {"id": 31, "name": "Handle", "parent": 30},
      {"id": 40, "name": "Plataforma", "position": [5, 1], "components": [
        {"type": "Plataforma1", "target": 41, "speed": 2},
        {"type": "PalancaActivaMovimientoPlataforma"}]},
      {"id": 41, "name": "Fin", "parent": 40, "position": [3, 0]})");
  Object& platform = obj("Plataforma");
  frames(30);
  EXPECT_EQ(platform.position(), (Vec2{5, 1})) << "still until the first pull";
  // Nothing in the scene data switches the mover off, so this state has to come from the
  // components at start-up; otherwise the shuttle would already be under way before the first
  // pull.
  EXPECT_FALSE(get<Plataforma1>("Plataforma").enabled());

  // The key is held just until the lever reports busy and is then let go, so each call counts as
  // one pull. The message and log counts below rely on that.
  auto pull = [&] {
    interact(true);
    run_until([&] { return get<Palanca>("Palanca").busy(); }, 0.3, "pulled");
    interact(false);
  };
  pull();
  EXPECT_EQ(count("ActivaScriptPalanca"), 1);
  EXPECT_EQ(log_count("Activar Palanca"), 1);
  // The extra 0.1 s over TiempoSubida leaves room for the pause message to arrive. At speed 2 the
  // platform covers 5 to 7 in that second and should then be at rest.
  seconds(1.1);
  EXPECT_EQ(count("PausaScriptPalanca"), 1);
  const float stopped = platform.position().x;
  EXPECT_NEAR(stopped, 7, 0.1) << "two units a second for one second";
  seconds(1);
  // An exact comparison, because a mover that is off must not shift its platform even by a
  // rounding error.
  EXPECT_EQ(platform.position().x, stopped) << "stopped where it was";

  // The second pull resumes the same leg from mid-way: one more unit to the end, back one.
  pull();
  EXPECT_EQ(log_count("Activar Palanca"), 2);
  // At 0.3 s the platform is near 7.6, still outward bound. This middle sample matters because the
  // leg ends about where it began, so the final position alone could not tell a round trip from no
  // movement.
  seconds(0.3);
  EXPECT_GT(platform.position().x, stopped);
  // Together with the 0.3 s above this makes 1.1 s again: 0.5 s from 7 to 8, 0.5 s back to 7, and
  // the same slack for the pause.
  seconds(0.8);
  EXPECT_NEAR(platform.position().x, 7, 0.1) << "to the end at 8 and one unit back";
  EXPECT_EQ(count("ActivaScriptPalanca"), 2);
  EXPECT_EQ(count("PausaScriptPalanca"), 2);
  EXPECT_EQ(platform.position().y, 1.f);
}

// The platform starts at the origin, so the local positions of its three children are also their
// world positions and can be compared directly later on.
TEST_F(PlatformsTest, TheLeverPlatformGoesComesBackAndTurnsAtOnce) {
  load(R"({"id": 40, "name": "Plataforma", "position": [0, 0], "components": [
        {"type": "PlataformaMovediza", "speed": 1, "targetGo": 41, "targetBack": 42,
         "Palanca": 43, "LaPalancaSePega": true}]},
      {"id": 41, "name": "Ida", "parent": 40, "position": [4, 0]},
      {"id": 42, "name": "Vuelta", "parent": 40, "position": [0, 0]},
      {"id": 43, "name": "SuPalanca", "parent": 40, "position": [1, 1]})");
  Object& platform = obj("Plataforma");
  frames(60);
  EXPECT_EQ(platform.position(), (Vec2{0, 0})) << "still before the first message";
  // The lever is a child in the scene data and has no parent once the platform has started.
  // Without a parent it cannot be carried along, which the check of its position at the end
  // confirms after several trips.
  EXPECT_EQ(obj("SuPalanca").parent(), nullptr) << "the lever stays put";

  auto cambiar = [&] { gf::send(platform, msg::CambiarTarget); };
  cambiar();
  // Four units at speed 1 take 4 s; the fifth second shows that the platform waits at its target
  // instead of turning back by itself.
  seconds(5);
  EXPECT_EQ(platform.position(), (Vec2{4, 0})) << "reached targetGo exactly";
  cambiar();
  seconds(2);
  EXPECT_NEAR(platform.position().x, 2, 0.05) << "half way back";
  // Sent in the middle of a leg on purpose: the message swaps the target straight away and does
  // not wait for the platform to arrive.
  cambiar();  // turns at once
  frames(1);
  EXPECT_GT(platform.position().x, 2);
  seconds(3);
  EXPECT_EQ(platform.position(), (Vec2{4, 0}));
  EXPECT_EQ(obj("SuPalanca").position(), (Vec2{1, 1}));
  // With the platform at x 4, a marker still moving as its child at local x 4 would be at 8.
  // Staying at 4 is what keeps the target from running ahead of the platform.
  EXPECT_EQ(obj("Ida").position(), (Vec2{4, 0})) << "markers stay where they were placed";
}

// The trip is 2 units at speed 1, so seconds of running time equal units travelled, and the 2 s
// spent disabled must not count.
TEST_F(PlatformsTest, TheShuttleKeepsItsLegAcrossADisable) {
  load(R"({"id": 40, "name": "Lanzadera", "position": [0, 0], "components": [
        {"type": "Plataforma1", "target": 41, "speed": 1}]},
      {"id": 41, "name": "Fin", "parent": 40, "position": [0, 2]})");
  Object& shuttle = obj("Lanzadera");
  Plataforma1& mover = get<Plataforma1>("Lanzadera");
  seconds(1);
  const float mid = shuttle.position().y;
  EXPECT_NEAR(mid, 1, 0.05);
  mover.set_enabled(false);
  seconds(2);
  EXPECT_EQ(shuttle.position().y, mid);
  mover.set_enabled(true);
  seconds(0.5);
  EXPECT_GT(shuttle.position().y, mid) << "on toward the same marker";
  // Running time is now 1 + 0.5 + 0.6 = 2.1 s: two units up to the end and 0.1 back down, hence
  // 1.9.
  seconds(0.6);
  EXPECT_NEAR(shuttle.position().y, 1.9, 0.1) << "reached the end and turned back";
  // The mover has one marker for both ends. On arrival it puts the marker at the end it just left,
  // so the marker's place tells which way the shuttle is heading.
  EXPECT_EQ(obj("Fin").position(), (Vec2{0, 0})) << "the marker now marks the start";
  // 4.1 s of running time: the shuttle touched its start at 4.0, which sent the marker back to the
  // far end.
  seconds(2);
  EXPECT_EQ(obj("Fin").position(), (Vec2{0, 2})) << "back at the start: the marker goes over";
}

// The law is tested by setting an angle and a spin by hand and reading the spin one frame later.
// Limits are compared with the sine of half the angle: 10 degrees gives about 0.09, inside 0.5,
// while 100 degrees gives about 0.77, outside.
TEST_F(PlatformsTest, ThePendulumTopsUpItsSpeedOnlyWithinItsLimits) {
  // No gravity and no hinge: the turning speed stays as set unless the law changes it.
  struct Case {
    const char* what;
    float degrees, spin, speed;
    float expected;
  } cases[] = {
      {"swinging right within the limits, slow", 10, 50, 120, 120},
      {"swinging left within the limits, slow", -10, -50, 120, -120},
      {"already fast enough", 10, 200, 120, 200},
      {"past the right limit", 100, 50, 120, 50},
      {"past the left limit", -100, -50, 120, -50},
      {"speed 0 never changes it", 10, 50, 0, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs its own world and log, so the fixture is set up and torn down by hand.
    // GoogleTest also calls both around the whole test, so they have to bear being run twice in a
    // row.
    SetUp();
    load(R"({"id": 1, "name": "Pendulo", "components": [
          {"type": "Body", "gravity_scale": 0}, {"type": "BoxShape", "size": [0.2, 1]},
          {"type": "Pendulo", "LeftLimit": -0.5, "RightLimit": 0.5, "Speed": )" +
         std::to_string(c.speed) + "}]}");
    frames(1);
    // The first frame gives the starting spin. It is well above the largest Speed in the table, so
    // the law leaves it alone and it can be read back unchanged.
    EXPECT_FLOAT_EQ(obj("Pendulo").get<Body>()->angular_velocity(), Pendulo::kInitialSpin);
    EXPECT_EQ(gf::test::last_log_line(), "500") << "the turning speed alone, every frame";
    // The row's angle and spin go in after that first frame, once the starting spin has been
    // given, so that it cannot overwrite them.
    obj("Pendulo").set_rotation(c.degrees);
    obj("Pendulo").get<Body>()->set_angular_velocity(c.spin);
    frames(1);
    EXPECT_NEAR(obj("Pendulo").get<Body>()->angular_velocity(), c.expected, 0.01);
    TearDown();
  }
  EXPECT_FLOAT_EQ(half_turn_sine(0), 0);
  EXPECT_NEAR(half_turn_sine(60), 0.5f, 1e-6);
  EXPECT_NEAR(half_turn_sine(-60), -0.5f, 1e-6);
  // 300 degrees is first taken as -60, whose half has the sine -0.5. Halving 300 directly would
  // give the sine of 150 degrees, +0.5, and put the pendulum on the wrong side.
  EXPECT_NEAR(half_turn_sine(300), -0.5f, 1e-6) << "a turn and back is the same swing";
}

// Here gravity and the hinge act too. The shape hangs one unit below the pin, and over 600 frames
// the swing must pass both limits: 0.3 corresponds to about 35 degrees each way.
TEST_F(PlatformsTest, ThePendulumOnItsHingeKeepsSwinging) {
  load(R"({"id": 1, "name": "Pendulo", "position": [0, 3], "components": [
        {"type": "Body"}, {"type": "BoxShape", "size": [0.2, 2], "offset": [0, -1]},
        {"type": "HingeJoint", "connected_anchor": [0, 3]},
        {"type": "Pendulo", "LeftLimit": -0.3, "RightLimit": 0.3, "Speed": 60}]})");
  float lowest = 0, highest = 0;
  for (int i = 0; i < 600; ++i) {
    frames(1);
    const float z = half_turn_sine(obj("Pendulo").rotation());
    lowest = std::min(lowest, z);
    highest = std::max(highest, z);
  }
  EXPECT_LT(lowest, -0.3f);
  EXPECT_GT(highest, 0.3f);
  // The object's origin lies on the pin, so its x stays at 0 however far the plank swings; a drift
  // would mean that the joint gives way.
  EXPECT_NEAR(obj("Pendulo").position().x, 0, 1e-3) << "it hangs from its pin";
}

TEST_F(PlatformsTest, TheTrampolinePushesTheHeroUpAtEveryLanding) {
  load(hero(0, 0.75f) + R"(,
      {"id": 20, "name": "Trampolin", "position": [0, 0], "components": [
        {"type": "BoxShape", "size": [0.25, 0.05], "offset": [0, 0.025], "is_trigger": true},
        {"type": "TrampolinScript", "player": 903}]})");
  Body& body = *player().get<Body>();
  float vy_before = 0;
  run_until(
      [&] {
        // Overwritten at every poll until the push is heard, so it ends up holding the last
        // vertical speed seen before the push.
        if (count("Impulso") == 0) vy_before = body.velocity().y;
        return count("Impulso") > 0;
      },
      2, "pushed");
  // The real hero has to answer this message; a recorder taking it would leave the velocity check
  // below without meaning.
  EXPECT_EQ(heard("Impulso")[0].receiver_type, "PlayerController");
  const float jump = get<PlayerController>("Player").jumpForce;
  frames(1);
  // The hurt box follows the body a step behind, so the push may come just after the landing
  // stopped the fall: it counts from the fall or from rest, whichever is higher.
  EXPECT_NEAR(body.velocity().y - std::max(vy_before, 0.f), 1.8f * jump / body.mass(), 0.6f);
  // Up, down and in again: one push per landing.
  run_until([&] { return count("Impulso") > 1; }, 4, "pushed again");
  // Polling stops as soon as the count passes 1, so a count of 3 here would mean two pushes from
  // one landing.
  EXPECT_EQ(count("Impulso"), 2);
}

// Several unrelated mechanisms share one scene and one clock, placed far enough apart not to
// touch. Changing a wait below moves the moment at which the others are checked as well.
TEST_F(PlatformsTest, TheSmallSwitches) {
  load(hero(0) + R"(,
      {"id": 10, "name": "Automatica", "position": [10, 0], "components": [
        {"type": "PlataformaAutomaticaScript", "speed": 2, "targetGo": 11, "targetBack": 12}]},
      {"id": 11, "name": "Ida", "parent": 10, "position": [0, 3]},
      {"id": 12, "name": "Vuelta", "parent": 10, "position": [0, -3]},
      {"id": 20, "name": "Nube", "position": [-5, 6], "components": [
        {"type": "BoxShape", "size": [1, 0.5], "is_trigger": true},
        {"type": "Body", "body_type": "kinematic"}, {"type": "NubeMove"}]},
      {"id": 21, "name": "FinDelCielo", "tag": "Nubes", "position": [-5.8, 6], "components": [
        {"type": "BoxShape", "size": [0.2, 2], "is_trigger": true}]},
      {"id": 30, "name": "Caja", "position": [20, 3], "components": [
        {"type": "Body"}, {"type": "BoxShape", "size": [0.5, 0.5]}, {"type": "CambiarRb"}]},
      {"id": 40, "name": "Cadenas", "position": [0, 0], "components": [
        {"type": "BoxShape", "size": [1, 2], "is_trigger": true},
        {"type": "ActivarLaPlataforma", "Cadenas1": 41, "LaPlataforma2": 42}]},
      {"id": 41, "name": "Cadena1", "active": false},
      {"id": 42, "name": "Plataforma2", "active": false},
      {"id": 50, "name": "Interruptor", "position": [30, 0], "components": [
        {"type": "BoxShape", "size": [1, 1], "is_trigger": true},
        {"type": "PlataformaRN6", "Plataforma": 51}]},)" +
       target(51, "Cayente") + R"(,
      {"id": 52, "name": "Piedra", "position": [30, 5], "components": [
        {"type": "Body"}, {"type": "BoxShape", "size": [0.3, 0.3]}]})");
  frames(3);
  // The hero stands in the chains' area from the start, so lines are already logged by now; this
  // baseline is subtracted to count the next second alone.
  const int stays = log_count("Se Activa La Plataforma");
  EXPECT_GE(stays, 1);
  EXPECT_TRUE(active("Cadena1"));
  EXPECT_TRUE(active("Plataforma2"));
  gf::send(obj("Caja"), msg::CambiarElRB2D);
  // Taken straight after the message, while the box is still in the air, so that any further fall
  // shows up as a difference.
  const Vec2 held = obj("Caja").position();
  seconds(1);
  // One line per physics step while the hero stands there: 50 a second.
  EXPECT_NEAR(log_count("Se Activa La Plataforma") - stays, 50, 2);
  seconds(1);
  // Three units at speed 2 take 1.5 s and about 2 s have passed. The same check a second later
  // shows that it does not go back to targetBack.
  EXPECT_EQ(obj("Automatica").position(), (Vec2{10, 3})) << "to targetGo, and it stays";
  seconds(1);
  EXPECT_EQ(obj("Automatica").position(), (Vec2{10, 3}));
  EXPECT_EQ(obj("Caja").get<Body>()->body_type(), BodyType::Static);
  EXPECT_EQ(obj("Caja").position(), held) << "held where it was";
  // Any shape sets the falling-platform switch off, every time: the stone falls through it.
  EXPECT_EQ(heard("Cae", "Cayente").size(), 1u);
  EXPECT_EQ(log_count("Funka"), 1);
  // The cloud drifts 0.085 a second to the left until the end of the sky sends it right.
  const float x0 = obj("Nube").position().x;
  // The start is read from the scene and not assumed: the gap between the cloud and the end of the
  // sky is 0.2, closed in about 2.35 s at 0.085 a second, so the cloud may already have started
  // again.
  seconds(2);
  EXPECT_NEAR(obj("Nube").position().x, x0 - 0.17f, 0.01f);
  // At x -5.5 the cloud's left edge is at -6, well over the end of the sky, which spans -5.9 to
  // -5.7.
  obj("Nube").set_position({-5.5f, 6});
  frames(3);
  // This scene sets no PuntoDeReinicio, so the cloud uses its built-in restart point. One of the
  // three frames goes to the contact, and the other two drift.
  EXPECT_NEAR(obj("Nube").position().x, 87.411f - 0.085f * 2 / 60, 0.01f);
  EXPECT_NEAR(obj("Nube").position().y, 0.39f, 1e-4);
}

TEST_F(PlatformsTest, ACloudStartsAgainWhereItsLevelsSkyEnds) {
  load(R"({"id": 20, "name": "Nube", "position": [-5, 6], "components": [
        {"type": "BoxShape", "size": [1, 0.5], "is_trigger": true},
        {"type": "Body", "body_type": "kinematic"},
        {"type": "NubeMove", "PuntoDeReinicio": [30, 3.5]}]},
      {"id": 21, "name": "FinDelCielo", "tag": "Nubes", "position": [-5.8, 6], "components": [
        {"type": "BoxShape", "size": [0.2, 2], "is_trigger": true}]})");
  frames(2);
  obj("Nube").set_position({-5.5f, 6});
  frames(3);
  EXPECT_NEAR(obj("Nube").position().x, 30 - 0.085f * 2 / 60, 0.01f);
  EXPECT_NEAR(obj("Nube").position().y, 3.5f, 1e-4);
  seconds(2);
  // The drift continues from the restart point: 2 s plus the two frames before, about 0.173 units,
  // so x is near 29.83.
  EXPECT_NEAR(obj("Nube").position().x, 30 - 0.085f * (2 + 2.0f / 60), 0.01f) << "and drifts on";
}

TEST_F(PlatformsTest, AHingedPlateDropsOnItsLeversMessage) {
  load(R"({"id": 1, "name": "Bisagra", "components": [
        {"type": "Animator", "controller": "HingedPlate"}, {"type": "Bisagras"}]},
      {"id": 2, "name": "Plate", "parent": 1})");
  frames(2);
  EXPECT_EQ(obj("Bisagra").get<Animator>()->state_name(), Name("Closed"));
  gf::send(obj("Bisagra"), msg::ActivarBisagras);
  frames(30);
  EXPECT_EQ(obj("Bisagra").get<Animator>()->state_name(), Name("Open"));
  // The rotation is read on the child: the message changes the parent's animator state, and the
  // plate below it is what swings.
  EXPECT_FLOAT_EQ(obj("Plate").local_rotation(), -90.f) << "swung away";
}

}  // namespace
}  // namespace gf::game::test
