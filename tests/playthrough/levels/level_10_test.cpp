// Level 10, the wizard's tower: a corridor where eight shots fall in turn once the hero steps in,
// two wizards that take off as the hero passes under them (the second shown by a trigger further
// on), the wizard's wall struck down with the sword while the camera shows it, and the cube
// carried over the last pit onto the plate that lifts the door before the gem.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "mechanisms/CuboDeCompania.hpp"
#include "playthrough/level_replay.hpp"
#include "playthrough/pilot.hpp"

namespace gf::game::test {
namespace {

constexpr float kTile = 0.25f;
constexpr const char* kWizardFlies = "Wizard salio a volar por cercania con el jugador";

TEST(Level10Replay, TheShotsFallTheWizardsFlyTheWallFallsAndThePlateOpensTheDoor) {
  SaveFolder save;
  const LevelRun run = run_level_replay(save, 10);
  ASSERT_EQ(run.outcome.status, 0) << run.outcome.out;
  // The eight shots in turn, the lighthouse and the first difficulty area, both wizards, the
  // wall's eight stones, the second lighthouse and area, the gem.
  const std::string stone = "Efecto FadeOut de las piedras";
  EXPECT_TRUE(
      in_order(run.story, {"Comienzan a caer las bla",
                           "Cae bala 0",
                           "Cae bala 1",
                           "Cae bala 2",
                           "Cae bala 3",
                           "Cae bala 4",
                           "Cae bala 5",
                           "Cae bala 6",
                           "Cae bala 7",
                           "Enciendo Luz",
                           "Las monedas actulaes de DD son7",
                           "Las Corazones actulaes de DD son6",
                           kWizardFlies,
                           "Se Activo el Wizard 3",
                           kWizardFlies,
                           stone,
                           stone,
                           stone,
                           stone,
                           stone,
                           stone,
                           stone,
                           stone,
                           "Enciendo Luz",
                           "Las monedas actulaes de DD son13",
                           "Interstitial ad not ready at the moment! Please try again later!"}))
      << run.outcome.out;
  EXPECT_EQ(std::count_if(run.story.begin(), run.story.end(),
                          [](const std::string& l) { return l.starts_with("Jugador herido"); }),
            0)
      << "the hero waited out the shots";
  ASSERT_TRUE(run.saved);
  EXPECT_EQ(run.saved->nivelesDesbloqueados, 10);
  EXPECT_EQ(run.saved->Coins, 17) << "all but the coin over the last pit";
}

class Level10Scene : public PlaythroughTest {};

TEST_F(Level10Scene, TheRunBringsTheWallDownOnCameraAndBothWizardsAreGoneByTheDoor) {
  save_.write(9, 0);
  start("Menu");
  std::string error;
  ASSERT_TRUE(rt().start_replay(replay_path("level10"), &error)) << error;
  bool wall_shown = false, wall_gone = false, wizards_gone = false, door_rose = false;
  bool cube_broken = false;
  float furthest_before_wall = 0;
  while (!rt().replay_finished()) {
    frames(1);
    if (world().scene_name() != "Nivel10") continue;
    const Object& hero = obj("Player");
    ASSERT_TRUE(hero.active()) << "frame " << world().frame_count();
    if (obj("CamaraDeLaTorre").get<CameraRig>()->live == 1) wall_shown = true;
    const bool stones = exists("Piedra1") || exists("Piedra8");
    if (stones) furthest_before_wall = std::max(furthest_before_wall, hero.position().x);
    if (!stones) wall_gone = true;
    if (hero.position().x > 105 * kTile && !exists("Mago") && !exists("Mago3")) wizards_gone = true;
    if (obj("PuertaLevadiza/Panel").position().y > 0.75f + 0.5f) door_rose = true;
    if (!exists("CuboDeCompania")) cube_broken = true;
  }
  EXPECT_TRUE(wall_shown) << "the camera cut to the wall as it fell";
  EXPECT_TRUE(wall_gone);
  EXPECT_LT(furthest_before_wall, 76 * kTile) << "the stones held the hero back while they stood";
  EXPECT_TRUE(wizards_gone) << "each flew its path and vanished";
  EXPECT_TRUE(cube_broken);
  EXPECT_TRUE(door_rose);
  EXPECT_EQ(world().scene_name(), "Menu");
}

// Until struck, the stones under the lintel close the way; the sword brings them all down.
TEST_F(Level10Scene, TheWallStandsUntilTheSwordStrikesIt) {
  start("Nivel10");
  frames(5);
  Object& hero = obj("Player");
  hero.set_position({73 * kTile, 0.76f});
  key_down(Key::Right);
  seconds(1.5);
  key_up(Key::Right);
  EXPECT_LT(hero.position().x, 76 * kTile);
  for (int i = 1; i <= 8; ++i)
    EXPECT_TRUE(exists("Piedra" + std::to_string(i))) << i;
  tap(Key::J);
  seconds(5);
  for (int i = 1; i <= 8; ++i)
    EXPECT_FALSE(exists("Piedra" + std::to_string(i))) << i;
  key_down(Key::Right);
  seconds(1.5);
  key_up(Key::Right);
  EXPECT_GT(hero.position().x, 78 * kTile);
}

// The cube that falls into the last pit comes back to its near edge: the plate can always be
// reached.
TEST_F(Level10Scene, ACubeDroppedIntoTheLastPitComesBack) {
  start("Nivel10");
  frames(5);
  Object& cube = obj("CuboDeCompania");
  cube.set_position({97 * kTile, 1.5f});
  ASSERT_TRUE(run_until([&] { return cube.position().x < 96 * kTile; }, 2, "back"));
  EXPECT_NEAR(cube.position().x, 94.5f * kTile, 0.01f);
  frames(60);
  EXPECT_TRUE(cube.active());
  EXPECT_GT(cube.position().y, 0.7f) << "resting on the ground";
}

class Level10Writer : public Pilot {
 protected:
  float cube_x() { return obj("CuboDeCompania").position().x / kTileSize; }
  bool carrying() { return obj("CuboDeCompania").get<CuboDeCompania>()->ElJugadorTieneElObjeto; }
  bool said(const char* line) { return gf::test::SceneFixture::logged(line); }
};

TEST_F(Level10Writer, DISABLED_Level10) {
  save_.write(9, 0);
  from_the_menu(10);
  // Into the corridor's trigger and back out of the rain; on once the eighth shot is down.
  walk_to(23.f);
  walk_to(20.5f);
  ASSERT_TRUE(until([&] { return said("Cae bala 7"); }, 600));
  frames(90);
  key(Key::Right, true);
  // The lighthouse, the pit, under the first wizard, over the spikes, the second wizard's
  // trigger, the spikes, under the second wizard, and up to the wall.
  jump_at(44.f);
  jump_at(54.3f);
  jump_at(62.3f);
  ASSERT_TRUE(until([&] { return hero_x() > 74.8f; }, 600));
  key(Key::Right, false);
  frames(30);
  tap(Key::J);
  ASSERT_TRUE(until([&] { return !exists("Piedra1") && !exists("Piedra8"); }, 400));
  frames(60);
  // The second lighthouse and the cube.
  walk_to(83.6f);
  key(Key::E, true);
  frames(4);
  key(Key::E, false);
  frames(12);
  ASSERT_TRUE(carrying()) << hero_x() << " " << cube_x();
  // Over the last pit and the spikes with the cube, and it falls onto the plate.
  key(Key::Right, true);
  jump_at(95.f);
  jump_at(99.3f);
  ASSERT_TRUE(until([&] { return hero_x() > 102.f && grounded(); }, 120));
  key(Key::Right, false);
  frames(10);
  walk_to(103.6f);
  tap(Key::Q);
  ASSERT_TRUE(until([&] { return !exists("CuboDeCompania"); }, 300));
  frames(60);
  key(Key::Right, true);
  ASSERT_TRUE(until([&] { return shown("NivelCompleto"); }, 900));
  key(Key::Right, false);
  finish();
  save("level10");
}

}  // namespace
}  // namespace gf::game::test
