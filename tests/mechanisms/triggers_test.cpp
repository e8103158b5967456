// The level's small trigger objects: switch-on, switch-off and presence areas, the cube's reset,
// the music pair of levels 5 and 7, the teleporter's arrival point and the effect cloner.
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/messages.hpp"
#include "engine/physics/shape.hpp"
#include "mechanisms/InstantiateTemplate.hpp"
#include "mechanisms_fixture.hpp"

namespace gf::game::test {
namespace {

using TriggersTest = MechanismsTest;

// A free body tagged as the companion cube, far from everything.
constexpr const char* kCube = R"({"id": 800, "name": "Cubo", "tag": "CuboDeCompania",
    "position": [-2, 0.75], "components": [{"type": "Body", "gravity_scale": 0},
    {"type": "BoxShape", "size": [0.1, 0.1]}]})";

// An area at x = 1.25, one tile wide and two high, and the objects it switches.
std::string area(std::string_view type, std::string_view fields) {
  // The fields are spliced in after the type and a comma, so they must be a non-empty list of JSON
  // members with no trailing comma. The result ends without a comma too, which lets it stand last
  // in a scene.
  return R"({"id": 10, "name": "Zona", "position": [1.25, 0], "components": [
      {"type": "BoxShape", "size": [0.25, 0.5], "offset": [0, 0.25], "is_trigger": true},
      {"type": ")" +
         std::string(type) + R"(", )" + std::string(fields) + R"(}]},
    {"id": 11, "name": "Objeto1"}, {"id": 12, "name": "Objeto2"},
    {"id": 13, "name": "Objeto3", "active": false}, {"id": 14, "name": "Objeto4"})";
}

// Visitors are placed, not walked, so a test controls exactly when an entry happens.
class TriggerScene : public TriggersTest {
 public:
  void visit(std::string_view who, float x = 1.25f) {
    obj(who).set_position({x, 0.075f});
    // Contacts are reported by the physics step, not by the move itself, so a few frames have to
    // pass before the result can be read.
    frames(3);
  }
  void away(std::string_view who) {
    obj(who).set_position({-2, 0.75f});
    frames(3);
  }
  // A spent area switches off its own shape and not its object, so the shape tells whether it is
  // still armed.
  bool area_on() { return obj("Zona").get<BoxShape>()->enabled(); }
};

TEST_F(TriggerScene, SwitchOnAreasShowTheirObjectOnceForTheirOwnVisitor) {
  struct Case {
    const char* what;
    const char* type;
    bool on_off;
    const char* visitor;  // who sets it off
    const char* other;    // who does not
  } cases[] = {
      {"the hero, hidden at first", "ActivarObjetoScript", false, "Player", "Cubo"},
      {"the hero, shown from the start", "ActivarObjetoScript", true, "Player", "Cubo"},
      {"the cube", "CambioDeBloque", false, "Cubo", "Player"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh scene per row, since an area spent in one case would stay silent in the next.
    SetUp();
    load(hero(-1.25f) + ", " + kCube + ", " +
         area(c.type, std::string(R"("ObjetoParaActivar": 11, "OnOff": )") +
                          (c.on_off ? "true" : "false")));
    frames(2);
    EXPECT_EQ(active("Objeto1"), c.on_off);
    // The wrong visitor goes first, while the area is still armed. After the right one the area is
    // spent, and ignoring this visitor would prove nothing.
    visit(c.other);
    EXPECT_EQ(active("Objeto1"), c.on_off);
    EXPECT_TRUE(area_on());
    away(c.other);
    visit(c.visitor);
    EXPECT_TRUE(active("Objeto1"));
    EXPECT_FALSE(area_on()) << "one shot";
    // Hidden again by hand, because a second switch-on of an object already shown could not be
    // noticed.
    obj("Objeto1").set_active(false);
    away(c.visitor);
    visit(c.visitor);
    EXPECT_FALSE(active("Objeto1")) << "spent";
    TearDown();
  }
}

// Each entry starts its own 2 s wait and the area stays armed until the first one ends. Entries at
// about 0 and 1 s therefore show the object at about 2 and 3 s.
TEST_F(TriggerScene, ADelayedSwitchOnEndsEveryWaitItStarted) {
  load(hero(-1.25f) + ", " +
       area("ActivarObjetoScript",
            R"("ObjetoParaActivar": 11, "ConTiempo": true, "TimeParaActivar": 2)"));
  frames(2);
  visit("Player");
  const double first = world().time();
  away("Player");
  // Waits are worked out from the world clock, because the visits use up frames of their own that
  // would otherwise add to the delay.
  seconds(1 - (world().time() - first));
  visit("Player");  // a second entry 1 s later
  // Stops 0.05 s short of the deadline; the 0.1 s step below then crosses it, so the switch-on is
  // pinned to a narrow window.
  seconds(2 - (world().time() - first) - 0.05);
  EXPECT_FALSE(active("Objeto1"));
  seconds(0.1);
  EXPECT_TRUE(active("Objeto1")) << "2 s after the first entry";
  EXPECT_FALSE(area_on());
  // The area is already off here, yet the second wait is still running and has to finish. Hiding
  // the object makes that second switch-on visible.
  obj("Objeto1").set_active(false);
  seconds(1);
  EXPECT_TRUE(active("Objeto1")) << "and again 3 s after it, from the second entry";
}

TEST_F(TriggerScene, TheSwitchOffAreaDoesWhatItsFlagsSay) {
  struct Case {
    const char* what;
    bool desactivar, destruir;
  } cases[] = {{"both", true, true}, {"only off", true, false}, {"neither", false, false}};
  // Object 11 is the one to hide and object 12 the one to destroy, so each flag shows on an object
  // of its own.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    load(hero(-1.25f) + ", " + kCube + ", " +
         area("DesactivarObjetoScript",
              std::string(
                  R"("ObjetoParaDesactivadr": 11, "ObjetoParaDestruir": 12, "Desativar": )") +
                  (c.desactivar ? "true" : "false") + R"(, "Destruir": )" +
                  (c.destruir ? "true" : "false")));
    frames(2);
    visit("Cubo");
    EXPECT_TRUE(area_on()) << "only the hero sets it off";
    away("Cubo");
    visit("Player");
    EXPECT_EQ(active("Objeto1"), !c.desactivar);
    // A destroyed object is gone from the world, while a switched-off one can still be found;
    // hence a different question for each object.
    EXPECT_EQ(exists("Objeto2"), !c.destruir);
    EXPECT_FALSE(area_on()) << "one shot in every case";
    TearDown();
  }
}

// Just DosObjetos is set, so Objeto2 is the single object the area may touch. The other three must
// keep the state the scene gave them: 1 and 4 shown, 3 hidden.
TEST_F(TriggerScene, ThePresenceAreaShowsOnlyItsFlaggedObjectsAndLeavesThemShown) {
  load(hero(-1.25f) + ", " +
       area("StayObjetoActivadorScript",
            R"("Objeto1": 11, "Objeto2": 12, "Objeto3": 13, "Objeto4": 14, "DosObjetos": true)"));
  frames(2);
  EXPECT_TRUE(active("Objeto1"));
  EXPECT_FALSE(active("Objeto2")) << "the flagged one is hidden at creation";
  EXPECT_FALSE(active("Objeto3"));
  EXPECT_TRUE(active("Objeto4"));
  // Objeto1 is hidden so that the visit would reveal an area that switches on more than its
  // flagged object.
  obj("Objeto1").set_active(false);
  visit("Player");
  EXPECT_FALSE(active("Objeto1")) << "untouched";
  EXPECT_TRUE(active("Objeto2"));
  EXPECT_FALSE(active("Objeto3"));
  // The hero is still inside. The area acts on each report of the stay and not on entry alone, so
  // the object does not remain hidden.
  obj("Objeto2").set_active(false);
  frames(2);
  EXPECT_TRUE(active("Objeto2")) << "on again at every report while the hero stays";
  away("Player");
  EXPECT_TRUE(active("Objeto2"));
}

TEST_F(TriggerScene, TheResetTakesACarriedCubeOutOfTheHerosHandsToItsPlace) {
  load(hero(-1.25f) + ", " + kCube + ", " +
       area("ResetPositionObject", R"("ObjectToReset": 800, "PosX": 0.5, "PosY": 1, "PosZ": 0)"));
  frames(2);
  // The cube becomes a child of the hero, as when carried. The reset has to detach it as well as
  // move it, or the hero's next step would drag it away from its place.
  obj("Cubo").set_parent(&player());  // carried
  player().set_position({1.25f, 0.01f});
  obj("Cubo").set_position({1.25f, 0.2f});
  frames(3);
  EXPECT_EQ(obj("Cubo").parent(), nullptr);
  EXPECT_NEAR(obj("Cubo").position().x, 0.5, 0.0025);
  // The cube has no gravity in this scene, so it hangs at y 1 and the tight tolerance holds.
  EXPECT_NEAR(obj("Cubo").position().y, 1, 0.0025);
}

// The main camera with the level's music and the other themes, and the trigger area.
std::string music(bool nivel7) {
  // One argument sets both sides alike: the camera's component gets exactly one of the two level
  // flags, and the trigger gets the same EsNivel7 as the camera.
  const std::string flag = nivel7 ? "true" : "false";
  return R"({"id": 20, "name": "MainCamera", "components": [
        {"type": "SoundSource", "clip": "music_castle", "loop": true, "play_on_enable": true},
        {"type": "CambiadorDeThema", "CastleThemeDark": 21, "CastleTheme": 22,
         "RuinsTheme": 23, "EsNivel5": )" +
         std::string(nivel7 ? "false" : "true") + R"(, "EsNivel7": )" + flag + R"(}]},
      {"id": 21, "name": "CastleThemeDark", "active": false},
      {"id": 22, "name": "CastleTheme", "active": false},
      {"id": 23, "name": "RuinsTheme", "active": false},)" +
         area("CambaidorDeThemaTrigger", R"("MainCamera": 20, "EsNivel7": )" + flag);
}

TEST_F(TriggerScene, LevelFiveDarkensTheMusicAtEveryEntryAndStaysArmed) {
  load(hero(-1.25f) + ", " + kCube + ", " + music(false));
  frames(2);
  ASSERT_TRUE(obj("MainCamera").get<SoundSource>()->playing());
  visit("Cubo");  // any shape at all
  EXPECT_EQ(count("CmbiaElThema"), 1);
  // Paused and not stopped: the level's own music gives way to the dark theme, which is an object
  // switched on beside it.
  EXPECT_EQ(obj("MainCamera").get<SoundSource>()->state(), SoundState::Paused);
  EXPECT_TRUE(active("CastleThemeDark"));
  EXPECT_FALSE(active("CastleTheme"));
  away("Cubo");
  visit("Player");
  // One entry from the cube plus two from the hero make 3. The area does not tell shapes apart and
  // is not spent, so each shape that enters sends its own message.
  EXPECT_EQ(count("CmbiaElThema"), 3) << "once for each shape of the hero: body and hurt box";
  EXPECT_EQ(count("CmbiaElThema2"), 0);
  EXPECT_TRUE(area_on());
}

TEST_F(TriggerScene, LevelSevenMovesOnToTheRuinsMusicOnce) {
  load(hero(-1.25f) + ", " + music(true));
  frames(2);
  visit("Player");
  // The hero brings two shapes here as well, but the area switches off at the first, so the second
  // sends nothing.
  EXPECT_EQ(count("CmbiaElThema"), 1);
  EXPECT_EQ(count("CmbiaElThema2"), 1);
  // With whole frame numbers this means the first message comes no later than the second; both may
  // fall in the same frame.
  EXPECT_LT(heard("CmbiaElThema")[0].frame, heard("CmbiaElThema2")[0].frame + 1);
  EXPECT_EQ(obj("MainCamera").get<SoundSource>()->state(), SoundState::Paused);
  EXPECT_FALSE(active("CastleTheme")) << "the castle music was replaced at once";
  EXPECT_TRUE(active("RuinsTheme"));
  EXPECT_FALSE(active("CastleThemeDark"));
  EXPECT_FALSE(area_on());
  away("Player");
  visit("Player");
  EXPECT_EQ(count("CmbiaElThema"), 1);
}

// A sequence starts sinking about 2.5 s after its message and is over at about 3 s. With messages
// at 0 and 1 s, the first ends at 3 and the second at 4.
TEST_F(TriggerScene, TheArrivalPointPlaysEverySequenceAndItsLightGoesWithTheFirst) {
  load(R"({"id": 1, "name": "Llegada", "components": [
        {"type": "Animator", "controller": "ArrivalPoint"}, {"type": "SoundSource", "clip": "teleport"},
        {"type": "TargetScript", "TieneLuz": true, "Luz": 2}]},
      {"id": 2, "name": "Luz", "active": false},
      {"id": 3, "name": "Marca", "parent": 1})");
  Animator& animator = *obj("Llegada").get<Animator>();
  auto state = [&] { return std::string(animator.state_name().text()); };
  frames(2);
  const double t0 = world().time();
  // Takes a time since t0 and runs just what is left until then, so rounding to whole frames does
  // not pile up over the test.
  auto at = [&](double t) { seconds(t - (world().time() - t0)); };
  gf::send(obj("Llegada"), msg::TargetAparece);
  frames(1);
  EXPECT_EQ(state(), "Shown");
  EXPECT_TRUE(active("Luz"));
  at(1);
  gf::send(obj("Llegada"), msg::TargetAparece);  // a second one, 1 s later
  EXPECT_EQ(obj("Llegada").get<SoundSource>()->play_count(), 2u);
  // Samples are taken 0.05 s after each expected change, which leaves a few frames of slack.
  at(2.55);
  EXPECT_EQ(state(), "Sinking") << "the first sequence";
  at(3.05);
  // Back down, and up at once on the second "Emerge", which waited in the animator.
  EXPECT_EQ(state(), "Shown");
  // The light belongs to no single sequence: the first one to end puts it out, even though the
  // second is still showing the marker.
  EXPECT_FALSE(active("Luz")) << "off at the end of the first";
  at(3.55);
  EXPECT_EQ(state(), "Sinking") << "the second one goes on";
  at(4.05);
  EXPECT_EQ(state(), "Hidden");
}

// A livingTime of 0 means no limit, so all three clones remain; with 1.5 s they are gone by the
// check at 2 s.
TEST_F(TriggerScene, TheClonerKeepsItsClonesUnlessTheyHaveALifetime) {
  struct Case {
    float living;
    int after_two_seconds;
  } cases[] = {{0, 3}, {1.5f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.living);
    SetUp();
    load(R"({"id": 1, "name": "Chispa", "active": false, "rotation": 30},
          {"id": 2, "name": "Punto", "position": [3, 4], "rotation": 45},
          {"id": 3, "name": "Canon", "components": [{"type": "InstantiateTemplate",
            "templateObject": 1, "point": 2, "livingTime": )" +
         std::to_string(c.living) + "}]}");
    frames(1);
    // The method is called by its registered name, and a true result shows that the name was
    // found.
    for (int i = 0; i < 3; ++i)
      EXPECT_TRUE(call(get<InstantiateTemplate>("Canon"), Name("Instantiate")));
    frames(1);
    EXPECT_EQ(clones("Chispa"), 3);
    // Not read after the two seconds below, because in the case with a lifetime the object behind
    // the reference no longer exists by then.
    Object& clone = obj("Chispa(Clone)");
    EXPECT_EQ(clone.position(), (Vec2{3, 4}));
    // The template is turned by 30 degrees and the point by 45, so a rotation of 0 shows that
    // neither is passed on; the point gives its position alone.
    EXPECT_EQ(clone.rotation(), 0.f) << "unrotated";
    seconds(2);
    EXPECT_EQ(clones("Chispa"), c.after_two_seconds);
    TearDown();
  }
}

}  // namespace
}  // namespace gf::game::test
