// Falling rocks and collapsing blocks: how each receiver lets go, the fade and the removal, the
// bridge plate, the cascades' rhythm, the rock under which the hero walks, sinking spikes, the
// blue enemy under the rocks, and the platform that lasts the hero's life.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "enemies/Cascada.hpp"
#include "enemies/PinchosHideScript.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/messages.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/shape.hpp"
#include "engine/render/sprite.hpp"
#include "flow/Tags.hpp"
#include "hazards_fixture.hpp"

namespace gf::game::test {
namespace {

using FallingPiecesTest = HazardsTest;
using CascadeTest = HazardsTest;

// Every alpha the piece's sprite shows, frame by frame, until it is gone; and when it went.
struct Fade {
  std::vector<float> alphas;  // distinct values in order
  double gone_after = -1;     // seconds after `from`
};
// Uses the condition of run_until as a probe that samples the sprite each time it is asked, and
// stops when the object is no longer found. `from` is a world time, normally that of the message
// which started the fade.
Fade watch_fade(HazardsTest& t, std::string_view name, double from, double max_seconds) {
  Fade f;
  t.run_until(
      [&] {
        Object* o = t.find_any(name);
        if (!o) return true;
        const float a = o->get<Sprite>()->color.a;
        // Repeated values are dropped, so the whole wait at full alpha leaves a single entry and
        // the list's length is the number of different tints.
        if (f.alphas.empty() || f.alphas.back() != a) f.alphas.push_back(a);
        return false;
      },
      max_seconds, "gone");
  f.gone_after = t.world().time() - from;
  return f;
}

TEST_F(FallingPiecesTest, EachReceiverLetsGoInItsOwnWayThenFadesAndIsRemoved) {
  // Each row is one kind of receiver for the same message. The optional joint and body are left as
  // empty strings where the piece has none, and the checks on them are then skipped.
  struct Case {
    const char* what;
    const char* piece;  // the components after the sprite
    const char* body;   // the body type it starts with; "" for none
    bool dynamic_after;
    int layer_after;
    const char* joint;  // the joint that lets go; "" for none
    double wait;        // before fading
    bool falls;
  } cases[] = {
      {"a block that becomes a falling body", R"({"type": "CuboFallScript",
         "TiempoParaDesaparecer": 0.5})",
       "kinematic", true, 6, "", 0.5, true},
      {"the same, moved to the layer of fallen things", R"({"type": "CuboFallScript",
         "TiempoParaDesaparecer": 0.5, "CambiarLayerAHit": true})",
       "kinematic", true, layer::DeadThings, "", 0.5, true},
      {"a bridge block hung by a rod", R"({"type": "DistanceJoint", "connected_anchor": [0, 3]},
         {"type": "CaeBloqueDePlatadroma"})",
       "dynamic", true, 6, "DistanceJoint", 3, true},
      {"a chain link on a hinge", R"({"type": "HingeJoint", "anchor": [0, 0.5],
         "connected_anchor": [0, 0.5]}, {"type": "caenbloqueconcadena"})",
       "dynamic", true, 6, "HingeJoint", 3, true},
      {"a barrier block only fades", R"({"type": "DesapareceCuboRN4",
         "TiempoParaDesaparecer": 0.5})",
       "", false, 6, "", 0.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets a world of its own by calling SetUp and TearDown in the loop, inside the pair
    // gtest itself calls around the test. The names and ids can then be the same in each row.
    SetUp();
    const std::string body =
        *c.body ? std::string(R"({"type": "Body", "body_type": ")") + c.body + R"("}, )" : "";
    start(R"({"id": 1, "name": "Pieza", "layer": 6, "components": [
        {"type": "Sprite", "sheet": "block", "color": [0.5, 0.6, 0.7, 1]}, )" +
          body + R"({"type": "BoxShape", "size": [1, 1]}, )" + c.piece + "]}");
    // Half a second with nothing sent. For the rows with a dynamic body this shows that the joint
    // carries the piece against gravity.
    frames(30);
    Object& piece = obj("Pieza");
    EXPECT_NEAR(piece.position().y, 0, 1e-3) << "held where it was placed";
    gf::send(&piece, msg::CaenRocas);
    const double t0 = world().time();
    if (*c.body) {
      // Read with no frame after the message, so the change of body type, layer and joint must
      // happen while it is handled.
      EXPECT_EQ(piece.get<Body>()->body_type() == BodyType::Dynamic, c.dynamic_after);
    }
    EXPECT_EQ(piece.layer(), c.layer_after);
    // The view makes this a comparison of text; comparing the two plain pointers would not be.
    if (std::string_view(c.joint) == "DistanceJoint") {
      EXPECT_FALSE(piece.get<DistanceJoint>()->enabled());
    }
    if (std::string_view(c.joint) == "HingeJoint") {
      EXPECT_FALSE(piece.get<HingeJoint>()->enabled());
    }
    EXPECT_EQ(log().count("Efecto FadeOut de las piedras"), 1u);
    // Shorter than the shortest wait of 0.5 s, so the fall is checked before the fade begins and
    // the watch below still catches alpha 1.
    seconds(0.4);
    if (c.falls) {
      EXPECT_LT(piece.position().y, -0.2f);
    } else {
      EXPECT_EQ(piece.position(), Vec2(0, 0));
    }
    const Fade f = watch_fade(*this, "Pieza", t0, c.wait + 2);
    // 1.00, 0.95 ... 0.05, then a last tint held at 0 (not a hair below it): 21 tints, 1.05 s.
    ASSERT_EQ(f.alphas.size(), 21u);
    EXPECT_EQ(f.alphas.front(), 1.f);
    // Entry 10 comes after ten steps of 0.05, so 1 - 0.5 = 0.5.
    EXPECT_NEAR(f.alphas[10], 0.5f, 1e-5);
    EXPECT_EQ(f.alphas.back(), 0.f);
    // 21 tints of 0.05 s follow the wait, so a wait of 0.5 s ends at 1.55 s and one of 3 s at 4.05
    // s. The tolerance is a frame and a half.
    EXPECT_NEAR(f.gone_after, c.wait + 1.05, 1.5 / 60);
    TearDown();
  }
}

TEST_F(FallingPiecesTest, AHungPieceDropsOnlyItsOwnKindOfJoint) {
  // A block held by both a rod and a hinge (and a child with a rod of its own): the bridge
  // block lets go of the first rod found, the chain link of the hinge; the other joints hold.
  struct Case {
    // The two flags say which joints on the piece are still enabled after the message; each type
    // lets go of one and keeps the other.
    const char* type;
    bool rod_after, hinge_after;
  } cases[] = {{"CaeBloqueDePlatadroma", false, true}, {"caenbloqueconcadena", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SetUp();
    start(R"({"id": 1, "name": "Pieza", "components": [{"type": "Sprite"},
        {"type": "Body"}, {"type": "BoxShape", "size": [1, 1]},
        {"type": "DistanceJoint", "connected_anchor": [0, 3]},
        {"type": "HingeJoint", "connected_anchor": [0, 0.5]}, {"type": ")" +
          std::string(c.type) + R"("}]},
      {"id": 2, "name": "Hijo", "parent": 1, "components": [{"type": "Body"},
        {"type": "BoxShape", "size": [0.2, 0.2]},
        {"type": "DistanceJoint", "connected_anchor": [0, 3]}]})");
    frames(2);
    gf::send(&obj("Pieza"), msg::CaenRocas);
    EXPECT_EQ(obj("Pieza").get<DistanceJoint>()->enabled(), c.rod_after);
    EXPECT_EQ(obj("Pieza").get<HingeJoint>()->enabled(), c.hinge_after);
    // The release does not reach into children, even when they hold a joint of the very kind being
    // dropped.
    EXPECT_TRUE(obj("Hijo").get<DistanceJoint>()->enabled());
    TearDown();
  }
}

TEST_F(FallingPiecesTest, APieceToldTwiceIsRemovedOnceWhenTheFirstFadeEnds) {
  start(R"({"id": 1, "name": "Pieza", "components": [{"type": "Sprite", "sheet": "block"},
      {"type": "DesapareceCuboRN4", "TiempoParaDesaparecer": 1}]},
    {"id": 2, "name": "Vecina", "components": [{"type": "Sprite", "sheet": "block"}]})");
  frames(2);
  // Counted before the message, so that the end of the test can tell exactly how many objects were
  // removed.
  const std::size_t objects = world().object_count();
  gf::send(&obj("Pieza"), msg::CaenRocas);
  const double t0 = world().time();
  seconds(0.5);
  // Sent during the wait of the first fade. The log count of 2 shows that a second fade really
  // starts and is not refused.
  gf::send(&obj("Pieza"), msg::CaenRocas);
  EXPECT_EQ(log().count("Efecto FadeOut de las piedras"), 2u);
  const Fade f = watch_fade(*this, "Pieza", t0, 4);
  // The first fade ends at 1 + 1.05 = 2.05 s; the second, begun 0.5 s later, would end at 2.55 s.
  EXPECT_NEAR(f.gone_after, 1 + 1.05, 1.5 / 60);
  // Runs past 2.55 s, when the second fade would finish with its piece already gone. The count
  // must be down by one object and no more.
  seconds(1);
  EXPECT_EQ(world().object_count(), objects - 1);
  EXPECT_TRUE(exists("Vecina"));
}

TEST_F(FallingPiecesTest, TheRockFallsOnTheHeroAndIsGoneThreeSecondsAfterTheFirstContact) {
  // The trigger hangs below the rock: centred at y 1 and 3 high, it covers y -0.5 to 2.5 and x
  // -0.5 to 0.5. The hero starts at x -5, well outside.
  start(R"({"id": 1, "name": "Roca", "position": [0, 3], "components": [
      {"type": "Sprite", "sheet": "rock"}, {"type": "Body", "body_type": "kinematic"},
      {"type": "CircleShape", "radius": 0.4},
      {"type": "BoxShape", "size": [1, 3], "offset": [0, -2], "is_trigger": true},
      {"type": "RocasCaen"}]}, )" +
        hero(-5, 0.5f));
  frames(5);
  EXPECT_EQ(obj("Roca").position(), Vec2(0, 3));
  move("Heroe", {0, 0.5f});
  // The time of the first contact is taken from the log line, and the removal is measured from it.
  const double t0 = when_logged("las piedras caen y matan al primer blue", 1);
  EXPECT_EQ(obj("Roca").get<Body>()->body_type(), BodyType::Dynamic);
  // Every step with the hero inside starts another fade; the first one ends it all.
  seconds(0.3);
  EXPECT_GT(log().count("Efecto FadeOut de las piedras"), 3u);
  EXPECT_LT(obj("Roca").position().y, 3.f);
  const Fade f = watch_fade(*this, "Roca", t0, 5);
  // A wait of 2 s and a fade of 1.05 s, counted from the first contact. Fades started by later
  // steps do not put off the removal.
  EXPECT_NEAR(f.gone_after, 3.05, 1.5 / 60);
}

TEST_F(FallingPiecesTest, AWallStoneFadesAfterItsWallFalls) {
  start(R"({"id": 1, "name": "Piedra", "components": [{"type": "Sprite", "sheet": "wall"},
      {"type": "Piedra"}]})");
  frames(2);
  gf::send(&obj("Piedra"), msg::Caer);
  const double t0 = world().time();
  seconds(0.2);
  // At 0.2 s the fade has not been asked for yet, because the stone waits 0.3 s after the message
  // first.
  EXPECT_EQ(log().count("Efecto FadeOut de las piedras"), 0u);
  const Fade f = watch_fade(*this, "Piedra", t0, 5);
  // The delay of 0.3 s, the wait of 2 s and the fade of 1.05 s add up to 3.35 s.
  EXPECT_NEAR(f.gone_after, 0.3 + 2 + 1.05, 1.5 / 60);
  EXPECT_EQ(f.alphas.size(), 21u);
}

TEST_F(FallingPiecesTest, TheBridgePlateDropsEverySetPieceOnceInOrder) {
  // Some of the 27 references left unset: the others still hear, in field order.
  start(R"({"id": 1, "name": "Placa", "components": [
      {"type": "BoxShape", "size": [1, 1], "is_trigger": true},
      {"type": "SoundSource", "clip": "rocks"},
      {"type": "CaePlataforma", "Bloque1": 10, "Bloque5": 11, "Cadena0": 12, "Cadena9": 13,
       "CadenaB4": 14, "CadenaB11": 15}]}, )" +
        stub(10, "B1") + ", " + stub(11, "B5") + ", " + stub(12, "C0") + ", " + stub(13, "C9") +
        ", " + stub(14, "CB4") + ", " + stub(15, "CB11") + ", " + hero(-5, 0));
  frames(2);
  move("Heroe", {0, 0});
  // A hero who stays inside would set the plate off again in later steps if it did not disarm
  // itself.
  frames(10);  // the hero stays on the plate
  std::vector<std::string> order;
  for (const gf::test::Heard& h : heard("CaenRocas"))
    order.push_back(h.receiver);
  // Comparing the full list checks three things together: the order, that unset references are
  // skipped, and that no piece hears the message twice.
  EXPECT_EQ(order, (std::vector<std::string>{"B1", "B5", "C0", "C9", "CB4", "CB11"}));
  const std::vector<gf::test::Heard> all = heard("CaenRocas");
  EXPECT_EQ(all.front().frame, all.back().frame) << "all within one step";
  EXPECT_EQ(log().count("la platafroma se cae"), 1u);
  EXPECT_FALSE(obj("Placa").get<BoxShape>()->enabled());
}

// A cascade whose Cubo5 is left unset; the other twelve are receivers.
std::string cascade(std::string_view type, std::string_view extra) {
  // `extra` is pasted after the component's type and must start with a comma when it is not empty.
  std::string s = R"({"id": 1, "name": "Cascada", "components": [
      {"type": "BoxShape", "size": [1, 1], "is_trigger": true}, {"type": ")" +
                  std::string(type) + R"(")" + std::string(extra);
  // Piece k is object 10 + k, so the ids run from 10 to 22 and stay clear of the cascade's own id
  // 1. The same rule numbers the stubs in the second loop.
  for (int k = 0; k < Cascada::kCubos; ++k)
    if (k != 5) s += ", \"Cubo" + std::to_string(k) + "\": " + std::to_string(10 + k);
  s += "}]}";
  for (int k = 0; k < Cascada::kCubos; ++k)
    if (k != 5) s += ", " + HazardsTest::stub(10 + k, "Cubo" + std::to_string(k));
  return s;
}

// Seconds from `from` to each piece's "CaenRocas", by piece name.
std::map<std::string, std::vector<double>> times_of(const std::vector<gf::test::Heard>& heard,
                                                    double from) {
  // Keeps a list per piece, so a message delivered twice shows up as two entries.
  std::map<std::string, std::vector<double>> out;
  for (const gf::test::Heard& h : heard)
    out[h.receiver].push_back(h.time - from);
  return out;
}

TEST_F(CascadeTest, ThePlayerStartedCascadeTakesAStepOfTimepoPerPieceAndFiresOnce) {
  // `last` is when Cubo12 is told: 13 steps, so 13 x 0.05 = 0.65 s and 13 x 0.2 = 2.6 s.
  struct Case {
    float timepo;
    double last;
  } cases[] = {{0.05f, 0.65}, {0.2f, 2.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timepo);
    SetUp();
    start(cascade("PlataformasFallScript", R"(, "TieneAudio": true, "RocasCaenSonido":
          "RocksSound", "Timepo": )" + std::to_string(c.timepo)) +
          ", " + hero(-5, 0));
    frames(2);
    move("Heroe", {0, 0});
    frames(1);
    // Taken after the frame in which the hero enters, which is the moment the steps are counted
    // from; the tight 1e-6 tolerance below depends on that.
    const double t0 = world().time();
    EXPECT_EQ(clones("SonidoRocas"), 1);
    // The disabled trigger is what keeps the return to the plate, a few lines down, from starting
    // a second cascade.
    EXPECT_FALSE(obj("Cascada").get<Shape>()->enabled());
    move("Heroe", {-5, 0});
    frames(2);
    move("Heroe", {0, 0});  // back in: it fired once
    seconds(c.last + 0.5);
    const auto times = times_of(heard("CaenRocas"), t0);
    EXPECT_EQ(times.size(), 12u);
    EXPECT_EQ(times.count("Cubo5"), 0u);
    for (int k = 0; k < Cascada::kCubos; ++k) {
      if (k == 5) continue;
      const auto& t = times.at("Cubo" + std::to_string(k));
      ASSERT_EQ(t.size(), 1u) << k;
      // The first piece also waits one step, so Cubo0 falls at 1 x Timepo. The unset Cubo5 still
      // uses up its step: with 0.05, Cubo4 falls at 0.25 s and Cubo6 at 0.35 s.
      EXPECT_NEAR(t[0], (k + 1) * double(c.timepo), 1e-6) << k;  // Cubo6 keeps its time
    }
    EXPECT_NEAR(times.at("Cubo12")[0], c.last, 1e-6);
    TearDown();
  }
}

TEST_F(CascadeTest, TheLeverStartedCascadeBeginsASecondAfterEachHide) {
  start(cascade("DesapareceBloqueoRN4", ""));
  frames(2);
  gf::send(&obj("Cascada"), msg::Hide);
  const double t0 = world().time();
  seconds(0.3);
  gf::send(&obj("Cascada"), msg::Hide);  // a second cascade, 0.3 s behind the first
  // The clock reaches about 2.8 s, past the second cascade's last piece at 1.3 + 0.6 = 1.9 s.
  seconds(2.5);
  const auto times = times_of(heard("CaenRocas"), t0);
  for (int k = 0; k < Cascada::kCubos; ++k) {
    if (k == 5) continue;
    const auto& t = times.at("Cubo" + std::to_string(k));
    // The two cascades overlap between 1.3 and 1.6 s and must not cancel or delay each other, so
    // each piece hears the message twice.
    ASSERT_EQ(t.size(), 2u) << k;
    // Here Cubo0 falls right at the end of the one-second delay, without a step of its own first,
    // unlike the cascade the player starts.
    EXPECT_NEAR(t[0], 1 + k * 0.05, 1e-6) << k;
    // The second start depends on how 0.3 s rounds to frames, hence a tolerance of one frame.
    EXPECT_NEAR(t[1], 1.3 + k * 0.05, 1.0 / 60) << k;
  }
  EXPECT_NEAR(times.at("Cubo12")[0], 1.6, 1e-6);
}

TEST_F(FallingPiecesTest, SpikesSinkAlongTheirOwnUpAxisAndTwoHidesAddUp) {
  // One hide lifts the spikes by 0.02 and then lowers them by 0.5, which leaves -0.48; two of them
  // leave -0.96.
  struct Case {
    float rotation;
    double second_hide;  // seconds after the first; < 0 for none
    float sunk;          // along up, at the end
  } cases[] = {{0, -1, -0.48f}, {30, -1, -0.48f}, {-45, 0.2, -0.96f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    SetUp();
    start(R"({"id": 1, "name": "Pinchos", "position": [2, 1], "rotation": )" +
          std::to_string(c.rotation) + R"(, "components": [{"type": "Sprite", "sheet": "spikes"},
          {"type": "PinchosHideScript"}]})");
    frames(2);
    Object& spikes = obj("Pinchos");
    const Vec2 from = spikes.position();
    // Start and up axis are noted before the move, so that everything later is measured against
    // the original pose.
    const Vec2 up = spikes.up();
    // The signed distance moved along the spikes' own up axis, negative when they have sunk.
    auto along = [&] { return (spikes.position() - from).dot(up); };
    gf::send(&spikes, msg::Hide);
    const double t0 = world().time();
    // The small lift happens as soon as the message is handled, before a frame has run.
    EXPECT_NEAR(along(), 0.02f, 1e-5);
    if (c.second_hide < 0) {
      seconds(0.3);
      EXPECT_NEAR(along(), 0.02f, 1e-5) << "up, waiting";
      run_until([&] { return world().time() >= t0 + 0.95 - 1e-9; }, 1, "0.95 s");
      EXPECT_NEAR(along(), c.sunk, 1e-5) << "down at 0.95 s";
    } else {
      // The second hide arrives while the first is still waiting at the top, so both movements are
      // in progress together and their distances must add.
      seconds(c.second_hide);
      gf::send(&spikes, msg::Hide);
    }
    seconds(1.5);
    EXPECT_NEAR(along(), c.sunk, 1e-4);
    // Taking the part along up away from the total movement must leave nothing, so a rotated set
    // of spikes does not drift sideways.
    EXPECT_NEAR((spikes.position() - from - up * along()).length(), 0, 1e-4) << "only along up";
    TearDown();
  }
}

TEST_F(FallingPiecesTest, TheRocksKillBlueASecondAfterTheHeroArrives) {
  // Blue borrows the vase's animator controller, and its Broken state is used below to see that
  // the death parameter was set.
  start(R"({"id": 1, "name": "Blue", "components": [{"type": "Animator", "controller": "Vase"}]},
    {"id": 2, "name": "Rocas", "parent": 1, "components": [
      {"type": "BoxShape", "size": [1, 1], "is_trigger": true},
      {"type": "SoundSource", "clip": "enemy_die"}, {"type": "MuertePorRocas", "Blue": 1}]}, )" +
        hero(-5, 0));
  frames(2);
  move("Heroe", {0, 0});
  const double t0 = when_logged("Blue por las rocas que caen", 1);
  // With the trigger disabled, a hero who stays there cannot start the death again, as the single
  // log line at the end confirms.
  EXPECT_FALSE(obj("Rocas").get<BoxShape>()->enabled());
  seconds(0.6);
  EXPECT_EQ(obj("Blue").get<Animator>()->state_name(), Name("Broken"));  // "EnemyDie" set
  // At 0.6 s the death pose is showing but the object is still there, so the animation has time to
  // be seen before the removal.
  EXPECT_TRUE(exists("Blue"));
  run_until([&] { return !exists("Blue"); }, 1, "Blue gone");
  EXPECT_NEAR(world().time() - t0, 1.0, 1.5 / 60);
  EXPECT_EQ(log().count("Blue por las rocas que caen"), 1u);
}

TEST_F(FallingPiecesTest, APlatformBoundToTheHerosLifeGoesWhenTheHeroGoesOff) {
  // The last row matters most when changing this: a level that never had a hero is not the same as
  // one whose hero went off, and the platform must stay.
  struct Case {
    const char* what;
    bool with_hero;
    bool hero_off;
    bool gone;
  } cases[] = {{"hero alive", true, false, false},
               {"hero switched off", true, true, true},
               {"no hero in the level", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    start(R"({"id": 1, "name": "Plataforma", "components": [
        {"type": "DestruirPlataformaSiElPlayerMurio"}]})" +
          (c.with_hero ? ", " + hero(5, 0) : std::string()));
    // The platform gets a few frames with the hero still active, so the switch-off below is a
    // change it can observe.
    frames(3);
    if (c.hero_off) obj("Heroe").set_active(false);
    frames(3);
    EXPECT_EQ(exists("Plataforma"), !c.gone);
    TearDown();
  }
}

TEST_F(FallingPiecesTest, TheCameraRigPlaysTheCrusherShotForFiveSeconds) {
  // The test supplies its own controller with nothing but the bool and one state without
  // transitions, so the parameter is read directly and no state change plays a part.
  write_data("animators/CamaraCrusher.json", R"({
    "parameters": [{"name": "CinematicCrusher", "type": "bool"}],
    "states": [{"name": "Quieta", "clip": {"length": 1, "loop": true, "tracks": []}}]})");
  start(R"({"id": 1, "name": "Camara", "components": [
      {"type": "Animator", "controller": "CamaraCrusher"}, {"type": "AnimacionesCamNivel4"}]})");
  frames(2);
  Animator& anim = *obj("Camara").get<Animator>();
  gf::send(&obj("Camara"), Name("AnimacionCrusher"));
  const double t0 = world().time();
  const Name shot("CinematicCrusher");
  // Each pair of times encloses one change: the bool goes on between 0.45 and 0.55 s after the
  // message and off between 5.75 and 5.85 s.
  const std::pair<double, bool> checks[] = {
      {0.45, false}, {0.55, true}, {5.75, true}, {5.85, false}};
  for (const auto& [at, on] : checks) {
    // Each check waits for a fixed time after t0 and not for a time after the previous check, so
    // rounding does not build up.
    const double until = t0 + at;
    run_until([&] { return world().time() >= until; }, 7, "the time");
    EXPECT_EQ(anim.get_bool(shot), on) << at;
  }
}

}  // namespace
}  // namespace gf::game::test
