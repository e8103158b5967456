// The key and the doors: the key taken on the backpack's spring, its burst in the key door and the
// door's breaking on one timeline, the cinematic that shows the key, the lever gates, the lift
// door and the cube's pressure plate.
#include <cmath>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/shape.hpp"
#include "engine/render/sprite.hpp"
#include "mechanisms/KeysScript.hpp"
#include "mechanisms_fixture.hpp"
#include "player/FreezeInAni.hpp"
#include "support/message_stub.hpp"

namespace gf::game::test {
namespace {

// The real key lying at (x, 0.075); its resting point up and to its right.
std::string key(float x, std::string_view extra = "") {
  // Position is read relative to the parent, so key(1.5f) puts the resting point at (2.325,
  // 0.375). The extra text lands inside the KeysScript settings right after target, so it has to
  // begin with a comma.
  return R"({"id": 20, "prefab": "Key", "position": [)" + std::to_string(x) +
         R"(, 0.075], "set": {"KeysScript": {"target": 21)" + std::string(extra) + R"(}}},
          {"id": 21, "name": "DestinoLlave", "parent": 20, "position": [0.825, 0.3]})";
}
// The real key door at x = 2.5.
constexpr const char* kDoor = R"({"id": 30, "prefab": "KeyDoor", "position": [2.5, 0]})";

// The accessors look their object up by name on each call and dereference the component they find.
// Once the key may be gone, a test has to ask exists("Llave") before calling llave(), spring() or
// keys().
class KeysTest : public MechanismsTest {
 public:
  KeysTest() {
    // Set in the constructor, which gtest runs before SetUp, so the answers are in place before a
    // level is loaded.
    gf::test::MessageStub::answer({msg::AniLLave, msg::FreezeAniLLAve, msg::DestruirCubo,
                                   msg::AnimatorSubeySubePlataforma, msg::PuertaSeActivaYSube,
                                   msg::ActivaExplo});
  }
  Object& llave() { return obj("Llave"); }
  KeysScript& keys() { return *llave().get<KeysScript>(); }
  SpringJoint& spring() { return *llave().get<SpringJoint>(); }
  Object& door() { return obj("PuertaConLlave"); }
  // Runs frames until `s` seconds have passed since `t0`.
  void until(double t0, double s) {
    // Time is measured from t0, not from the call, so small overshoots do not add up over a row of
    // samples. The 1e-9 keeps a rounding error just below s from costing one frame too many; a
    // time already reached runs no frame.
    while (world().time() - t0 < s - 1e-9)
      frames(1);
  }
};

TEST_F(KeysTest, TheHeroTakesTheKeyOnceOnTheBackpacksSpringWithItsSoundAndLight) {
  // Light 22 lies in the level on its own and starts active, light 23 belongs to the key and
  // starts inactive. The pickup has to swap them: 22 is destroyed and 23 is switched on.
  load(hero(0) + ", " + key(0.1f, R"(, "TieneLuzAparte": true, "LuzAparte": 22, "LuzPropia": 23)") +
       R"(, {"id": 22, "name": "LuzAparte"}, {"id": 23, "name": "LuzPropia", "active": false})");
  // No key is pressed: the key lies 0.1 from the hero's start, so touching it is enough.
  frames(5);
  EXPECT_EQ(log_count("El jugador tomo la llave"), 1);
  EXPECT_EQ(log_count("Sonido Tomar LLave"), 1);
  ASSERT_TRUE(spring().enabled());
  EXPECT_TRUE(spring().holding());
  EXPECT_EQ(&spring().connected_body()->object(), &obj("Player/Backpack"));
  EXPECT_FALSE(exists("LuzAparte"));
  EXPECT_TRUE(active("LuzPropia"));
  EXPECT_GT(obj("SonidoTomarLlave").get<SoundSource>()->play_count(), 0u);
  // Touched again while carried: nothing.
  llave().set_position({-1.5f, 0.75f});
  // The key has to be away for whole frames so that the old contact ends and the move back counts
  // as a new touch. Without that, a count of still 1 would say nothing about the guard against a
  // second pickup.
  frames(2);
  llave().set_position(player().position() + Vec2(0.05f, 0.125f));
  frames(2);
  EXPECT_EQ(log_count("El jugador tomo la llave"), 1);
  // The hero walks on and the key swings along behind.
  key_down(Key::Right);
  seconds(2);
  key_up(Key::Right);
  seconds(1);
  EXPECT_GT(player().position().x, 1.5f);
  EXPECT_LT(distance(llave().position(), obj("Player/Backpack").position()), 0.2f);
  // The pickup sound's area went 2 s after the pickup.
  EXPECT_FALSE(exists("SonidoTomarLlave"));
  // Revival lets go; touched again it is taken again, and the separate light stays gone.
  send(&llave(), msg::llavejoint);
  // Letting go disables the spring, and this makes the key free to be taken again.
  EXPECT_FALSE(spring().enabled());
  llave().set_position({-1.5f, 0.75f});
  frames(2);
  llave().set_position(player().position() + Vec2(0.05f, 0.125f));
  frames(2);
  EXPECT_EQ(log_count("El jugador tomo la llave"), 2);
  EXPECT_TRUE(spring().enabled());
  // The second pickup runs with its separate light already destroyed, so it must cope with a
  // reference whose object is gone.
  EXPECT_FALSE(exists("LuzAparte"));
}

// Runs the pickup with everything present but the backpack, and expects it to leave no trace: no
// log line, no enabled spring and no connected body.
TEST_F(KeysTest, AHeroWithoutABackpackCannotTakeTheKey) {
  // The hero's stand-in: a shape on an object tagged "Player", and no backpack in the level.
  load(key(0.1f) + R"(, {"id": 900, "name": "Suelo", "layer": 6, "position": [0, -0.5],
        "components": [{"type": "BoxShape", "size": [20, 1]}]},
       {"id": 1, "name": "Heroe", "tag": "Player", "position": [-0.75, 0.125],
        "components": [{"type": "Body", "body_type": "kinematic"},
                       {"type": "BoxShape", "size": [0.125, 0.225], "is_trigger": true}]})");
  frames(3);
  obj("Heroe").set_position({0.1f, 0.125f});
  frames(5);
  EXPECT_EQ(log_count("El jugador tomo la llave"), 0);
  EXPECT_FALSE(spring().enabled());
  EXPECT_FALSE(spring().holding());
  EXPECT_EQ(spring().connected_body(), nullptr);
}

TEST_F(KeysTest, TheKeyInTheDoorStopsGlidesBurstsAndTheDoorBreaksOnOneTimeline) {
  // The hero stands at -1.25, far from the key at 1.5, so that it is not picked up before the test
  // pushes it into the door.
  load(hero(-1.25f) + ", " + key(1.5f) + ", " + kDoor);
  frames(10);
  EXPECT_EQ(obj("DestinoLlave").parent(), nullptr) << "the resting point stays in the level";
  // The key pushed into the door's area.
  llave().set_position({2.3f, 0.2f});
  // Exactly one frame, so that t0 below is the time of the frame in which the key entered the
  // door.
  frames(1);
  ASSERT_EQ(log_count("La LLave se introdujo en la puerta"), 1);
  const double t0 = world().time();
  const Vec2 stopped = llave().position();
  const float to_rest = distance(stopped, obj("DestinoLlave").position());
  Animator& door_animator = *door().get<Animator>();
  // One row is the state expected t seconds after the key went in. The rows lie 0.05 s before and
  // after each change: the glide at 0.5, the burst at 1.2, the door's breaking at 2.5, the loss of
  // pieces and capsule at 2.7 and the key's end at 3.2. key_gliding and key_bursting mean "has
  // begun" and stay true until the key is gone; in the last row the key's other flags are not
  // read.
  struct Sample {
    double t;
    bool key_frozen, key_gliding, key_bursting, key_there;
    bool door_light, door_breaking, pieces, capsule;
  } samples[] = {
      {0.0, true, false, false, true, true, false, true, true},
      {0.45, true, false, false, true, true, false, true, true},
      {0.55, true, true, false, true, true, false, true, true},
      {1.15, true, true, false, true, true, false, true, true},
      {1.25, true, true, true, true, true, false, true, true},
      {2.45, true, true, true, true, true, false, true, true},
      {2.55, true, true, true, true, false, true, true, true},
      {2.65, true, true, true, true, false, true, true, true},
      {2.75, true, true, true, true, false, true, false, false},
      {3.15, true, true, true, true, false, true, false, false},
      {3.25, false, false, false, false, false, true, false, false},
  };
  // The rows must be in rising order of time, because until() can only run forward.
  for (const Sample& s : samples) {
    until(t0, s.t);
    SCOPED_TRACE("at " + std::to_string(s.t) + " s");
    EXPECT_EQ(exists("Llave"), s.key_there);
    if (exists("Llave")) {
      const Body& body = *llave().get<Body>();
      EXPECT_EQ(body.freeze_x() && body.freeze_y() && body.freeze_rotation(), s.key_frozen);
      EXPECT_FALSE(spring().enabled());
      EXPECT_FALSE(llave().get<CircleShape>()->enabled());
      EXPECT_EQ(keys().speed, s.key_gliding ? 1.f : 0.f);
      // Compared exactly: in its first half second the frozen key may not drift at all, and after
      // that it must have left the spot.
      EXPECT_EQ(llave().position() == stopped, !s.key_gliding);
      // Toward the resting point at 1 unit per second, from 0.5 s on.
      if (s.key_gliding) {
        // The distance covered grows with time until the resting point caps it. From about (2.3,
        // 0.2) to (2.325, 0.375) is about 0.18, so the row at 0.55 expects 0.05 and the row at
        // 1.15 expects 0.18, not 0.65.
        EXPECT_NEAR(distance(llave().position(), stopped), std::min(float(s.t) - 0.5f, to_rest),
                    0.03f);
      }
      EXPECT_EQ(llave().get<Animator>()->enabled(), s.key_bursting);
      EXPECT_EQ(llave().get<SoundSource>()->play_count() > 0, s.key_bursting);
    }
    EXPECT_EQ(exists("LuzPuerta"), s.door_light);
    // The door's animation, its sound and its log line begin together with the loss of its light,
    // at 2.5 s; the pieces follow 0.2 s later.
    EXPECT_EQ(door_animator.enabled(), s.door_breaking);
    EXPECT_EQ(door().get<SoundSource>()->play_count() > 0, s.door_breaking);
    EXPECT_EQ(log_count("animacion destruir puerta"), s.door_breaking ? 1 : 0);
    EXPECT_EQ(exists("Pieza1") && exists("Pieza4"), s.pieces);
    EXPECT_EQ(door().get<CapsuleShape>()->enabled(), s.capsule);
    EXPECT_FALSE(door().get<BoxShape>()->enabled()) << "the door reacts once";
  }
  // Counted over the whole timeline, so a second send at a later step would show here.
  EXPECT_EQ(count("ActivaExplo"), 1);
}

TEST_F(KeysTest, TheDoorOpensOnceForItsKeyAndIgnoresAChestKey) {
  struct Case {
    const char* what;
    const char* tag;
    // The expected number of log lines and of ActivaExplo messages; 0 also means that the door
    // keeps its trigger and its pieces.
    int openings;
  } cases[] = {{"door keys, two at once", "Key", 1}, {"a chest key", "KeyCofres", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own level: SetUp and TearDown are called by hand around it, in addition
    // to the calls gtest makes around the test.
    SetUp();
    std::string keys;
    // The keys get ids 40 and 41 and wait at heights 0.5 and 0.75, without gravity and away from
    // the door.
    for (int i = 0; i < 2; ++i)
      keys += R"(, {"id": )" + std::to_string(40 + i) + R"(, "name": "Llave)" + std::to_string(i) +
              R"(", "tag": ")" + c.tag + R"(", "position": [-1.5, )" +
              std::to_string(0.5 + 0.25 * i) +
              R"(], "components": [{"type": "Body", "gravity_scale": 0},
                {"type": "CircleShape", "radius": 0.05, "is_trigger": true},
                {"type": "MessageStub"}]})";
    load(hero(-1.25f) + ", " + kDoor + keys);
    // The log is compared by difference, so lines from an earlier case do not count.
    const int before = log_count("La LLave se introdujo en la puerta");
    frames(2);
    // Both keys are moved before the next frame runs, so they reach the door's area in the same
    // step. The door has to disable its trigger or otherwise refuse the second key within that
    // step.
    obj("Llave0").set_position({2.375f, 0.25f});
    obj("Llave1").set_position({2.375f, 0.375f});
    frames(3);
    EXPECT_EQ(log_count("La LLave se introdujo en la puerta") - before, c.openings);
    EXPECT_EQ(count("ActivaExplo"), c.openings);
    EXPECT_EQ(door().get<BoxShape>()->enabled(), c.openings == 0);
    // Longer than the 2.7 s after which a door that was opened loses its pieces.
    seconds(3);
    EXPECT_EQ(exists("Pieza1"), c.openings == 0);
    TearDown();
  }
}

TEST_F(KeysTest, ThroughAPortalTheKeyIsHiddenAndComesBackWithTheHeroNotThroughTheWalls) {
  // The key carried into the real portal, which sends the hero past a wall to x = 3; the hero's
  // key slot holds the key.
  load(hero(0) + ", " + key(0.1f) + R"(, {"id": 50, "name": "Muro", "tag": "Wall", "layer": 6,
        "position": [1.5, 0.375], "components": [{"type": "BoxShape", "size": [0.25, 0.75]}]},
       {"id": 51, "prefab": "Portal", "position": [0.75, 0],
        "set": {"TeleportScript": {"Target": 52, "Player": 903}}},
       {"id": 52, "prefab": "ArrivalPoint", "position": [3, 0.01]})");
  player().get<FreezeInAni>()->Key = &llave();
  frames(10);
  ASSERT_TRUE(keys().carried());
  // A value other than 1, so that the last check can tell a spring set to 1 from one that got its
  // earlier frequency back.
  spring().set_frequency(2.5f);
  key_down(Key::Right);
  // The walk to the portal has no fixed length, so the clock starts at the frame in which the key
  // is hidden.
  ASSERT_TRUE(run_until([&] { return !llave().get<Sprite>()->visible; }, 5, "the key hidden"));
  key_up(Key::Right);
  const double t0 = world().time();
  EXPECT_FALSE(active("LuzLlave"));
  EXPECT_EQ(spring().frequency(), 0.f);
  float farthest = 0;
  while (world().time() - t0 < 3.15) {
    frames(1);
    // Taken after every frame, because the way matters as much as the end. The portal is at 0.75
    // and the arrival at 3, so a key left behind for one frame would be over 2 away from the
    // backpack.
    farthest = std::max(farthest, distance(llave().position(), obj("Player/Backpack").position()));
    const Vec2 at = llave().position();
    // The wall spans 1.375 to 1.625 across and reaches up to 0.75. The bounds are widened by 0.05
    // at the sides and 0.025 at the top to allow for the key's own size.
    EXPECT_FALSE(at.x > 1.325f && at.x < 1.675f && at.y < 0.775f)
        << "inside the wall at " << world().time() - t0 << " s";
  }
  EXPECT_LT(farthest, 0.25f);
  EXPECT_NEAR(player().position().x, 3, 0.05f);
  // Shown again with the hero, on a spring of frequency 1 whatever the level had set.
  EXPECT_TRUE(llave().get<Sprite>()->visible);
  EXPECT_TRUE(active("LuzLlave"));
  EXPECT_EQ(spring().frequency(), 1.f);
  seconds(1);
  EXPECT_LT(distance(llave().position(), obj("Player/Backpack").position()), 0.25f);
  EXPECT_TRUE(keys().carried());
}

TEST_F(KeysTest, TheKeyCinematicPlaysOnce) {
  load(hero(-0.75f) + R"(, {"id": 60, "name": "DondeEstaLaLlave", "position": [0, 0],
        "components": [{"type": "BoxShape", "size": [0.25, 0.5], "offset": [0, 0.25], "is_trigger": true},
        {"type": "DondeEstaLLave", "Cam": 61, "Player": 62, "Plataforma": 63}]},
       {"id": 61, "name": "Camara", "components": [{"type": "MessageStub"}]},
       {"id": 62, "name": "Jugador", "components": [{"type": "MessageStub"}]},
       {"id": 63, "name": "PlataformaOculta", "active": false})");
  frames(2);
  // The hero walks in and out twice. The second visit finds the area already destroyed, so it may
  // add neither a log line nor a message.
  for (int visit = 0; visit < 2; ++visit) {
    player().set_position({0, 0.01f});
    frames(3);
    player().set_position({-0.75f, 0.01f});
    frames(3);
  }
  EXPECT_EQ(log_count("Iniciar Cinematica donde esta la llave"), 1);
  // The whole list is compared, so an additional message to the camera would fail as well as a
  // repeated one.
  EXPECT_EQ(received("Camara").names(), std::vector<std::string>{"AniLLave"});
  EXPECT_EQ(received("Jugador").names(), std::vector<std::string>{"FreezeAniLLAve"});
  EXPECT_TRUE(active("PlataformaOculta"));
  EXPECT_FALSE(exists("DondeEstaLaLlave"));
}

TEST_F(KeysTest, TheLeverGateRisesAndComesDownAndRepeatsAreHarmless) {
  load(hero(-1.25f) + R"(, {"id": 70, "prefab": "Gate", "position": [0.75, 0]})");
  frames(2);
  Object& panel = obj("Reja/Panel");
  // Three sends before a single frame runs must have the effect of one.
  for (int i = 0; i < 3; ++i)
    send(&obj("Reja"), msg::ActivaSecu);
  seconds(2);
  EXPECT_NEAR(panel.position().y, 0.5, 1e-3);
  send(&obj("Reja"), msg::ActivaSecu);
  // A rise sent to a gate that is already up must not start the movement over; the panel is still
  // at the top half a second later.
  seconds(0.5);
  EXPECT_NEAR(panel.position().y, 0.5, 1e-3);
  send(&obj("Reja"), msg::ActivaSecuVuelve);
  send(&obj("Reja"), msg::ActivaSecuVuelve);
  seconds(1);
  EXPECT_NEAR(panel.position().y, 0, 1e-3);
}

TEST_F(KeysTest, TwoRiseMessagesASecondApartRiseTheLiftDoorTwiceTwoSecondsAfterEach) {
  // The sound template stays in the scene so that each rise leaves a clone to count.
  load(hero(-1.25f) + R"(, {"id": 70, "name": "Levadiza", "position": [0.75, 0],
        "components": [{"type": "Animator", "controller": "Door"},
                       {"type": "PuertaSeElevaScript", "SonidoPlatafromaSube": 71}]},
       {"id": 72, "name": "Panel", "parent": 70},
       {"id": 71, "name": "SonidoSube", "parent": 70, "position": [0.125, 0.25], "active": false,
        "components": [{"type": "SoundSource", "clip": "door", "play_on_enable": true}]})");
  frames(1);
  const double t0 = world().time();
  send(&obj("Levadiza"), msg::PuertaSeActivaYSube);
  // Pairs of time and clones expected by then. Messages at 0 and 1 s each start their own wait of
  // 2 s, so clones appear at 2 and 3 s: the second message neither cancels nor restarts the first
  // wait.
  const std::pair<double, int> samples[] = {{0.95, 0}, {1.9, 0}, {2.05, 1}, {2.95, 1}, {3.05, 2}};
  for (const auto& [t, rises] : samples) {
    while (world().time() - t0 < t - 1e-9) {
      // The second message is due at 1 s, between the samples at 0.95 and 1.9, so it is sent from
      // inside the loop. The count becomes 2 with it, which keeps later frames from sending more.
      if (world().time() - t0 >= 1 - 1e-9 && count("PuertaSeActivaYSube") == 1)
        send(&obj("Levadiza"), msg::PuertaSeActivaYSube);
      frames(1);
    }
    EXPECT_EQ(clones("SonidoSube"), rises) << "at " << t << " s";
  }
  EXPECT_EQ(count("PuertaSeActivaYSube"), 2);
  // Where the template lies, at the scene root.
  const Object* sound = world().find("SonidoSube(Clone)");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->parent(), nullptr);
  // The template sits at (0.125, 0.25) under a parent at (0.75, 0). The clone has no parent, so
  // its own position must be the sum, (0.875, 0.25).
  EXPECT_EQ(sound->position(), Vec2(0.875f, 0.25f));
  EXPECT_GT(obj("Levadiza/Panel").position().y, 0.f) << "the door rises";
}

TEST_F(KeysTest, TheCubeOnThePlateBreaksItOpensTheLiftDoorAndRaisesThePlateEveryTime) {
  load(hero(-1.25f) + R"(, {"id": 80, "prefab": "PressurePlate", "position": [0.75, 0],
        "set": {"PlataformaActivadoraDePuertaScript": {"PuertaLevadiza": 81, "CuboCompania": 82,
                "LuzPurpura": 83}}},
       {"id": 81, "name": "Puerta", "components": [{"type": "MessageStub"}]},
       {"id": 82, "name": "Cubo", "tag": "CuboDeCompania", "position": [-1.5, 0.75],
        "components": [{"type": "Body", "gravity_scale": 0},
                       {"type": "BoxShape", "size": [0.1, 0.1], "is_trigger": true},
                       {"type": "MessageStub"}]},
       {"id": 83, "name": "LuzPurpura", "components": [{"type": "MessageStub"}]})");
  frames(2);
  ASSERT_TRUE(obj("PlacaDePresion/Senal").active());
  obj("Cubo").set_position({0.75f, 0.075f});
  // All the messages below must go out in the very frame in which the cube enters.
  frames(1);
  EXPECT_FALSE(obj("PlacaDePresion/Senal").active());
  EXPECT_EQ(received("Puerta").names(), std::vector<std::string>{"PuertaSeActivaYSube"});
  EXPECT_EQ(received("Cubo").names(), std::vector<std::string>{"DestruirCubo"});
  EXPECT_EQ(received("LuzPurpura").names(),
            std::vector<std::string>{"AnimatorSubeySubePlataforma"});
  Animator& plate = *obj("PlacaDePresion").get<Animator>();
  // The plate still waits at 1.9 s and is rising at 2.1 s, which places the start of its rise
  // about 2 s after the cube came in.
  seconds(1.9);
  EXPECT_EQ(plate.state_name(), Name("Esperando"));
  seconds(0.2);
  EXPECT_EQ(plate.state_name(), Name("Subiendo"));
  // No guard: the cube back in starts it all again.
  obj("Cubo").set_position({-1.5f, 0.75f});
  // The cube must be out for whole frames before its return counts as a new entry. It can be used
  // again because its stub only records DestruirCubo.
  frames(2);
  obj("Cubo").set_position({0.75f, 0.075f});
  frames(1);
  EXPECT_EQ(received("Puerta").count("PuertaSeActivaYSube"), 2);
  EXPECT_EQ(received("Cubo").count("DestruirCubo"), 2);
}

}  // namespace
}  // namespace gf::game::test
