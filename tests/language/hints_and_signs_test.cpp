// Tutorial hints (seven seconds from the first touch, then gone), signs (opened by the player's
// interaction, with or without stopping the game) and the lifetime timer of short-lived objects.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_event.hpp"
#include "flow/Messages.hpp"
#include "flow/Statics.hpp"
#include "support/message_stub.hpp"
#include "support/scene_fixture.hpp"

namespace gf::game::test {
namespace {

class HintsAndSignsTest : public gf::test::SceneFixture {
 public:
  HintsAndSignsTest() : SceneFixture({.frame_seconds = World::kFixedStep}) {}
  void SetUp() override {
    restart();
    reset_statics();
    log().clear();
    gf::test::MessageStub::answer({msg::InteractuarTouchUp});
  }
  void move(std::string_view name, Vec2 to) { obj(name).set_position(to); }
  void until(double from, double s) {
    while (world().time() < from + s - 1e-9)
      frames(1);
  }
};

// The player (tag "Player") with its interaction area on a child, and an enemy.
const char* const kWalkers = R"({"id": 5, "name": "Jugador", "tag": "Player",
      "position": [-6, 0], "components": [{"type": "Body", "body_type": "kinematic"},
      {"type": "BoxShape", "size": [0.5, 1]}, {"type": "MessageStub"}]},
    {"id": 6, "name": "AreaInteractuar", "tag": "Interactuar", "parent": 5, "position": [0, 3],
     "components": [{"type": "BoxShape", "size": [0.4, 0.4]}]},
    {"id": 7, "name": "Enemigo", "tag": "Enemy", "position": [-6, 10], "components": [
      {"type": "Body", "body_type": "kinematic"}, {"type": "BoxShape", "size": [0.5, 0.5]}]})";

std::string hint_scene(const std::string& type, bool anim) {
  return std::string(kWalkers) + R"(,
    {"id": 10, "name": "Ayuda", "components": [
      {"type": "BoxShape", "size": [1, 2], "is_trigger": true},
      {"type": ")" +
         type + R"(", "Imagen": 11, "Texto": 12)" + (anim ? R"(, "Anim": 13)" : "") + R"(}]},
    {"id": 11, "name": "Imagen", "active": false},
    {"id": 12, "name": "Texto", "active": false},
    {"id": 13, "name": "Anim", "active": false})";
}

TEST_F(HintsAndSignsTest, AHintShowsForSevenSecondsFromTheFirstTouchAndNeverAgain) {
  struct Case {
    const char* type;
    bool anim;
    const char* line;
    double stay;  // seconds the player stands inside
  } cases[] = {
      {"ComoUsarEscudo", true, "Aparece Texto de ayuda como usar el escudo", 10},
      {"ComoDevolverEspada", true, "Aparece Texto de ayuda como usar el escudo", 1},
      {"ComoUsarPlataforma", false, "Aparece Texto de ayuda como usar el plataforma", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SetUp();
    load(hint_scene(c.type, c.anim));
    frames(1);
    move("Enemigo", {0, 0});  // an enemy shows nothing
    frames(5);
    EXPECT_FALSE(active("Texto"));
    move("Enemigo", {-6, 10});

    move("Jugador", {0, 0});
    frames(1);
    const double t0 = world().time() - World::kFixedStep;  // the report of the frame's step
    EXPECT_TRUE(active("Texto"));
    EXPECT_TRUE(active("Imagen"));
    EXPECT_EQ(active("Anim"), c.anim);
    if (c.stay < 6.96) {
      until(t0, c.stay);
      move("Jugador", {-6, 0});
    }
    until(t0, 6.96);
    EXPECT_TRUE(active("Texto"));
    EXPECT_GE(log_count(c.line), 2);  // once per report while the player stands inside
    until(t0, 7.04);
    EXPECT_FALSE(active("Texto"));
    EXPECT_FALSE(active("Imagen"));
    EXPECT_FALSE(active("Anim"));
    EXPECT_FALSE(exists("Ayuda"));
    until(t0, c.stay);  // standing on where it was
    EXPECT_FALSE(active("Texto"));
    move("Jugador", {-6, 0});
    frames(1);
    // Back into the place: nothing shows again.
    move("Jugador", {0, 0});
    frames(3);
    EXPECT_FALSE(active("Texto"));
    TearDown();
  }
}

std::string sign_scene(bool pausa, bool movil) {
  auto b = [](bool v) { return v ? "true" : "false"; };
  return std::string(kWalkers) + R"(,
    {"id": 20, "name": "Letrero", "components": [
      {"type": "BoxShape", "size": [1, 2], "is_trigger": true},
      {"type": "LetreroScript", "LetreroUI": 21, "TextoAMostrar": 22, "BotonPausa": 23,
       "EsVerionMovil": )" +
         b(movil) + R"(, "ControlesTouch": 24, "Player": 5, "ElJuegoSePausa": )" + b(pausa) +
         R"(}]},
    {"id": 21, "name": "LetreroUI", "active": false, "components": [{"type": "UiRect"},
      {"type": "UiPanel"}]},
    {"id": 22, "name": "TextoLetrero", "parent": 21, "active": false},
    {"id": 25, "name": "Cerrar", "parent": 21, "components": [{"type": "UiRect"},
      {"type": "UiButton", "target": 20, "component": "LetreroScript",
       "operation": "ActivarControlesTouch"},
      {"type": "UiCall", "target": 21, "operation": "set_active", "bool_arg": false},
      {"type": "UiCall", "target": 23, "operation": "set_active", "bool_arg": true}]},
    {"id": 23, "name": "BotonPausa"},
    {"id": 24, "name": "ControlesTouch"})";
}

TEST_F(HintsAndSignsTest, TheInteractionOpensASignThatStopsTheGameOrLetsItRun) {
  struct Case {
    bool pausa, movil;
  } cases[] = {{true, false}, {false, false}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pausa ? "pausing" : "running") + (c.movil ? ", touch" : ""));
    SetUp();
    load(sign_scene(c.pausa, c.movil));
    frames(1);
    move("Jugador", {0, 0});  // the body inside, the interaction area above: nothing
    frames(3);
    EXPECT_FALSE(active("LetreroUI"));
    move("Jugador", {0, -3});  // the interaction area inside
    frames(1);
    EXPECT_TRUE(active("LetreroUI"));
    EXPECT_TRUE(active("TextoLetrero"));
    EXPECT_FALSE(active("BotonPausa"));
    EXPECT_EQ(world().time_scale(), c.pausa ? 0.0 : 1.0);
    EXPECT_EQ(count("InteractuarTouchUp"), c.movil ? 1 : 0);
    EXPECT_EQ(active("ControlesTouch"), !c.movil);
    // While it stays open: a stopped game hears no more reports, a running one goes on.
    frames(5);
    const int lines = log_count("Se muestra el texto del letrero");
    EXPECT_EQ(lines == 1, c.pausa) << lines;

    // The close control works with the clock stopped and undoes the opening (a running game
    // would open it again at once while the player stays).
    if (!c.pausa) move("Jugador", {-6, 0});
    press("Cerrar");
    EXPECT_FALSE(active("LetreroUI"));
    EXPECT_TRUE(active("BotonPausa"));
    EXPECT_TRUE(active("ControlesTouch"));
    TearDown();
  }
}

TEST_F(HintsAndSignsTest, WithTheGameStoppedTheSignsCloseControlTakesKeysAndPad) {
  // A navigation input shows the focus on the one control, the submit input presses it.
  struct Case {
    const char* what;
    InputEvent navigate_down, navigate_up, submit_down, submit_up;
  } cases[] = {
      {"keyboard", InputEvent::key_down(Key::Down), InputEvent::key_up(Key::Down),
       InputEvent::key_down(Key::Return), InputEvent::key_up(Key::Return)},
      {"pad", InputEvent::pad_down(PadButton::DpadDown), InputEvent::pad_up(PadButton::DpadDown),
       InputEvent::pad_down(PadButton::A), InputEvent::pad_up(PadButton::A)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    load(sign_scene(true, false));
    frames(1);
    move("Jugador", {0, -3});
    frames(1);
    ASSERT_EQ(world().time_scale(), 0.0);
    ASSERT_TRUE(active("LetreroUI"));
    for (const InputEvent& e : {c.navigate_down, c.navigate_up, c.submit_down, c.submit_up}) {
      rt().queue(e);
      frames(1);
    }
    EXPECT_FALSE(active("LetreroUI"));
    EXPECT_TRUE(active("BotonPausa"));
    TearDown();
  }
}

// The hero's interaction area is still out when time runs again (its pose could not end while
// the game stood still): the sign must stay closed until the next interaction.
TEST_F(HintsAndSignsTest, AClosedSignOpensAgainOnlyForTheNextInteraction) {
  for (const bool pausa : {true, false}) {
    SCOPED_TRACE(pausa ? "pausing" : "running");
    SetUp();
    load(sign_scene(pausa, false));
    frames(1);
    move("Jugador", {0, -3});
    frames(2);
    ASSERT_TRUE(active("LetreroUI"));
    const int opened = log_count("Se muestra el texto del letrero");
    press("Cerrar");
    world().set_time_scale(1);  // the level's close control also resumes the game
    frames(10);
    EXPECT_FALSE(active("LetreroUI"));
    EXPECT_EQ(world().time_scale(), 1.0);
    EXPECT_EQ(log_count("Se muestra el texto del letrero"), opened);
    // The area goes (the pose ends) and comes back: a new interaction opens the sign.
    obj("AreaInteractuar").set_active(false);
    frames(3);
    obj("AreaInteractuar").set_active(true);
    frames(2);
    EXPECT_TRUE(active("LetreroUI"));
    EXPECT_EQ(world().time_scale(), pausa ? 0.0 : 1.0);
    TearDown();
  }
}

TEST_F(HintsAndSignsTest, ALifetimeTimerRemovesOrHidesItsObject) {
  load(R"({"id": 1, "name": "Sonido", "components": [
      {"type": "TiempoDeSonidoEspada", "TiempoDeVida": 0.5}]},
    {"id": 2, "name": "Destello", "components": [
      {"type": "TiempoDeSonidoEspada", "TiempoDeVida": 0.5, "SoloDesactivar": true}]})");
  const double t0 = world().time();
  until(t0, 0.46);
  EXPECT_TRUE(active("Sonido"));
  EXPECT_TRUE(active("Destello"));
  until(t0, 0.54);
  EXPECT_FALSE(exists("Sonido"));
  EXPECT_TRUE(exists("Destello"));
  EXPECT_FALSE(active("Destello"));
  // Shown again it stays: the timer ran once. DesactivarTiempo starts it again.
  obj("Destello").set_active(true);
  frames(50);
  EXPECT_TRUE(active("Destello"));
  gf::send(&obj("Destello"), Name::intern("DesactivarTiempo"));
  const double t1 = world().time();
  until(t1, 0.46);
  EXPECT_TRUE(active("Destello"));
  until(t1, 0.54);
  EXPECT_FALSE(active("Destello"));
}

}  // namespace
}  // namespace gf::game::test
