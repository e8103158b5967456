// The keys arena played from its recorded run: the key taken and swung into its door, the cube
// carried through the portal and onto the plate that opens the lift door, and the gem at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "mechanisms/CuboDeCompania.hpp"
#include "player/FreezeInAni.hpp"
#include "playthrough_fixture.hpp"
#include "support/run_binary.hpp"
#include "support/story.hpp"

namespace gf::game::test {
namespace {

constexpr const char* kArena = "ArenaLlaves";

TEST(PlaythroughArenaLlaves, TheRecordedRunOpensTheKeyDoorAndEndsAtTheLevelCompletePanel) {
  SaveFolder save;
  const gf::test::Outcome r =
      gf::test::run_gemfall(std::string("run --headless --scene ") + kArena + " --replay " +
                            replay_path("arena-llaves") + " --save-dir " + save.path());
  ASSERT_EQ(r.status, 0) << r.out;
  // The whole story: the camera showing where the key lies, the key's sound and its pickup (one
  // physics step), the key in the door, the door breaking.
  const std::vector<std::string> expected = {
      "Iniciar Cinematica donde esta la llave", "Sonido Tomar LLave", "El jugador tomo la llave",
      "La LLave se introdujo en la puerta", "animacion destruir puerta"};
  EXPECT_EQ(gf::test::story_of(r.out), expected) << r.out;
}

class ArenaLlavesScene : public PlaythroughTest {};

TEST_F(ArenaLlavesScene, TheHeroAndTheCubeGoThroughThePortalAndThePlateOpensTheLiftDoor) {
  start(kArena);
  std::string error;
  ASSERT_TRUE(rt().start_replay(replay_path("arena-llaves"), &error)) << error;
  bool key_swung = false, cube_through = false, carried_through = false, key_shown = false;
  float door_top = 0;
  while (!rt().replay_finished()) {
    frames(1);
    const Object& hero = obj("Player");
    ASSERT_TRUE(hero.active()) << "frame " << world().frame_count();
    if (const Object* key = world().find("Llave"); key && key->position().x > 1.5f)
      key_swung = true;
    if (const Object* cube = world().find("CuboDeCompania"); cube && cube->position().x > 4.5f) {
      cube_through = true;
      if (cube->parent() == &hero) carried_through = true;
    }
    door_top = std::max(door_top, obj("PuertaLevadiza/Panel").position().y);
    if (obj("CameraRig").get<CameraRig>()->live == 2) key_shown = true;
  }
  EXPECT_TRUE(key_shown) << "the camera showed where the key lies";
  EXPECT_FALSE(exists("DondeEstaLaLlave")) << "the key's cinematic plays once";
  EXPECT_TRUE(key_swung) << "the key swung along behind the hero to the door";
  EXPECT_FALSE(exists("Llave")) << "burst in the door";
  EXPECT_FALSE(exists("Pieza1")) << "the door's pieces went";
  EXPECT_TRUE(cube_through);
  EXPECT_TRUE(carried_through) << "taken again on the far side and carried to the plate";
  EXPECT_FALSE(exists("CuboDeCompania")) << "broken on the plate";
  EXPECT_FALSE(exists("FlechaGuia")) << "the hint went as the cube passed";
  EXPECT_NEAR(door_top, 0.75f, 0.01f);
  EXPECT_NEAR(obj("LuzPurpura").local_position().y, 0.75f, 0.01f) << "the purple light rose";
  EXPECT_GT(obj("Player").position().x, 7.f);
  EXPECT_TRUE(shown("NivelCompleto"));
  EXPECT_FALSE(shown("CanvasGameOver"));
  // The key slot fell back to the level's stand-in once the cube was gone.
  EXPECT_EQ(obj("Player").get<FreezeInAni>()->Key.get(), &obj("KeyNone"));
}

TEST_F(ArenaLlavesScene, TheOnScreenDropButtonDropsTheCarriedCube) {
  start(kArena);
  frames(5);
  Object& cube = obj("CuboDeCompania");
  obj("Player").set_position(cube.position() - Vec2(0.175f, 0));
  frames(20);
  key_down(Key::E);
  frames(4);
  key_up(Key::E);
  frames(2);
  CuboDeCompania& script = *cube.get<CuboDeCompania>();
  ASSERT_TRUE(script.ElJugadorTieneElObjeto);
  ASSERT_TRUE(rt().ui().press_touch(world(), "BotonSoltar"));
  frames(1);
  rt().ui().release_touch(world(), "BotonSoltar");
  EXPECT_FALSE(script.ElJugadorTieneElObjeto);
  EXPECT_EQ(cube.parent(), nullptr);
  EXPECT_FALSE(rt().input().held("InteractuarSoltar")) << "no second, keyboard copy of the drop";
}

}  // namespace
}  // namespace gf::game::test
