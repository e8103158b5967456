/*
 * Drives the hero through keys, a joystick and named touch calls, and checks walking, turning,
 * attacking, jumping, the held shield and interact poses, the long idle and riding on platforms.
 * Each test loads a scene, acts, lets time pass, and reads the result from the body's velocity,
 * the animator, the controller or the hero's parent. Two rates set the waits: a frame lasts 1/60 s
 * and a physics step 1/50 s, so three frames hold at least two steps.
 */
#include <cmath>

#include "engine/ui/ui_controls.hpp"
#include "player_fixture.hpp"

namespace gf::game::test {
namespace {

constexpr Name kBlock{"Block"};
constexpr Name kInteract{"Interact"};
constexpr Name kIsGrounded{"IsGrounded"};
constexpr Name kLongIdle{"LongIdle"};

class PlayerControllerTest : public PlayerTest {
 protected:
  // The touch build: the joystick walks the hero.
  void start_touch() {
    // The id in _joystick must match that of the object added to the scene.
    Parts p;
    p.controller = R"("EsTouch": true, "_joystick": 20)";
    p.objects = R"({"id": 20, "name": "Joystick", "components": [{"type": "UiJoystick"}]})";
    start(scene(p));
  }
  UiJoystick& joystick() { return *object("Joystick").get<UiJoystick>(); }
  // Runs frames while the attack state lasts (bounded).
  int frames_while_attacking(std::vector<float>* xs = nullptr) {
    // The limit of 120 frames, 2 s, ends the loop if the attack state never does. Positions are
    // taken after each frame, so the last one can belong to the frame in which the attack ended.
    // The result is 0 when no attack is on.
    int n = 0;
    while (controller().attacking() && n < 120) {
      frames(1);
      if (xs) xs->push_back(player().position().x);
      ++n;
    }
    return n;
  }
};

TEST_F(PlayerControllerTest, JoystickMovesAtFullSpeedHoweverFarItIsPushed) {
  struct Case {
    float stick;
    float vx;
    bool facing_right;
  };
  // A push of 0.2 and one of 1 give the same 1.2: the stick's sign counts, not its size. At rest
  // the hero keeps the facing it starts with, right.
  for (const Case c : {Case{0.2f, 1.2f, true}, Case{1.f, 1.2f, true}, Case{-0.2f, -1.2f, false},
                       Case{-1.f, -1.2f, false}, Case{0.f, 0.f, true}}) {
    SCOPED_TRACE(c.stick);
    start_touch();
    joystick().set_stick({c.stick, 0});
    frames(3);
    EXPECT_NEAR(body().velocity().x, c.vx, 1e-4);
    EXPECT_EQ(controller().facing_right(), c.facing_right);
    EXPECT_EQ(player().local_scale().x < 0, !c.facing_right);
  }
}

TEST_F(PlayerControllerTest, JoystickAtRestStopsAtOnceButTheFallGoesOn) {
  start_touch();
  joystick().set_stick({1, 0});
  tap(Key::Space);
  frames(20);
  ASSERT_FALSE(controller().grounded());
  joystick().set_stick({0, 0});
  const float vy = body().velocity().y;
  frames(2);
  EXPECT_FLOAT_EQ(body().velocity().x, 0.f);
  EXPECT_LT(body().velocity().y, vy);  // still falling under gravity
}

TEST_F(PlayerControllerTest, PressingAgainstTheFacingTurnsInTheSameFrameOnlyOnce) {
  start();
  key_down(Key::Left);
  frames(1);
  EXPECT_FALSE(controller().facing_right());
  EXPECT_LT(player().local_scale().x, 0.f);
  key_up(Key::Left);
  frames(2);
  // A second press to the same side must not turn the hero back; a turn on every press would make
  // the scale positive here.
  key_down(Key::Left);
  frames(3);
  EXPECT_LT(player().local_scale().x, 0.f);
  EXPECT_LT(body().velocity().x, 0.f);
  key_up(Key::Left);
  key_down(Key::Right);
  frames(1);
  EXPECT_TRUE(controller().facing_right());
  EXPECT_GT(player().local_scale().x, 0.f);
  // The enemies' back sensor message turns the hero too.
  send(msg::Flip);
  EXPECT_FALSE(controller().facing_right());
}

TEST_F(PlayerControllerTest, GroundAttackStopsDeadAndDoesNotSlideOnTheIce) {
  start();
  key_down(Key::Right);
  frames(20);
  ASSERT_NEAR(body().velocity().x, 1.2f, 1e-4);
  tap(Key::J);
  EXPECT_TRUE(controller().attacking());
  EXPECT_EQ(body().velocity(), Vec2(0, 0));
  EXPECT_EQ(controller().movement(), Vec2(0, 0));
  // Letting go of the key mid-swing leaves the hero where it stands.
  frames(5);
  key_up(Key::Right);
  std::vector<float> xs;
  // More than five frames of swing also mean that xs has entries, so xs.front() below is valid.
  ASSERT_GT(frames_while_attacking(&xs), 5);
  for (float x : xs)
    EXPECT_NEAR(x, xs.front(), 1e-4);
  frames(10);
  EXPECT_NEAR(body().velocity().x, 0.f, 1e-4);
  EXPECT_NEAR(player().position().x, xs.front(), 1e-3);
}

TEST_F(PlayerControllerTest, HeldKeyWalksOnOnceTheSwingEnds) {
  start();
  key_down(Key::Right);
  frames(5);
  tap(Key::J);
  frames_while_attacking();
  frames(3);
  EXPECT_NEAR(body().velocity().x, 1.2f, 1e-4);
}

TEST_F(PlayerControllerTest, AirAttackSwingsWithoutTouchingTheFall) {
  start();
  tap(Key::Space);
  frames(15);
  ASSERT_FALSE(controller().grounded());
  const float vy = body().velocity().y;
  tap(Key::J);
  EXPECT_EQ(state(), "AirAttack");
  EXPECT_TRUE(controller().attacking());
  // Forced true for the animator's update only; the frame's report put the probe back.
  EXPECT_FALSE(animator().get_bool(kIsGrounded));
  // Unlike the ground attack, which zeroes the velocity, this one leaves the fall to gravity: the
  // hero still moves, with a lower vertical velocity than before.
  EXPECT_NE(body().velocity().y, 0.f);
  EXPECT_LT(body().velocity().y, vy);
}

TEST_F(PlayerControllerTest, JumpNeedsTheGroundAndClonesItsSound) {
  start();
  tap(Key::Space);
  EXPECT_GT(body().velocity().y, 4.f);
  EXPECT_NE(world().find("SonidoDeSalto(Clone)"), nullptr);
  frames(10);
  const float vy = body().velocity().y;
  tap(Key::Space);  // in the air: nothing
  EXPECT_LT(body().velocity().y, vy);
  // The touch jump is refused in the air just as the key is; an accepted one would have raised the
  // vertical velocity.
  gf::call(controller(), Name("SaltarTouch"));
  frames(1);
  EXPECT_LT(body().velocity().y, vy);
}

TEST_F(PlayerControllerTest, ShieldAndInteractHoldTheHeroAndReleaseToResumeSpeed) {
  struct Case {
    const char* what;
    Key key;  // Key::Unknown: the touch operations
    const char* down;
    const char* up;
    Name param;
    const char* part;  // switched on while the pose is held
  };
  const Case cases[] = {
      {"shield key", Key::K, nullptr, nullptr, kBlock, "Escudo"},
      {"interact key", Key::E, nullptr, nullptr, kInteract, "Interactuar"},
      {"shield button", Key::Unknown, "BloquearDownTouch", "BloquearUpTouch", kBlock, "Escudo"},
      {"interact button", Key::Unknown, "InteractuarTouchDown", "InteractuarTouchUp", kInteract,
       "Interactuar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    key_down(Key::Right);
    frames(5);
    controller().speed = 2.f;  // a key going down set 1.2: make the release's value visible
    frames(2);
    ASSERT_NEAR(body().velocity().x, 2.f, 1e-4);
    if (c.down)
      ASSERT_TRUE(gf::call(controller(), Name::intern(c.down)));
    else
      key_down(c.key);
    frames(3);
    EXPECT_EQ(controller().speed, 0.f);
    EXPECT_TRUE(animator().get_bool(c.param));
    EXPECT_NEAR(body().velocity().x, 0.f, 1e-4);
    frames(10);
    EXPECT_TRUE(part(c.part).active());
    if (c.up)
      ASSERT_TRUE(gf::call(controller(), Name::intern(c.up)));
    else
      key_up(c.key);
    frames(3);                            // two physics steps at least
    EXPECT_EQ(controller().speed, 1.2f);  // not the 2.0 it had
    EXPECT_FALSE(animator().get_bool(c.param));
    EXPECT_NEAR(body().velocity().x, 1.2f, 1e-4);
    frames(2);
    EXPECT_FALSE(part(c.part).active());
    key_up(Key::Right);
    frames(1);
  }
}

TEST_F(PlayerControllerTest, TheJumpStillWorksWithTheShieldRaised) {
  start();
  key_down(Key::K);
  frames(3);
  ASSERT_EQ(controller().speed, 0.f);
  tap(Key::Space);
  EXPECT_GT(body().velocity().y, 4.f);
  // K is still down, so it is the jump that clears the block.
  EXPECT_FALSE(animator().get_bool(kBlock));
}

TEST_F(PlayerControllerTest, InteractEndsByMessageFromVendorsAndSigns) {
  start();
  key_down(Key::E);
  frames(3);
  ASSERT_TRUE(animator().get_bool(kInteract));
  // E stays down, so it is the message and not a release that ends the pose.
  send(msg::InteractuarTouchUp);
  EXPECT_FALSE(animator().get_bool(kInteract));
  EXPECT_EQ(controller().speed, 1.2f);
}

TEST_F(PlayerControllerTest, AHorizontalKeyCancelsShieldAndInteractWhileTheyAreHeld) {
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch" : "keyboard");
    start();
    key_down(Key::K);
    key_down(Key::E);
    frames(2);
    ASSERT_EQ(controller().speed, 0.f);
    if (touch)
      gf::call(controller(), Name("Horizontal"));
    else
      key_down(Key::Left);
    frames(1);
    EXPECT_FALSE(animator().get_bool(kBlock));
    EXPECT_FALSE(animator().get_bool(kInteract));
    EXPECT_EQ(controller().speed, 1.2f);
    // The button still reads as held, which shows that the horizontal press ended the poses, not a
    // release.
    EXPECT_TRUE(input().held("Fire2"));
    key_up(Key::K);
    key_up(Key::E);
    key_up(Key::Left);
    frames(1);
  }
}

TEST_F(PlayerControllerTest, StandingStillFiveSecondsPlaysTheLongIdle) {
  start();
  // The ten settling frames count too: 0.17 s and 4.5 s make about 4.67 s, still short of five,
  // and 0.6 s more makes 5.27 s.
  seconds(4.5);
  EXPECT_EQ(state(), "Idle");
  seconds(0.6);
  EXPECT_EQ(state(), "LongIdle");
  EXPECT_EQ(controller().long_idle_timer(), 0.f);
}

TEST_F(PlayerControllerTest, LongIdleFiresEveryFrameWhileTheStateStaysIdle) {
  // A graph that never leaves its idle state.
  ASSERT_TRUE(rt().animation().add_controller_text("StillIdle", R"({
    "parameters": [{"name": "Idle", "type": "bool"}, {"name": "IsGrounded", "type": "bool"},
                   {"name": "VerticalVelocity", "type": "float"},
                   {"name": "LongIdle", "type": "trigger"}],
    "states": [{"name": "Idle", "tag": "Idle"}]})"));
  // scene() writes an empty FreezeInAni block exactly like this, and the animator override is
  // slipped in after it. If that text changed, find() would give npos and replace() would throw.
  std::string s = scene();
  const std::string from = R"("FreezeInAni": {})";
  s.replace(s.find(from), from.size(), from + R"(, "Animator": {"controller": "StillIdle"})");
  start(s);
  // Measured on the world's clock, so the settling frames are included: 4.8 s lies before the
  // five-second mark, and 0.3 s more lies past it.
  seconds(4.8 - world().time());
  EXPECT_FALSE(animator().get_bool(kLongIdle));
  seconds(0.3);
  for (int i = 0; i < 5; ++i) {
    // This graph has no transition to use the trigger up. Clearing it by hand shows that the next
    // frame sets it again.
    animator().reset_trigger(kLongIdle);
    frames(1);
    EXPECT_TRUE(animator().get_bool(kLongIdle)) << i;
  }
}

// A platform's riding area around the spawn point, and a coin's area beside it.
std::string riding_scene() {
  // The riding area spans x from -1.5 to 1.5 and the coin's from 0.15 to 0.45. Both are triggers,
  // so the hero stands on the floor and merely overlaps them.
  PlayerTest::Parts p;
  p.objects = R"(
    {"id": 40, "name": "Plataforma", "tag": "Plataforma", "layer": 6, "position": [0, 0.2],
     "components": [{"type": "Body", "body_type": "kinematic"},
                    {"type": "BoxShape", "size": [3, 0.4], "is_trigger": true}]},
    {"id": 41, "name": "Moneda", "position": [0.3, 0.5],
     "components": [{"type": "BoxShape", "size": [0.3, 0.3], "is_trigger": true}]})";
  return PlayerTest::scene(p);
}

TEST_F(PlayerControllerTest, PlatformsCarryTheHeroUntilItJumpsOff) {
  start(riding_scene());
  Object& platform = object("Plataforma");
  EXPECT_EQ(player().parent(), &platform);
  EXPECT_TRUE(log().contains("El jugador esta en un aplataform"));
  platform.get<Body>()->set_velocity({1, 0});
  const float x0 = player().position().x, p0 = platform.position().x;
  // 60 frames are 1 s, so the platform moves about 1 unit and the hero, its child, should move as
  // far.
  frames(60);
  // Carried out of the coin's area too: that leave let go for a moment, the next stay took it.
  EXPECT_EQ(player().parent(), &platform);
  EXPECT_NEAR(player().position().x - x0, platform.position().x - p0, 0.02);
  EXPECT_GT(platform.position().x - p0, 0.9f);
  tap(Key::Space);
  EXPECT_EQ(player().parent(), nullptr);
}

TEST_F(PlayerControllerTest, LeavingAnyAreaLetsGoOfThePlatform) {
  start(riding_scene());
  ASSERT_EQ(player().parent(), &object("Plataforma"));
  key_down(Key::Right);  // walks out of the riding area's right end
  // 1.6 s at 1.2 units a second is about 1.92, past the area's end at 1.5 and the 1.8 asked for.
  seconds(1.6);
  EXPECT_GT(player().position().x, 1.8f);
  EXPECT_EQ(player().parent(), nullptr);
}

TEST_F(PlayerControllerTest, TrampolineImpulseIgnoresTheGroundAndMakesNoSound) {
  start();
  tap(Key::Space);
  // Long enough for the first jump's sound clone to be gone, so that a clone found later would
  // have to be the impulse's.
  frames(35);
  ASSERT_FALSE(controller().grounded());
  ASSERT_EQ(world().find("SonidoDeSalto(Clone)"), nullptr);  // the jump's one is gone again
  // Kept for a difference, since the impulse adds to the velocity the hero already has.
  const float vy = body().velocity().y;
  send(msg::Impulso);
  frames(1);
  // 1.8 times the jump force over the body's mass, less a step of gravity.
  EXPECT_NEAR(body().velocity().y - vy, 1.8f * 3.7f / body().mass(), 0.5f);
  EXPECT_EQ(world().find("SonidoDeSalto(Clone)"), nullptr);
}

TEST_F(PlayerControllerTest, SwitchedOffItKeepsItsVelocityAndIgnoresInput) {
  start();
  key_down(Key::Right);
  frames(5);
  controller().set_enabled(false);
  // With the controller off, the release of the key does not stop the body, which slides on at
  // 1.2.
  key_up(Key::Right);
  frames(5);
  EXPECT_NEAR(body().velocity().x, 1.2f, 1e-3);
  tap(Key::Space);
  EXPECT_NEAR(body().velocity().y, 0.f, 1e-3);
  controller().set_enabled(true);
  // Switched on again, the controller acts on the key's present state, which is up, and stops the
  // hero.
  frames(2);
  EXPECT_NEAR(body().velocity().x, 0.f, 1e-4);
}

}  // namespace
}  // namespace gf::game::test
