/*
 * Plays freeze messages to a hero in a small scene and checks, at chosen times, whether its
 * controller, animator, body and sprite are on, frozen or visible. The timeline tables go to one
 * runner, which steps the world a frame at a time and compares a snapshot at each sample. Other
 * tests look at what a snapshot leaves out: the ice material, the jump force, movement, and the
 * messages that reach the key or cube. A frame lasts 1/60 s.
 */
#include <cmath>

#include "player_fixture.hpp"

namespace gf::game::test {
namespace {

// What the player's four parts look like at one moment.
struct Pose {
  // frozen means that the body's type is Static. The poses below list their flags in this order.
  bool controller, animator, frozen, visible;
  bool operator==(const Pose&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Pose& p) {
  return os << "{controller " << p.controller << ", animator " << p.animator << ", static "
            << p.frozen << ", visible " << p.visible << "}";
}

constexpr Pose kPlaying{true, true, false, true};
constexpr Pose kCinematic{false, false, true, true};

struct Sample {
  double t;  // seconds after the first message; 0: before any frame
  Pose pose;
  // NaN marks a sample without a speed check; 0 cannot, since it is a speed the freezes really
  // set.
  float speed = NAN;  // the controller's, when given
};
// Sends and samples must both rise in t: run() goes forward through each list, and a message later
// than the last sample is not sent at all.
struct Send {
  double t;
  Name message;
};

class FreezeInAniTest : public PlayerTest {
 protected:
  Pose pose() {
    return {controller().enabled(), animator().enabled(), body().body_type() == BodyType::Static,
            sprite().visible};
  }
  // Sends the messages at their times and checks every sample, all measured from the start.
  void run(const std::vector<Send>& sends, const std::vector<Sample>& samples) {
    const double t0 = world().time();
    std::size_t next = 0;
    auto send_due = [&](double t) {
      // The 1e-9 absorbs rounding in the clock, so a message due at 1 s is not put off by a frame.
      while (next < sends.size() && sends[next].t <= t + 1e-9)
        send(sends[next++].message);
    };
    for (const Sample& s : samples) {
      while (world().time() - t0 < s.t - 1e-9) {
        send_due(world().time() - t0);
        frames(1);
      }
      // A message due at the sample's own time goes out before the check with no frame between, so
      // a sample at 0 shows what the message changes at once. One at 0.01 shows the state after
      // one frame.
      send_due(world().time() - t0);
      EXPECT_EQ(pose(), s.pose) << "at " << s.t << " s";
      if (!std::isnan(s.speed)) {
        EXPECT_EQ(controller().speed, s.speed) << "at " << s.t << " s";
      }
    }
  }
  // The key slot's recorder: the cube or key the scene names, or the "KeyNone" stand-in.
  static std::string key_scene(bool key_set, bool carried = false) {
    Parts p;
    // Without a key the Key field stays unset and the object is named KeyNone, which the freeze
    // component is then expected to hold.
    if (key_set) p.freeze = R"("Key": 70)";
    p.objects = std::string(R"({"id": 70, "name": ")") + (key_set ? "Cubo" : "KeyNone") + R"(", )" +
                (carried ? R"("parent": 1, )" : "") + R"("position": [2, 0.5],
                "components": [{"type": "MessageStub"}]})";
    return scene(p);
  }
};

TEST_F(FreezeInAniTest, EveryFreezeMessageFollowsItsTimeline) {
  const Pose lever{true, false, true, true};
  const Pose dialogue{false, false, false, true};
  const Pose general_step{false, true, false, true};
  const Pose teleport{false, false, true, false};
  const Pose teleport_back{true, true, false, false};
  const Pose cube_hold{true, true, true, true};
  const Pose cube_teleport{true, false, true, false};
  const Pose edge{false, true, false, true};
  struct Case {
    const char* what;
    std::vector<Send> sends;
    std::vector<Sample> samples;
  };
  // Samples close in on a switch from both sides: frozen at 5.95 and playing at 6.05 put the
  // cinematic's end near 6 s. In the general freeze the animator goes off 0.1 s after the first
  // frame, at about 0.117 s, hence the samples at 0.1 and 0.13.
  const Case cases[] = {
      {"cinematic",
       {{0, msg::PlayerFreezeCinematicas}},
       {{0, kPlaying}, {0.01, kCinematic}, {5.95, kCinematic}, {6.05, kPlaying}}},
      {"key cinematic",
       {{0, msg::FreezeAniLLAve}},
       {{0, kPlaying}, {0.01, kCinematic}, {5.95, kCinematic}, {6.05, kPlaying}}},
      {"wizard wall",
       {{0, msg::FreezeAni}},
       {{1.45, kPlaying}, {1.55, kCinematic}, {4.05, kCinematic}, {4.15, kPlaying}}},
      {"lever",
       {{0, msg::PlayerNivel3PalancaBisagra}},
       {{0, kPlaying}, {0.01, lever}, {2.95, lever}, {3.05, kPlaying}}},
      {"dialogue",
       {{0, msg::PlayerFreezeEnDialogos}, {2, msg::FinalizaDialogoPlayer}},
       {{0, kPlaying}, {0.01, dialogue}, {1.9, dialogue}, {2, kPlaying}}},
      {"dialogue without end",
       {{0, msg::PlayerFreezeEnDialogos}},
       {{0.01, dialogue}, {10, dialogue}}},
      {"general",
       {{0, msg::PlayerFreezeGeneral}, {1, msg::PlayerFreezeGeneralReanudar}},
       {{0, kPlaying, 0},
        {0.01, general_step, 0},
        {0.1, general_step},
        {0.13, dialogue},
        {0.9, dialogue, 0},
        {1.01, {true, false, false, true}, 1.2f},
        {1.05, kPlaying, 1.2f}}},
      {"teleport",
       {{0, msg::PlayerPortal}},
       {{0, kPlaying},
        {0.01, teleport},
        {2.99, teleport},
        {3.05, teleport_back},
        {3.15, kPlaying}}},
      {"cube teleport",
       {{0, msg::PlayerPortalCubo}},
       {{0, cube_hold, 0},
        {0.01, cube_teleport},
        {2.85, cube_teleport, 0},
        {2.95, kPlaying, 1.2f}}},
      {"ledge",
       {{0, msg::DesactivaPlayerController}, {1, msg::ActivaPlayerController}},
       {{0, edge}, {0.9, edge}, {1, kPlaying}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(key_scene(true));
    run(c.sends, c.samples);
  }
}

// By 0.5 s the resume has restored control, jump force and ice, yet the animator stays off.
TEST_F(FreezeInAniTest, GeneralFreezeOutlastsAResumeSentSoonAfter) {
  start();
  // The freeze's last step (animator off, 0.1 s after its second) comes after the resume's.
  run({{0, msg::PlayerFreezeGeneral}, {0.05, msg::PlayerFreezeGeneralReanudar}},
      {{0.5, {true, false, false, true}, 1.2f}});
  EXPECT_EQ(controller().jumpForce, 3.7f);
  EXPECT_EQ(body().material_name(), "MateIce");
}

TEST_F(FreezeInAniTest, GeneralFreezeTakesTheIceAndResumeGivesItBack) {
  start();
  send(msg::PlayerFreezeGeneral);
  seconds(0.2);
  EXPECT_EQ(body().material_name(), "");
  EXPECT_EQ(controller().jumpForce, 0.f);
  send(msg::PlayerFreezeGeneralReanudar);
  seconds(0.1);
  EXPECT_EQ(body().material_name(), "MateIce");
  EXPECT_EQ(controller().jumpForce, 3.7f);
}

TEST_F(FreezeInAniTest, CinematicFreezeLetsTheHeroMoveForOneFrameThenHoldsItInPlace) {
  start();
  key_down(Key::Right);
  frames(3);
  send(msg::PlayerFreezeCinematicas);
  const float x0 = player().position().x;
  frames(1);  // the frame in which the hero still has control
  EXPECT_FALSE(controller().enabled());
  frames(1);
  const float held = player().position().x;
  EXPECT_GE(held, x0);
  seconds(5.5);
  EXPECT_NEAR(player().position().x, held, 1e-4);
  // Two frames, 5.5 s and 0.6 s make about 6.13 s since the message, just past the freeze's end.
  seconds(0.6);
  EXPECT_NEAR(body().velocity().x, 1.2f, 1e-4);
  frames(10);
  EXPECT_GT(player().position().x, held + 0.1f);
}

TEST_F(FreezeInAniTest, CubeTeleportHidesOnlyACarriedCube) {
  for (bool carried : {false, true}) {
    SCOPED_TRACE(carried ? "carried" : "on the ground");
    start(key_scene(true, carried));
    const double t0 = world().time();
    send(msg::PlayerPortalCubo);
    // Read before any frame: the hiding message goes out within the send itself, the showing one
    // later and in both cases.
    EXPECT_EQ(recorder("Cubo").count("DesapareceCubo"), carried ? 1 : 0);
    seconds(3);
    const auto cube = recorder("Cubo");
    ASSERT_EQ(cube.count("ApareceCubo"), 1);
    const auto& appeared = cube.calls.back();
    EXPECT_EQ(appeared.message, "ApareceCubo");
    // 2.3 s counted from the first frame gives about 2.317 s; the 0.02 leaves room for one frame
    // of 0.0167 s.
    EXPECT_NEAR(appeared.time - t0, 2.3 + 1.0 / 60, 0.02);
  }
}

TEST_F(FreezeInAniTest, TeleportWithoutAKeyTalksToKeyNone) {
  start(key_scene(false));
  const double t0 = world().time();
  send(msg::PlayerPortal);
  seconds(3.5);
  const auto calls = recorder("KeyNone").calls;
  ASSERT_EQ(recorder("KeyNone").names(), (std::vector<std::string>{"DesapareceKey", "ApareceKey"}));
  EXPECT_NEAR(calls[0].time - t0, 1.0 / 60, 1e-6);
  EXPECT_NEAR(calls[1].time - t0, 3.1 + 1.0 / 60, 0.02);
  EXPECT_EQ(freeze().Key.get(), &object("KeyNone"));
}

TEST_F(FreezeInAniTest, SwitchingThePlayerOffStopsItsFreezes) {
  start();
  send(msg::PlayerFreezeCinematicas);
  frames(2);
  player().set_active(false);
  // Longer than the 6 s freeze, so a step still waiting would have had time to run.
  seconds(7);
  player().set_active(true);
  frames(1);
  // The resume step never ran.
  EXPECT_FALSE(controller().enabled());
  EXPECT_EQ(body().body_type(), BodyType::Static);
}

}  // namespace
}  // namespace gf::game::test
