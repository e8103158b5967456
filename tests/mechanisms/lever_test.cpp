// The lever family: every member's pull, delay, action and return, through the hero's real
// interaction area; the waits under pause; and the level-4 lever that must neither lock the level
// after a death nor drive a stale platform.
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/messages.hpp"
#include "engine/physics/shape.hpp"
#include "mechanisms/Palancas.hpp"
#include "mechanisms/PlataformaMovediza.hpp"
#include "mechanisms/RestablecerPlataformasScript.hpp"
#include "mechanisms_fixture.hpp"
#include "player/PlayerHealth.hpp"

namespace gf::game::test {
namespace {

constexpr Name kPalanca{"Palanca"};

// A message the lever sent, as "message>receiver".
using Sent = std::vector<std::string>;

// Tests build a level with scene(), operate the lever with pull() and read its messages with
// sent(). The lever is found by the name "Palanca", which also marks it as the sender, so no other
// sender in a test may share it.
class LeverTest : public MechanismsTest {
 public:
  // The lever beside the hero, its handle, its sign, and the receivers: a platform (40), two
  // hinged plates (41, 42), stand-ins for the other parts (50..54) and the hero (903).
  static std::string scene(std::string_view type, std::string_view fields, bool with_sign = true) {
    // The lever's script must stay the last component, because cycle() takes the last one. The
    // optional parts bring their own leading commas, so an empty fields string still gives valid
    // JSON. Without a sign only the reference is left out; object 35 stays in the level.
    std::string lever = R"({"id": 30, "name": "Palanca", "position": [0.15, 0], "components": [
        {"type": "BoxShape", "size": [0.125, 0.3], "offset": [0, 0.15], "is_trigger": true},
        {"type": "Animator", "controller": "Lever"},
        {"type": "SoundSource", "clip": "lever"},
        {"type": ")" + std::string(type) +
                        R"(")";
    if (with_sign) lever += R"(, "Senaletica": 35)";
    if (!fields.empty()) lever += ", " + std::string(fields);
    lever += R"(}]},
      {"id": 31, "name": "Handle", "parent": 30},
      {"id": 35, "name": "Senal", "position": [0.15, 0.375]},
      {"id": 40, "name": "Movediza", "position": [1.25, 0.5], "components": [
        {"type": "PlataformaMovediza", "speed": 0.25, "targetGo": 43, "targetBack": 44}]},
      {"id": 43, "name": "Ida", "parent": 40, "position": [0.5, 0]},
      {"id": 44, "name": "Vuelta", "parent": 40, "position": [0, 0]},
      {"id": 41, "name": "Bisagra0", "components": [{"type": "Bisagras"}]},
      {"id": 42, "name": "Bisagra1", "components": [{"type": "Bisagras"}]},)";
    return hero(0) + ", " + lever + target(50, "Bloqueador") + ", " + target(51, "Camara") + ", " +
           target(52, "Pinchos") + ", " + target(53, "Puerta1") + ", " + target(54, "Puerta2");
  }

  Object& lever() { return obj("Palanca"); }
  bool handle_down() { return lever().get<Animator>()->get_bool(kPalanca); }
  bool area_on() { return lever().get<BoxShape>()->enabled(); }
  unsigned sounds() { return lever().get<SoundSource>()->play_count(); }
  // Works for any member of the family through the common base; a last component of another type
  // would make the cast null.
  LeverCycle& cycle() { return *dynamic_cast<LeverCycle*>(lever().components().back().get()); }

  // What the lever has sent since the last clear_heard().
  Sent sent() const {
    // Keeps the order of delivery, so comparing with a list checks the order as well as the
    // contents.
    Sent out;
    for (const auto& h : deliveries())
      if (h.sender == "Palanca") out.push_back(h.message + ">" + h.receiver);
    return out;
  }
  // The interaction area comes on beside the lever and goes again once the pull is seen.
  void pull() {
    // Returns in the frame in which the lever becomes busy, so callers can take the world's time
    // and frame number right afterwards as those of the pull.
    interact(true);
    run_until([&] { return cycle().busy(); }, 0.2, "pulled");
    interact(false);
  }
};

TEST_F(LeverTest, EveryMemberActsAtThePullAndAfterItsDelayThenComesBack) {
  // The fields never set the first delay, so the case checks its default. They do set the return
  // wait to 2 s, under the name each member uses for it. Members with two empty lists are given no
  // platform and send nothing; for them the test covers the handle, sign, sound and waits.
  struct Case {
    const char* type;
    std::string fields;
    Sent at_pull, after_delay;
    double delay;  // the default of its delay field
  } cases[] = {
      {"PalancaScript",
       R"("PlataformaMovediza": 40, "TiempoVolver": 2)",
       {},
       {"CambiarTarget>Movediza"},
       1.0},
      {"PalancaScriptM1N4", R"("TiempoVolver": 2)", {}, {}, 1.0},
      {"PalancaBisagras",
       R"("_Bisagra0": 41, "_Bisagra1": 42, "TiempoVolver": 2)",
       {},
       {"ActivarBisagras>Bisagra0", "ActivarBisagras>Bisagra1"},
       1.0},
      {"PalancaRN4",
       R"("Bloqueador": 50, "Camara": 51, "Playa": 903, "TiempoParaVolverAEstarDisponible": 2)",
       {},
       {"Hide>Bloqueador", "Accion>Camara", "PlayerNivel3PalancaBisagra>Player"},
       0},
      {"PalancaPinchosScript",
       R"("PinchosHideScript": 52, "TiempoParaVolverAEstarDisponible": 2)",
       {},
       {"Hide>Pinchos"},
       0},
      {"PalancaPinchoCamM2N7",
       R"("PinchosHideScript": 52, "Cam": 51, "Player": 903,
          "TiempoParaVolverAEstarDisponible": 2)",
       {"Action2>Camara", "PlayerNivel3PalancaBisagra>Player"},
       {"Hide>Pinchos"},
       0},
      {"PalancaMovedizaM2N14", R"("TiempoVolver": 2)", {}, {}, 1.0},
      {"PalancaParaPuertaN6R",
       R"("Puerta1": 53, "Puerta2": 54, "TiempoVolver": 2)",
       {},
       {"ActivaSecu>Puerta1", "ActivaSecu>Puerta2"},
       1.0},
      {"PalancaParaPuertaVuelveN6R",
       R"("Puerta1": 53, "Puerta2": 54, "TiempoVolver": 2)",
       {},
       {"ActivaSecuVuelve>Puerta1", "ActivaSecuVuelve>Puerta2"},
       1.0},
      {"PuertaSubePalancaN7R",
       R"("Puerta": 53, "Cam": 51, "Player": 903, "TiempoVolver": 2)",
       {"PlayerNivel3PalancaBisagra>Player"},
       {"PuertaSeActivaYSube>Puerta1", "Action>Camara"},
       1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SetUp();
    load(scene(c.type, c.fields));
    frames(10);
    ASSERT_TRUE(area_on()) << "available from the first frame";
    EXPECT_TRUE(active("Senal"));
    // Messages from loading the level must not count as sent by the pull.
    clear_heard();

    pull();
    const double pulled = world().time();
    const std::uint64_t pull_frame = world().frame_count();
    EXPECT_EQ(sent(), c.at_pull);
    EXPECT_TRUE(handle_down());
    EXPECT_FALSE(area_on());
    EXPECT_FALSE(active("Senal"));
    EXPECT_EQ(sounds(), 1u);

    // A touch while busy does nothing.
    frames(2);
    // The touch comes while the area is off. That it did nothing shows further down, where the
    // list of messages and the moment of return are unchanged.
    interact(true);
    frames(3);
    interact(false);
    if (c.delay > 0) {
      EXPECT_EQ(sent(), c.at_pull) << "nothing before the delay is over";
      // The frames already run since the pull are taken off the wait. With a delay of 1 s this
      // stops at 0.97 s, and the 0.05 s below goes on to 1.02 s, so the action is pinned to a
      // narrow window.
      seconds(c.delay - (world().time() - pulled) - 0.03);
      EXPECT_EQ(sent(), c.at_pull) << "nothing before the delay is over";
      seconds(0.05);
    }
    Sent all = c.at_pull;
    all.insert(all.end(), c.after_delay.begin(), c.after_delay.end());
    EXPECT_EQ(sent(), all);
    // Without a delay the action is already over by now, so there is no window to wait for. The
    // recorded frame number is checked instead: the action comes one frame after the pull, not in
    // the same one.
    if (c.delay == 0 && !c.after_delay.empty()) {
      const std::string first = c.after_delay[0];
      for (const auto& h : deliveries())
        if (h.message + ">" + h.receiver == first) {
          EXPECT_EQ(h.frame, pull_frame + 1) << "an unset delay acts at the next frame";
        }
    }
    EXPECT_EQ(sounds(), 1u);

    // The return wait: 2 s after the action, available again.
    const double acted = pulled + c.delay;
    seconds(acted + 2 - world().time() - 0.03);
    EXPECT_FALSE(area_on());
    EXPECT_TRUE(handle_down());
    seconds(0.05);
    EXPECT_TRUE(area_on());
    EXPECT_FALSE(handle_down());
    EXPECT_TRUE(active("Senal"));
    EXPECT_FALSE(cycle().busy());
    EXPECT_EQ(sent(), all) << "the touch while busy started nothing";

    // The next touch, once the hero's lever freeze (3 s) is over, is a new full cycle with sound
    // and handle.
    seconds(1.2);
    // Without a delay this is about 3.2 s after the first pull (2.02 + 1.2), just past the freeze.
    // Only the messages are cleared; the sound's play count runs on, so the second pull makes it
    // 2.
    clear_heard();
    pull();
    EXPECT_EQ(sounds(), 2u);
    EXPECT_TRUE(handle_down());
    // The extra 0.05 s also covers members without a delay, which act one frame later.
    seconds(c.delay + 0.05);
    Sent again = c.at_pull;
    again.insert(again.end(), c.after_delay.begin(), c.after_delay.end());
    EXPECT_EQ(sent(), again);
    TearDown();
  }
}

TEST_F(LeverTest, OnlyTheInteractionAreaPullsAndAPauseHoldsBothWaits) {
  // Both waits are 1 s here, so that each can be interrupted by a pause of its own.
  load(scene("PalancaPinchosScript", R"("PinchosHideScript": 52, "SegundosParaActivarse": 1,
                                        "TiempoParaVolverAEstarDisponible": 1)"));
  frames(10);
  // The hero's own body stands in the area already: only the interaction area counts.
  player().set_position({0.15f, 0.01f});
  // Long enough for a pull to show if the body alone could cause one.
  frames(30);
  EXPECT_FALSE(cycle().busy());
  player().set_position({0, 0.01f});
  frames(10);

  pull();
  world().set_time_scale(0);
  // With the time scale at 0 the frames go on but the lever's waits must not; 300 frames would
  // otherwise be ample for the 1 s delay.
  frames(300);
  EXPECT_TRUE(sent().empty()) << "the delay is held";
  world().set_time_scale(1);
  seconds(1.05);
  EXPECT_EQ(sent(), (Sent{"Hide>Pinchos"}));
  // About half of the return wait is used up before the second pause begins.
  seconds(0.5);
  world().set_time_scale(0);
  frames(300);
  EXPECT_FALSE(area_on()) << "the return wait is held";
  world().set_time_scale(1);
  // The time waited before the pause has to be kept: about 0.55 s before and 0.55 s now make 1.1
  // s. A wait that started over after the pause would still be running here.
  seconds(0.55);
  EXPECT_TRUE(area_on());
}

// Both waits are zero, the first by default and the second by its field. Each still takes a frame
// of its own: the pull at frame n, the action at n + 1 and the release at n + 2.
TEST_F(LeverTest, WithoutWaitsTheLeverActsAndIsFreeOnTheNextFrames) {
  load(scene("PalancaPinchosScript", R"("PinchosHideScript": 52,
                                        "TiempoParaVolverAEstarDisponible": 0)"));
  frames(10);
  pull();
  const std::uint64_t pulled = world().frame_count();
  run_until([&] { return !cycle().busy(); }, 0.5, "free again");
  ASSERT_EQ(heard("Hide").size(), 1u);
  EXPECT_EQ(heard("Hide")[0].frame, pulled + 1);
  EXPECT_EQ(world().frame_count(), pulled + 2) << "free at the frame after its action";
}

TEST_F(LeverTest, ALeverSwitchedOffInItsCycleIsFreeWhenItComesBack) {
  // Level 4's lever goes away by itself when the hero dies; a pull just before the death cut its
  // cycle, which would leave it busy for good and the level locked.
  load(scene("PalancaScriptM1N4", R"("Player": 903, "TiempoVolver": 2)") + R"(,
      {"id": 60, "name": "Restaurador", "position": [-0.75, 0], "components": [
        {"type": "BoxShape", "size": [0.125, 0.5], "offset": [0, 0.25], "is_trigger": true},
        {"type": "RestablecerPlataformaPorScript", "Palanca": 30}]})");
  frames(10);
  pull();
  frames(10);
  // Only ten frames after the pull, well inside the 1 s delay, so the cycle is cut before its
  // action and its return.
  player().set_active(false);  // the hero dies
  frames(1);
  EXPECT_FALSE(lever().active()) << "the lever went away with the hero";
  // Longer than the delay and the return wait together (1 + 2 s), so a cycle that went on unseen
  // would have ended by now.
  seconds(5);
  EXPECT_FALSE(lever().active()) << "and stays away";
  get<PlayerHealth>("Player").RevivirPlayer();
  // Between the lever at 0.15 and the restoring area around -0.75, touching neither, so that the
  // revival is tested by itself.
  player().set_position({-0.25f, 0.01f});
  frames(10);
  EXPECT_FALSE(lever().active()) << "the revival alone does not bring it back";
  player().set_position({-0.75f, 0.01f});  // through the restoring area
  frames(5);
  ASSERT_TRUE(lever().active());
  // The lever must come back as if never pulled: area on, handle up and sign shown, although its
  // cycle never reached the steps that normally do this.
  EXPECT_TRUE(area_on());
  EXPECT_FALSE(handle_down());
  EXPECT_TRUE(active("Senal"));
  player().set_position({0, 0.01f});
  frames(5);
  pull();
  EXPECT_TRUE(cycle().busy()) << "it can be pulled again";
  // The play count survives the switching off, so the two pulls add up to 2.
  EXPECT_EQ(sounds(), 2u);
}

// The level text needs the json delimiter: the name "PlataformaMovediza (2)" contains a closing
// bracket followed by a quote, which would end a plain raw string. Platform 40 is set in the
// lever's field on purpose, to show that the newest clone takes its place.
TEST_F(LeverTest, TheLevelFourLeverDrivesThePlatformRespawnedLast) {
  // The respawner clones the platform at the start and after every revival; the old clones stay.
  load(scene("PalancaScriptM1N4", R"("Player": 903, "TiempoVolver": 1, "PlataformaMovediza": 40)") +
       R"json(,
      {"id": 70, "name": "PlataformaMovediza (2)", "active": false, "position": [2, 0.75],
       "components": [{"type": "PlataformaMovediza", "speed": 0.25, "targetGo": 71,
                       "targetBack": 72}]},
      {"id": 71, "name": "Ida", "parent": 70, "position": [0.5, 0]},
      {"id": 72, "name": "Vuelta", "parent": 70, "position": [0, 0]},
      {"id": 73, "name": "Generacion", "position": [3, 0.75]},
      {"id": 74, "name": "Restablecer", "components": [{"type": "RestablecerPlataformasScript",
        "Plataforma1": 70, "PuntoDeGeneracion": 73}]})json");
  frames(5);
  ASSERT_EQ(clones("PlataformaMovediza (2)"), 1);
  EXPECT_EQ(get<RestablecerPlataformasScript>("Restablecer").Player.get(), &player());
  // Called twice, as after two revivals; with the clone made at the start there are then three.
  call(get<RestablecerPlataformasScript>("Restablecer"), Name("VolverActivarLasPlataformas"));
  call(get<RestablecerPlataformasScript>("Restablecer"), Name("VolverActivarLasPlataformas"));
  frames(2);
  std::vector<Object*> platforms;
  // The test takes the order of the scene's roots as the order of creation, so index 2 is the
  // newest clone.
  for (Object* r : world().roots())
    if (r->name() == "PlataformaMovediza (2)(Clone)") platforms.push_back(r);
  ASSERT_EQ(platforms.size(), 3u);
  pull();
  // Just past the lever's default delay of 1 s.
  seconds(1.1);
  EXPECT_FALSE(platforms[0]->get<PlataformaMovediza>()->started());
  EXPECT_FALSE(platforms[1]->get<PlataformaMovediza>()->started());
  EXPECT_TRUE(platforms[2]->get<PlataformaMovediza>()->started());
  EXPECT_FALSE(get<PlataformaMovediza>("Movediza").started()) << "the scene's value is replaced";
}

}  // namespace
}  // namespace gf::game::test
