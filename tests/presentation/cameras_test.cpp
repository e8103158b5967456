// Camera cinematics: every rig component's timed shot through the rig's own controller (which
// shot goes live, when, for how long), overlapping shots, the angle switch, and the triggers that
// start shots and freezes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/physics/body.hpp"
#include "engine/render/camera.hpp"
#include "player/PlayerController.hpp"
#include "presentation/CamaraAnguloScrit.hpp"
#include "presentation_fixture.hpp"

namespace gf::game::test {
namespace {

using CamarasTest = PresentationTest;

// The rig at the origin with `member` on it and the member's controller from data/animators;
// its two virtual cameras stand at (10, 0) and (-10, 4).
std::string rig(std::string_view member, std::string_view controller = "") {
  const std::string c(controller.empty() ? member : controller);
  return R"({"id": 90, "name": "Rig", "components": [{"type": "CameraRig", "blend": 0.5},
      {"type": "Animator", "controller": ")" +
         c + R"("}, {"type": ")" + std::string(member) + R"("}]},
    {"id": 91, "name": "Toma1", "parent": 90, "position": [10, 0],
     "components": [{"type": "VirtualCamera"}]},
    {"id": 92, "name": "Toma2", "parent": 90, "position": [-10, 4],
     "components": [{"type": "VirtualCamera", "height": 6}]})";
}

const Vec2 kShotCenter[] = {{0, 1}, {10, 0}, {-10, 4}};  // by `live`; 0 frames the rig itself

TEST_F(CamarasTest, EveryRigComponentPlaysItsShotByItsTable) {
  struct Case {
    const char* member;
    Name message;
    double first_wait;
    const char* parameter;  // a bool held true through the shot; "" for the trigger pairs
    double hold;
    int live;  // the shot its controller makes live
  } cases[] = {
      {"CamM2N7", msg::Action, 0, "", 5, 1},       // "Sube" ... "Baja": the door that rises
      {"CamM2N7", msg::Action2, 0, "", 3.5, 2},    // "Baja2" ... "Idle": the sinking spikes
      {"CamRN4", msg::Accion, 0.1, "Ac", 2.6, 1},  // what the lever opens
      {"CamRN4", msg::Ani, 0.1, "Ac2", 2.6, 2},    // the crusher
      {"Cam_Palanca", msg::Ani, 0.1, "Ac", 2.6, 1},
      {"CamraPared", msg::Ani, 1.5, "Desa", 2.6, 1},          // the wizard's wall
      {"CamraPared", msg::AniLLave, 0.3, "DesaLLave", 6, 2},  // where the key lies
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + std::string(c.message.text()));
    load(rig(c.member));
    frames(2);
    auto& camera = get<CameraRig>("Rig");
    auto& animator = get<Animator>("Rig");
    send(obj("Rig"), c.message);
    const double t0 = world().time();
    Span shot;
    bool parameter_held = true;
    Vec2 mid_shot{NAN, NAN};
    while (world().time() - t0 < c.first_wait + c.hold + 1.5) {
      frames(1);
      const double t = world().time() - t0;
      const bool live = camera.live == c.live;
      if (live && shot.on < 0) shot.on = t;
      if (!live && shot.on >= 0 && shot.off < 0) shot.off = t;
      if (live && *c.parameter) parameter_held &= animator.get_bool(Name::intern(c.parameter));
      // The blend (0.5 s) is over well before the shortest hold.
      if (live && std::isnan(mid_shot.x) && t - shot.on >= 1.0) mid_shot = camera.view().center;
    }
    EXPECT_GE(shot.on, c.first_wait - 1e-6);
    EXPECT_LE(shot.on, c.first_wait + kFrame + 1e-6);
    EXPECT_NEAR(shot.off - shot.on, c.hold, kFrame + 1e-6);
    EXPECT_TRUE(parameter_held);
    if (*c.parameter) {
      EXPECT_FALSE(animator.get_bool(Name::intern(c.parameter)));
    }
    EXPECT_NEAR(mid_shot.x, kShotCenter[c.live].x, 1e-3);
    EXPECT_NEAR(mid_shot.y, kShotCenter[c.live].y, 1e-3);
    // Back on the follow framing once the blend out is over.
    EXPECT_EQ(camera.live, 0);
    EXPECT_NEAR(camera.view().center.x, kShotCenter[0].x, 1e-3);
    EXPECT_NEAR(camera.view().center.y, kShotCenter[0].y, 1e-3);
  }
}

TEST_F(CamarasTest, OverlappingShotsEndAtTheFirstReset) {
  struct Case {
    const char* member;
    Name message;
    double second_at;
    double on, off;  // of the shot, from the first message
  } cases[] = {
      {"CamRN4", msg::Accion, 1, 0.1, 2.7},  // the second sets "Ac" at 1.1 (already true)
      {"CamraPared", msg::AniLLave, 2, 0.3, 6.3},
      {"CamM2N7", msg::Action, 2, kFrame, 5},  // a second "Sube" while up changes nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    load(rig(c.member));
    frames(2);
    auto& camera = get<CameraRig>("Rig");
    auto live = [&] { return camera.live != 0; };
    send(obj("Rig"), c.message);
    const Span shot = watch(live, c.off + 3, {{c.second_at, [&] { send(obj("Rig"), c.message); }}});
    EXPECT_NEAR(shot.on, c.on, kFrame + 1e-6);
    EXPECT_NEAR(shot.off, c.off, kFrame + 1e-6);
    EXPECT_EQ(camera.live, 0) << "the second reset changes nothing";

    // A later shot is whole: nothing of the overlap is left over in the controller.
    send(obj("Rig"), c.message);
    const Span later = watch(live, c.off + 1);
    EXPECT_NEAR(later.off - later.on, c.off - c.on, kFrame + 1e-6);
  }
}

TEST_F(CamarasTest, TheAngleSwitchKeepsTheLastFramingChosen) {
  struct Case {
    const char* what;
    bool left, right;
    std::vector<std::string> sent;
    int live;  // 1: the wide framing ("Angulo"), 2: "Angulo2"
  } cases[] = {
      {"left", true, false, {"CambioDeAngulo"}, 1},
      {"right", false, true, {"CambioDeAngulo2"}, 2},
      {"both: the right one last", true, true, {"CambioDeAngulo", "CambioDeAngulo2"}, 2},
      {"neither", false, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(rig("CamaraAnguloScrit") + R"(,
      {"id": 10, "name": "Zona", "position": [5, 0], "components": [
        {"type": "BoxShape", "size": [1, 2], "is_trigger": true},
        {"type": "CamaraAnguloScrit", "CmCam": 90, "Left": )" +
         (c.left ? "true" : "false") + R"(, "Right": )" + (c.right ? "true" : "false") +
         R"(}]}, )" + stand_in(1, {0, 0}) + ", " + stand_in(2, {0, 0}, "Caja", "Untagged"));
    step();
    move("Caja", {5, 0});  // only the player's shapes count
    step();
    EXPECT_TRUE(received("Rig").calls.empty());
    move("Player", {5, 0});
    step();
    frames(2);
    EXPECT_EQ(received("Rig").names(), c.sent);
    auto& animator = get<Animator>("Rig");
    EXPECT_EQ(animator.get_bool("Angulo"), c.live == 1);
    EXPECT_EQ(animator.get_bool("Angulo2"), c.live == 2);
    EXPECT_EQ(get<CameraRig>("Rig").live, c.live);
    // It never goes back to the neutral framing by itself.
    seconds(5);
    EXPECT_EQ(get<CameraRig>("Rig").live, c.live);
  }
}

TEST_F(CamarasTest, AngleMessagesOnTheRigSwitchItsTwoBools) {
  load(rig("CamaraAnguloScrit"));
  frames(1);
  auto& animator = get<Animator>("Rig");
  auto& rig_side = get<CamaraAnguloScrit>("Rig");
  rig_side.CambioDeAngulo();
  EXPECT_TRUE(animator.get_bool("Angulo"));
  rig_side.CambioDeAngulo2();
  EXPECT_FALSE(animator.get_bool("Angulo"));
  EXPECT_TRUE(animator.get_bool("Angulo2"));
  frames(1);
  EXPECT_EQ(get<CameraRig>("Rig").live, 2);
  rig_side.CambioDeAngulo();
  frames(1);
  EXPECT_EQ(get<CameraRig>("Rig").live, 1);
}

TEST_F(CamarasTest, ARigComponentWithoutAnAnimatorLetsItsShotsPassUnseen) {
  for (const char* member :
       {"CamM2N7", "CamRN4", "Cam_Palanca", "CamraPared", "CamaraAnguloScrit"}) {
    SCOPED_TRACE(member);
    load(R"({"id": 90, "name": "Rig", "components": [{"type": ")" + std::string(member) +
         R"("}]})");
    frames(1);
    for (Name m : {msg::Action, msg::Action2, msg::Accion, msg::Ani, msg::AniLLave,
                   msg::CambioDeAngulo, msg::CambioDeAngulo2})
      send(obj("Rig"), m);
    seconds(7);
    EXPECT_TRUE(exists("Rig"));
  }
}

// A cinematic zone at x 5 naming `message`, with a rig stand-in and the player stand-in.
std::string cinematic_zone(const std::string& fields) {
  return R"({"id": 20, "name": "ZonaCinematica", "position": [5, 0], "components": [
      {"type": "BoxShape", "size": [1, 2], "is_trigger": true},
      {"type": "ActivadorDeCinematica")" +
         (fields.empty() ? "" : ", " + fields) + R"(}]},
    {"id": 90, "name": "Rig", "components": [{"type": "MessageStub"}]}, )" +
         PresentationTest::stand_in(1, {0, 0});
}

TEST_F(CamarasTest, ACinematicZonePlaysOnceThenIsGone) {
  struct Case {
    const char* what;
    std::string fields;
    std::vector<std::string> rig;
  } cases[] = {
      {"the key shot", R"("Cam": 90, "Player": 1, "VoidCinematicName": "AniLLave")", {"AniLLave"}},
      {"a name the rig does not answer",
       R"("Cam": 90, "Player": 1, "VoidCinematicName": "Nada")",
       {}},
      {"no camera set", R"("Player": 1, "VoidCinematicName": "AniLLave")", {}},
      {"no name set", R"("Cam": 90, "Player": 1)", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log().clear();
    load(cinematic_zone(c.fields) + ", " + stand_in(2, {0, 0}, "Pies"));
    step();
    // Two shapes of the player in the same step, then out and in again.
    move("Player", {5, 0});
    move("Pies", {5, 0});
    step();
    move("Player", {0, 0});
    step();
    move("Player", {5, 0});
    step();
    EXPECT_EQ(log_count("Iniciar Cinematica"), 1);
    EXPECT_EQ(received("Rig").names(), c.rig);
    EXPECT_EQ(received("Player").names(), std::vector<std::string>{"PlayerFreezeCinematicas"});
    EXPECT_FALSE(exists("ZonaCinematica"));
  }
  // The shot is asked for before the freeze.
  load(cinematic_zone(R"("Cam": 90, "Player": 1, "VoidCinematicName": "AniLLave")"));
  step();
  move("Player", {5, 0});
  step();
  ASSERT_EQ(deliveries().size(), 2u);
  EXPECT_EQ(deliveries()[0].message, "AniLLave");
  EXPECT_EQ(deliveries()[1].message, "PlayerFreezeCinematicas");
}

TEST_F(CamarasTest, ACameraLeverReplaysOnEveryTouchButTheShotEndsAtTheFirstReset) {
  load(rig("CamraPared") + R"(,
    {"id": 20, "name": "Palanca", "position": [5, 0], "components": [
      {"type": "CircleShape", "radius": 0.5, "is_trigger": true},
      {"type": "Palanca_Anim_Camara", "cam": 90, "player": 1}]}, )" +
       stand_in(1, {0, 0}) + ", " + stand_in(2, {0, 0}, "Interactuar", "Interactuar", 8));
  step();
  move("Player", {5, 0});  // the player's body is not the interaction area
  step();
  EXPECT_TRUE(received("Player").calls.empty());

  auto& camera = get<CameraRig>("Rig");
  move("Interactuar", {5, 0});
  step();
  EXPECT_EQ(received("Rig").names(), std::vector<std::string>{"Ani"});
  EXPECT_EQ(received("Player").names(), std::vector<std::string>{"PlayerNivel3PalancaBisagra"});
  EXPECT_EQ(deliveries().front().message, "Ani");  // the shot before the freeze
  // Out and back in 1 s after the first touch.
  const Span shot = watch([&] { return camera.live == 1; }, 6,
                          {{0.9,
                            [&] {
                              move("Interactuar", {0, 0});
                            }},
                           {1.0, [&] {
                              move("Interactuar", {5, 0});
                            }}});
  EXPECT_EQ(received("Rig").count("Ani"), 2);
  EXPECT_EQ(received("Player").count("PlayerNivel3PalancaBisagra"), 2);
  const double second = heard("Ani")[1].time - heard("Ani")[0].time;
  EXPECT_NEAR(second, 1.0, 0.05);
  // From the first touch, which came one frame before the watch: 1.5 s to 4.1 s.
  EXPECT_NEAR(shot.on + 0, 1.5, 2 * kFrame);
  EXPECT_NEAR(shot.off, 4.1, 2 * kFrame);
  EXPECT_LT(shot.off - shot.on, 2.6 + kFrame);
}

TEST_F(CamarasTest, TheKeyShotAndTheFreezeEndWithinAFewTenthsOfEachOther) {
  // The real hero on a floor; the zone shows where the key lies while the hero is held.
  load(rig("CamraPared") + R"(,
    {"id": 3, "prefab": "Player", "position": [0, 0.05], "set": {"FreezeInAni": {"Key": 4}}},
    {"id": 4, "name": "KeyNone"},
    {"id": 5, "name": "Suelo", "layer": 6, "position": [0, -0.5],
     "components": [{"type": "BoxShape", "size": [40, 1]}]},
    {"id": 20, "name": "ZonaLlave", "position": [3, 1], "components": [
      {"type": "BoxShape", "size": [1, 2], "is_trigger": true},
      {"type": "ActivadorDeCinematica", "Cam": 90, "Player": 3,
       "VoidCinematicName": "AniLLave"}]})");
  seconds(0.5);
  auto& camera = get<CameraRig>("Rig");
  auto& body = get<Body>("Player");
  auto& controller = get<PlayerController>("Player");
  move("Player", {3, 0.05});
  ASSERT_TRUE(run_until([&] { return log_count("Iniciar Cinematica") == 1; }, 0.5, "the entry"));
  const auto spans =
      watch({[&] { return camera.live == 2; }, [&] { return body.body_type() == BodyType::Static; },
             [&] { return !controller.enabled(); }},
            7);
  const Span& shot = spans[0];
  EXPECT_NEAR(shot.on, 0.3, kFrame + 1e-6);
  EXPECT_NEAR(shot.off, 6.3, kFrame + 1e-6);
  for (const Span& frozen : {spans[1], spans[2]}) {
    EXPECT_NEAR(frozen.on, kFrame, 1e-6);
    EXPECT_NEAR(frozen.off, 6 + kFrame, kFrame + 1e-6);
    EXPECT_LE(std::abs(shot.off - frozen.off), 0.3 + 1e-6);
  }
}

}  // namespace
}  // namespace gf::game::test
