// The companion cube and the portal: the pickup, the drop with its wall notice, riding platforms,
// the reset, the breaking that tells the portals, and the teleport with and without the cube.
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/shape.hpp"
#include "engine/render/sprite.hpp"
#include "mechanisms/CuboDeCompania.hpp"
#include "mechanisms/TeleportScript.hpp"
#include "mechanisms_fixture.hpp"
#include "player/FreezeInAni.hpp"
#include "support/message_stub.hpp"

namespace gf::game::test {
namespace {

// The real cube lying at x, told of the hero; the two notices, each hiding itself.
std::string cube(float x, std::string_view extra = "") {
  return R"({"id": 20, "prefab": "Cube", "position": [)" + std::to_string(x) +
         R"(, 0], "set": {"CuboDeCompania": {"Player": 903, "ImagenForText": 21,
            "TextNoSePuedeSoltarObjeto": 22)" +
         std::string(extra) + R"(}}},
          {"id": 21, "name": "ImagenAviso", "active": false,
           "components": [{"type": "HUDSoltarObjetoScript", "ObjetoHUD": 21}]},
          {"id": 22, "name": "TextoAviso", "active": false,
           "components": [{"type": "HUDSoltarObjetoScript", "ObjetoHUD": 22}]})";
}
// A wall of layer 6 whose left face is at x.
std::string wall(float x) {
  return R"({"id": 30, "name": "Muro", "tag": "Wall", "layer": 6, "position": [)" +
         std::to_string(x + 0.125f) +
         R"(, 0.375], "components": [{"type": "BoxShape", "size": [0.25, 0.75]}]})";
}
// A kinematic plank with its riding area, far up at first.
constexpr const char* kPlatform = R"({"id": 40, "name": "Plataforma", "position": [-2, 1.5],
    "components": [{"type": "Body", "body_type": "kinematic"}]},
   {"id": 41, "name": "Montura", "parent": 40, "tag": "Plataforma",
    "components": [{"type": "BoxShape", "size": [0.5, 0.1], "is_trigger": true}]})";

class CubeTest : public MechanismsTest {
 public:
  CubeTest() {
    gf::test::MessageStub::answer({msg::PlayerPortal, msg::PlayerPortalCubo,
                                   msg::CuboDestrudioParaFalseTieneCubo, msg::TargetAparece});
  }
  Object& cubo() { return obj("CuboDeCompania"); }
  CuboDeCompania& cube_script() { return *cubo().get<CuboDeCompania>(); }
  Body& cube_body() { return *cubo().get<Body>(); }
  bool carried() { return cube_script().ElJugadorTieneElObjeto; }
  // Holds interact for a few frames: the hero's interaction area reaches the cube.
  void pick_up() {
    interact(true);
    frames(4);
  }
  void drop() {
    tap(Key::Q);
    frames(1);
  }
};

TEST_F(CubeTest, ThePickupTakesTheCubeIntoTheHerosHandsAndASecondTouchLiftsItAgain) {
  load(hero(0) + ", " + cube(0.1875f));
  frames(30);
  const float rest = cubo().position().y - player().position().y;
  pick_up();
  EXPECT_TRUE(carried());
  EXPECT_EQ(cubo().parent(), &player());
  EXPECT_EQ(cube_body().body_type(), BodyType::Kinematic);
  EXPECT_FALSE(obj("CuboDeCompania/Box").active());
  EXPECT_FALSE(obj("CuboDeCompania/Senaletica").active());
  EXPECT_NEAR(cubo().position().y - player().position().y, rest + 0.03f, 0.003f);
  interact(false);
  frames(3);
  pick_up();
  EXPECT_NEAR(cubo().position().y - player().position().y, rest + 0.06f, 0.003f);
  // Carried along.
  interact(false);
  key_down(Key::Right);
  seconds(1);
  key_up(Key::Right);
  EXPECT_GT(cubo().position().x, 1.f);
  EXPECT_EQ(cubo().parent(), &player());
}

TEST_F(CubeTest, TheDropFreesTheCubeUnlessItIsInAWall) {
  struct Case {
    const char* what;
    float wall_at;                // left face of the wall; far away for none
    bool release_interact_first;  // the interaction area leaves before the press
    bool dropped;
  } cases[] = {
      {"in the open", 7.5f, false, true},
      {"near a wall, not touching it", 0.4f, false, true},
      {"in a wall", 0.225f, false, false},
      {"in a wall, the interaction area gone first", 0.225f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    load(hero(0) + ", " + cube(0.1875f) + ", " + wall(c.wall_at));
    frames(30);
    pick_up();
    ASSERT_TRUE(carried());
    if (c.wall_at < 0.3f) {
      // Pushed into the wall while carried: the kinematic cube goes through it.
      cubo().set_local_position(cubo().local_position() + Vec2(0.1f, 0));
      frames(3);
    }
    if (c.release_interact_first) {
      // The interaction area leaves the cube's area as interact is let go, and the drop comes
      // before the next physics step tells of the wall again (a frame without one, or the
      // on-screen button).
      obj("Player/Interactuar").set_active(false);
      cube_script().InteractuarSoltarTouch();
    } else {
      drop();
    }
    EXPECT_EQ(!carried(), c.dropped);
    EXPECT_EQ(cubo().parent() == nullptr, c.dropped);
    EXPECT_EQ(cube_body().body_type() == BodyType::Dynamic, c.dropped);
    EXPECT_EQ(obj("CuboDeCompania/Box").active(), c.dropped);
    EXPECT_EQ(obj("CuboDeCompania/Senaletica").active(), c.dropped);
    // The notice shows only for a refused drop, and hides itself 5 s later.
    EXPECT_EQ(active("ImagenAviso"), !c.dropped);
    EXPECT_EQ(active("TextoAviso"), !c.dropped);
    // A second refused drop 3 s later does not put the hiding off.
    seconds(3);
    if (!c.dropped) drop();
    EXPECT_EQ(carried(), !c.dropped);
    seconds(1.8);
    EXPECT_EQ(active("ImagenAviso") && active("TextoAviso"), !c.dropped);
    seconds(0.3);
    EXPECT_FALSE(active("ImagenAviso"));
    EXPECT_FALSE(active("TextoAviso"));
    interact(false);  // the keyboard outlives the case's scene
    frames(1);
    TearDown();
  }
}

TEST_F(CubeTest, AFreeCubeRidesAPlatformAndACarriedOneDoesNot) {
  struct Case {
    const char* what;
    bool carried;
  } cases[] = {{"lying free", false}, {"carried", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    load(hero(0) + ", " + cube(0.1875f) + ", " + kPlatform);
    frames(30);
    if (c.carried) pick_up();
    obj("Plataforma").set_position(cubo().position() + Vec2(0, 0.05f));
    frames(2);
    EXPECT_EQ(cubo().parent() == &obj("Montura"), !c.carried);
    EXPECT_EQ(cubo().parent() == &player(), c.carried);
    interact(false);
    frames(1);
    TearDown();
  }
}

TEST_F(CubeTest, ARidingCubeMovesWithThePlatformIsLetOffByADropAndHandedBackWhenItGoes) {
  load(hero(-1) + ", " + cube(0.1875f) + ", " + kPlatform);
  frames(30);
  obj("Plataforma").set_position(cubo().position() + Vec2(0, 0.05f));
  frames(2);
  ASSERT_TRUE(cubo().riding());
  const Vec2 before = cubo().position();
  obj("Plataforma").translate({0.25f, 0});
  frames(1);
  EXPECT_NEAR(cubo().position().x, before.x + 0.25f, 0.0125f);
  // A drop press lets go of the platform and shows the sign.
  obj("CuboDeCompania/Senaletica").set_active(false);
  drop();
  EXPECT_EQ(cubo().parent(), nullptr);
  EXPECT_FALSE(cubo().riding());
  EXPECT_TRUE(obj("CuboDeCompania/Senaletica").active());
  // On again, then the platform goes: the cube stays in the level, at the root.
  obj("Plataforma").set_position({-2, 1.5f});
  frames(2);
  obj("Plataforma").set_position(cubo().position() + Vec2(0, 0.05f));
  frames(2);
  ASSERT_TRUE(cubo().riding());
  world().remove(obj("Plataforma"));
  frames(2);
  ASSERT_TRUE(exists("CuboDeCompania"));
  EXPECT_EQ(cubo().parent(), nullptr);
  EXPECT_FALSE(cubo().riding());
}

TEST_F(CubeTest, AResetTakesTheCarriedCubeOutOfTheHandsAndLetsItGo) {
  load(hero(0) + ", " + cube(0.1875f) + R"(, {"id": 50, "name": "Reinicio", "position": [-2, 0.75],
        "components": [{"type": "BoxShape", "size": [0.25, 0.25], "is_trigger": true},
        {"type": "ResetPositionObject", "ObjectToReset": 20, "PosX": 1.5, "PosY": 0.5}]})");
  frames(30);
  pick_up();
  ASSERT_TRUE(carried());
  obj("Reinicio").set_position(cubo().position() + Vec2(0, 0.075f));
  frames(1);
  EXPECT_NEAR(cubo().position().x, 1.5, 1e-3);
  EXPECT_EQ(cubo().parent(), nullptr);
  EXPECT_FALSE(carried());
  EXPECT_EQ(cube_body().body_type(), BodyType::Dynamic);
  EXPECT_TRUE(obj("CuboDeCompania/Box").active());
  seconds(1);
  EXPECT_LT(cubo().position().y, 0.25f) << "it falls to the floor";
}

TEST_F(CubeTest, ABrokenCubeTellsItsPortalsAndTheKeySlotFallsBackToKeyNone) {
  load(hero(-0.75f) + ", " +
       cube(0.75f, R"(, "TienePortalPurple": true, "PortalPurple": 60, "PortalPurple2": 61,
                   "TienePortalPurple3": true)") +
       R"(, {"id": 60, "name": "Portal1", "components": [{"type": "MessageStub"}]},
         {"id": 61, "name": "Portal2", "components": [{"type": "MessageStub"}]})");
  FreezeInAni& freeze = *player().get<FreezeInAni>();
  freeze.Key = &cubo();
  frames(20);
  send(&cubo(), msg::DestruirCubo);
  EXPECT_EQ(clones("SonidoCuboDestruido"), 1);
  EXPECT_EQ(obj("CuboDeCompania/Box").layer(), 11);
  frames(1);
  EXPECT_EQ(cubo().get<Animator>()->state_name(), Name("Roto"));
  EXPECT_EQ(received("Portal1").names(),
            std::vector<std::string>{"CuboDestrudioParaFalseTieneCubo"});
  EXPECT_TRUE(received("Portal2").calls.empty()) << "its flag is off";
  seconds(1.9);
  EXPECT_TRUE(exists("CuboDeCompania"));
  seconds(0.2);
  EXPECT_FALSE(exists("CuboDeCompania"));
  frames(1);
  EXPECT_EQ(freeze.Key.get(), &obj("KeyNone"));
}

TEST_F(CubeTest, TheCubeHintGoesWhenTheCubePasses) {
  load(hero(-0.75f) + ", " + cube(-1.5f) + R"(, {"id": 70, "name": "Guia", "position": [0.75, 0],
        "components": [{"type": "BoxShape", "size": [0.25, 0.5], "offset": [0, 0.25], "is_trigger": true},
                       {"type": "GuiaCuboDesaparece", "GuiaCuboAnimado": 71}]},
       {"id": 71, "name": "FlechaAnimada"})");
  frames(5);
  player().set_position({0.75f, 0.01f});
  frames(3);
  EXPECT_TRUE(exists("FlechaAnimada")) << "the hero is not the cube";
  cubo().set_position({0.75f, 0.075f});
  frames(2);
  EXPECT_FALSE(exists("FlechaAnimada"));
  EXPECT_FALSE(obj("Guia").get<BoxShape>()->enabled());
}

// The portal at x = 0.75 sends the hero to the arrival point at x = 3.
class PortalTest : public CubeTest {
 public:
  void load_portal(bool with_cube, float cube_at = 0.1875f) {
    load(hero(0) + ", " + cube(cube_at, R"(, "TienePortalPurple": true, "PortalPurple": 80)") +
         R"(, {"id": 80, "prefab": "Portal", "position": [0.75, 0],
              "set": {"TeleportScript": {"Target": 81, "Player": 903, "Cubo": 20,
                      "TieneCubo": )" +
         (with_cube ? "true" : "false") + R"(}}},
            {"id": 81, "prefab": "ArrivalPoint", "position": [3, 0.01]})");
    // The level's key slot holds the cube.
    player().get<FreezeInAni>()->Key = &cubo();
    frames(30);
  }
  // Walks into the portal; the time of the entry.
  double enter() {
    key_down(Key::Right);
    run_until([&] { return count("PlayerPortal") + count("PlayerPortalCubo") > 0; }, 5,
              "the hero enters the portal");
    key_up(Key::Right);
    return world().time();
  }
  void until(double t0, double s) {
    while (world().time() - t0 < s - 1e-9)
      frames(1);
  }
};

TEST_F(PortalTest, TheHeroAloneIsSentToTheArrivalPointOnceAndThePortalFormsAgain) {
  load_portal(false, -0.5f);
  const double t0 = enter();
  EXPECT_EQ(count("PlayerPortal"), 1);
  EXPECT_EQ(count("PlayerPortalCubo"), 0);
  Animator& portal = *obj("PortalPurpura").get<Animator>();
  frames(1);
  EXPECT_EQ(portal.state_name(), Name("Cerrandose"));
  until(t0, 1.45);
  EXPECT_LT(player().position().x, 1.25f);
  EXPECT_EQ(count("TargetAparece"), 0);
  until(t0, 1.55);
  EXPECT_NEAR(player().position().x, 3, 1e-3);
  EXPECT_EQ(count("TargetAparece"), 1);
  // The arrival point rises with its light.
  frames(1);
  EXPECT_EQ(obj("PuntoDeLlegada").get<Animator>()->state_name(), Name("Shown"));
  EXPECT_TRUE(obj("PuntoDeLlegada/LuzLlegada").active());
  EXPECT_LT(cubo().position().x, -0.25f) << "the cube lying free stays";
  until(t0, 2.05);
  frames(1);
  EXPECT_EQ(portal.state_name(), Name("Formandose"));
  seconds(2);
  EXPECT_EQ(count("PlayerPortal"), 1) << "the hero does not come back";
}

TEST_F(PortalTest, ACarriedCubeArrivesWithTheHeroAndIsDroppedThere) {
  load_portal(true);
  pick_up();
  interact(false);
  frames(2);
  ASSERT_TRUE(carried());
  const double t0 = enter();
  EXPECT_EQ(count("PlayerPortalCubo"), 1);
  EXPECT_EQ(count("PlayerPortal"), 0);
  frames(1);
  EXPECT_FALSE(cubo().get<Sprite>()->visible);
  until(t0, 1.55);
  EXPECT_NEAR(cubo().position().x, 3, 1e-3);
  EXPECT_EQ(cubo().parent(), nullptr);
  until(t0, 2.25);
  EXPECT_TRUE(carried());
  EXPECT_FALSE(cubo().get<Sprite>()->visible);
  until(t0, 2.4);
  EXPECT_FALSE(carried());
  EXPECT_TRUE(cubo().get<Sprite>()->visible);
  EXPECT_EQ(cube_body().body_type(), BodyType::Dynamic);
  EXPECT_FALSE(obj("CuboDeCompania/Senaletica").active());
  until(t0, 3.45);
  EXPECT_TRUE(obj("CuboDeCompania/Senaletica").active());
  EXPECT_NEAR(cubo().position().x, 3, 0.05f);
}

TEST_F(PortalTest, AfterTheCubeBrokeThePortalUsesTheCubelessTeleport) {
  load_portal(true);
  send(&cubo(), msg::DestruirCubo);
  EXPECT_FALSE(obj("PortalPurpura").get<TeleportScript>()->TieneCubo);
  seconds(2.2);
  enter();
  EXPECT_EQ(count("PlayerPortal"), 1);
  EXPECT_EQ(count("PlayerPortalCubo"), 0);
}

}  // namespace
}  // namespace gf::game::test
