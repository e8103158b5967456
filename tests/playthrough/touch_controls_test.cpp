// The first level's on-screen controls, worked by name as a finger would work them: the joystick
// walks the hero, the buttons jump, swing, raise the shield and hold the interact pose, each once
// per press and without a second, keyboard copy of the action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/tiled_map.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/body.hpp"
#include "engine/ui/ui.hpp"
#include "player/PlayerController.hpp"
#include "player/PlayerHealth.hpp"
#include "playthrough_fixture.hpp"
#include "support/run_binary.hpp"

namespace gf::game::test {
namespace {

constexpr const char* kJoystick = "Joystick";
constexpr const char* kButtons[] = {"BotonInteractuar", "BotonEscudo", "BotonAtaque", "BotonSalto"};
// The buttons the controller's keyboard path reads: a touch button holding one would act twice.
// ("Horizontal" is left out: the joystick rightly feeds it.)
constexpr const char* kKeyboardButtons[] = {"Jump", "Fire1", "Fire2", "Interactuar"};

class Nivel1SceneTouchControls : public PlaythroughTest {
 protected:
  // The level with the hero standing on the ground at the start.
  void start_level() {
    start("Nivel1");
    statics.EsElMenu = false;
    frames(30);
    takeoffs(0);
  }
  Object& player() { return obj("Player"); }
  PlayerController& controller() { return *player().get<PlayerController>(); }
  Animator& animator() { return *player().get<Animator>(); }
  Vec2 velocity() { return player().get<Body>()->velocity(); }

  bool press(const char* control) { return rt().ui().press_touch(world(), control); }
  bool release(const char* control) { return rt().ui().release_touch(world(), control); }
  bool stick(float x) { return rt().ui().move_joystick(world(), kJoystick, {x, 0}); }

  // Input fed by a press counts from the next frame: call this after one.
  void expect_no_keyboard_input() {
    for (const char* b : kKeyboardButtons)
      EXPECT_FALSE(rt().input().held(b)) << b;
  }
  // Runs `n` frames and counts the hero's takeoffs: his vertical velocity going past 2 upwards.
  // A press's impulse acts at once, so the count looks before the first frame too.
  int takeoffs(int n) {
    int count = sample();
    for (int i = 0; i < n; ++i) {
      frames(1);
      count += sample();
    }
    return count;
  }

 private:
  int sample() {
    const bool was = rising_;
    rising_ = velocity().y > 2.f;
    return rising_ && !was;
  }
  bool rising_ = false;
};

TEST_F(Nivel1SceneTouchControls, TheJoystickWalksTheHeroAtFullSpeedAndReleasingItStopsHim) {
  struct Case {
    const char* what;
    float stick;
    float speed;  // expected horizontal velocity while held
    bool facing_right;
  } cases[] = {
      {"pushed a little right", 0.3f, 1.2f, true},
      {"pushed fully left", -1.f, -1.2f, false},
      {"inside the dead zone", 0.1f, 0.f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start_level();
    const float x0 = player().position().x;
    ASSERT_EQ(stick(c.stick), c.speed != 0.f);  // a push inside the dead zone changes nothing
    frames(20);
    EXPECT_NEAR(velocity().x, c.speed, 1e-3);
    EXPECT_EQ(controller().facing_right(), c.facing_right);
    // The engine feeds the stick to the "Horizontal" axis the keyboard walks.
    EXPECT_NEAR(rt().input().axis_raw("Horizontal"), c.speed != 0.f ? c.stick : 0.f, 1e-6);
    const float moved = player().position().x - x0;
    EXPECT_NEAR(moved, c.speed * 20 / 60.f, 0.05f);
    stick(0);
    frames(2);
    EXPECT_EQ(velocity().x, 0.f);
    const float stopped = player().position().x;
    frames(10);
    EXPECT_NEAR(player().position().x, stopped, 1e-4);
    EXPECT_EQ(controller().facing_right(), c.facing_right);
  }
}

TEST_F(Nivel1SceneTouchControls, TheJumpButtonJumpsOncePerPressHoweverLongItIsHeld) {
  start_level();
  ASSERT_TRUE(press("BotonSalto"));
  EXPECT_FALSE(press("BotonSalto"));  // already held: no second press
  // Held through the jump and the landing: one takeoff, none on landing.
  EXPECT_EQ(takeoffs(0), 1);
  EXPECT_EQ(takeoffs(120), 0);
  expect_no_keyboard_input();
  EXPECT_TRUE(controller().grounded());
  ASSERT_TRUE(release("BotonSalto"));
  EXPECT_EQ(takeoffs(10), 0);

  ASSERT_TRUE(press("BotonSalto"));
  EXPECT_EQ(takeoffs(20), 1);
  release("BotonSalto");
  // A press in the air does nothing.
  ASSERT_FALSE(controller().grounded());
  ASSERT_TRUE(press("BotonSalto"));
  release("BotonSalto");
  EXPECT_EQ(takeoffs(120), 0);
}

TEST_F(Nivel1SceneTouchControls, TheSwordButtonStartsAGroundedAttackThatStopsTheHero) {
  start_level();
  stick(1);
  frames(10);
  ASSERT_NEAR(velocity().x, 1.2f, 1e-4);
  ASSERT_TRUE(press("BotonAtaque"));
  frames(2);
  expect_no_keyboard_input();
  EXPECT_TRUE(controller().attacking());
  EXPECT_TRUE(animator().has_tag(Name("Attack")));
  EXPECT_EQ(velocity().x, 0.f);  // still pushed, but a grounded swing stands still
  release("BotonAtaque");
  stick(0);
}

TEST_F(Nivel1SceneTouchControls, ShieldAndInteractHoldTheHeroUntilReleasedOrTheJoystickMoves) {
  struct Case {
    const char* what;
    const char* button;
    const char* pose;  // the animator's bool for the pose
  } cases[] = {
      {"shield", "BotonEscudo", "Block"},
      {"interact", "BotonInteractuar", "Interact"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start_level();
    const Name pose = Name::intern(c.pose);
    ASSERT_TRUE(press(c.button));
    frames(1);
    expect_no_keyboard_input();
    EXPECT_EQ(controller().speed, 0.f);
    EXPECT_TRUE(animator().get_bool(pose));
    ASSERT_TRUE(release(c.button));
    frames(1);
    EXPECT_FLOAT_EQ(controller().speed, 1.2f);
    EXPECT_FALSE(animator().get_bool(pose));

    // Held again, then the stick starts moving: as a horizontal key going down, it drops the
    // pose and gives the speed back while the button is still held.
    ASSERT_TRUE(press(c.button));
    frames(1);
    ASSERT_EQ(controller().speed, 0.f);
    stick(0.5f);
    frames(5);
    EXPECT_FLOAT_EQ(controller().speed, 1.2f);
    EXPECT_FALSE(animator().get_bool(pose));
    EXPECT_NEAR(velocity().x, 1.2f, 1e-4);
    release(c.button);
    stick(0);
  }
}

TEST_F(Nivel1SceneTouchControls, TheLevelWiresEveryControlToTheHeroAndPassesTheCheck) {
  start_level();
  const Object& root = obj("ControlesTactiles");
  const PlayerHealth& health = *player().get<PlayerHealth>();
  EXPECT_EQ(health.ControlesMoviles.get(), &root);
  EXPECT_FALSE(health.EsVersionMovil);
  EXPECT_FALSE(controller().EsTouch);
  // Named inside the controls' prefab instance, for a build that reads the joystick directly.
  EXPECT_EQ(controller()._joystick.get(), obj(kJoystick).get<UiJoystick>());

  std::vector<Object*> controls{&obj(kJoystick)};
  for (const char* b : kButtons)
    controls.push_back(&obj(b));
  std::vector<UiBox> taken{obj("BarraDeCorazones").get<UiRect>()->screen_box(),
                           obj("IconoMoneda").get<UiRect>()->screen_box(),
                           obj("ContadorDeMonedas").get<UiRect>()->screen_box()};
  for (Object* o : controls) {
    SCOPED_TRACE(o->name());
    EXPECT_EQ(o->parent(), &root);
    if (const UiTouchButton* t = o->get<UiTouchButton>()) {
      EXPECT_EQ(t->button, "");  // its calls are the whole action
      int calls = 0;
      for (const auto& c : o->components())
        if (&c->type() == &registry().ensure<UiCall>()) {
          ++calls;
          EXPECT_EQ(static_cast<const UiCall&>(*c).target.get(), &player());
        }
      EXPECT_GE(calls, 1);
    }
    // A thumb's size, on the screen, clear of the HUD and of each other.
    const UiBox box = o->get<UiRect>()->screen_box();
    EXPECT_GE(box.size().x, 96.f);
    EXPECT_GE(box.size().y, 96.f);
    EXPECT_TRUE(box.min.x >= 0 && box.min.y >= 0 && box.max.x <= kUiWidth &&
                box.max.y <= kUiHeight);
    for (const UiBox& other : taken)
      EXPECT_FALSE(box.min.x < other.max.x && other.min.x < box.max.x && box.min.y < other.max.y &&
                   other.min.y < box.max.y);
    taken.push_back(box);
  }

  const gf::test::Outcome check = gf::test::run_gemfall("check Nivel1");
  EXPECT_EQ(check.status, 0) << check.out;
}

TEST_F(Nivel1SceneTouchControls, FingersWorkTheControlsWhereTheyAreDrawn) {
  start_level();
  Ui& ui = rt().ui();
  const Vec2 stick_at = obj(kJoystick).get<UiRect>()->screen_box().center();
  const Vec2 shield_at = obj("BotonEscudo").get<UiRect>()->screen_box().center();
  // Nothing drawn over them (HUD, fader) takes the finger first.
  ui.pointer_down(world(), 1, stick_at);
  ui.pointer_move(world(), 1, stick_at + Vec2(48, 10));
  EXPECT_NEAR(obj(kJoystick).get<UiJoystick>()->horizontal(), 0.75f, 1e-5);
  frames(10);
  EXPECT_NEAR(velocity().x, 1.2f, 1e-3);
  // A second finger raises the shield while the first still pushes.
  ui.pointer_down(world(), 2, shield_at);
  frames(2);
  EXPECT_EQ(controller().speed, 0.f);
  EXPECT_EQ(velocity().x, 0.f);
  ui.pointer_up(world(), 2, shield_at);
  frames(2);
  EXPECT_NEAR(velocity().x, 1.2f, 1e-3);
  ui.pointer_up(world(), 1, stick_at);
  frames(2);
  EXPECT_EQ(velocity().x, 0.f);
}

TEST_F(Nivel1SceneTouchControls, TheGameOverBackdropCoversTheControlsSoTheyTakeNoPress) {
  start_level();
  const Vec2 at = obj("BotonSalto").get<UiRect>()->screen_box().center();
  EXPECT_EQ(rt().ui().hit(world(), at), &obj("BotonSalto"));
  // Into the bottomless pit.
  player().set_position(
      {obj("ZonaDeCaida").position().x, obj("PuntoDeOrigen").position().y + kTileSize});
  for (int i = 0; i < 200 && player().active(); ++i)
    frames(1);
  ASSERT_TRUE(shown("GridGameOver"));
  // The controls stay drawn beneath the backdrop, which catches the finger.
  EXPECT_TRUE(shown("ControlesTactiles"));
  EXPECT_EQ(rt().ui().hit(world(), at), &obj("GridGameOver"));
}

}  // namespace
}  // namespace gf::game::test
