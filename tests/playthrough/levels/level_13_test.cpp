// Level 13, the ruins gauntlet: its recorded playthrough from the menu (the cube carried through
// four portals, past vases, bats, two crushers and the enemy pool, onto the plate that lifts the
// door to the gem) and a second one that dies in the level and revives for 35 coins; and the
// pilot that writes both. Distances are in tiles from the level's left edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mechanisms/CuboDeCompania.hpp"
#include "playthrough/level_replay.hpp"
#include "playthrough/pilot.hpp"

namespace gf::game::test {
namespace {

constexpr int kLevel = 13;
constexpr int kDeathSaveCoins = 40;

// What proves each part of the level happened, in the order the run meets it.
const std::vector<std::string> kStory = {
    "Jarron Destruido",
    "Enciendo Luz",
    "Bat salio a volar por cercania con el jugador",
    "Jarron Destruido",
    "Enciendo Luz",
    "Crusher Arrasa",
    "El Crusher se Detubo",
    "Jarron Destruido",
    "Enemigo Murio",
    "Enciendo Luz",
    "Bat salio a volar por cercania con el jugador",
    "Crusher Arrasa",
    "El Crusher se Detubo",
    "Interstitial ad not ready at the moment! Please try again later!",
};

int coins_taken(const std::vector<std::string>& story) {
  int n = 0;
  for (const std::string& line : story)
    if (line.starts_with("Se Recogio") && line.ends_with("Monedas"))
      n += std::stoi(line.substr(10, line.size() - 17));
  return n;
}

bool said(const std::vector<std::string>& story, const std::string& line) {
  return std::find(story.begin(), story.end(), line) != story.end();
}

TEST(Level13Replay, CarriesTheCubeThroughFourPortalsOntoThePlateAndFinishesTheRuinsGauntlet) {
  SaveFolder save;
  const LevelRun run = run_level_replay(save, kLevel);
  ASSERT_EQ(run.outcome.status, 0) << run.outcome.out;
  EXPECT_TRUE(in_order(run.story, kStory)) << run.outcome.out;
  EXPECT_FALSE(said(run.story, "murio el playa")) << run.outcome.out;
  ASSERT_TRUE(run.saved);
  EXPECT_EQ(run.saved->nivelesDesbloqueados, kLevel);
  EXPECT_EQ(run.saved->Coins, coins_taken(run.story));
  EXPECT_GE(run.saved->Coins, 15) << "most of the level's coins were taken";
}

TEST(Level13Replay, TheDeathInThePitIsRevivedForThirtyFiveCoinsAndTheLevelStillEnds) {
  SaveFolder save;
  const LevelRun run = run_level_replay(save, kLevel, kDeathSaveCoins, "ruins-death");
  ASSERT_EQ(run.outcome.status, 0) << run.outcome.out;
  // Revived on the first lighthouse, which lights again under the hero, before the crushers.
  EXPECT_TRUE(
      in_order(run.story, {"Jarron Destruido", "Enciendo Luz", "Jarron Destruido", "Enciendo Luz",
                           "Enciendo Luz", "Crusher Arrasa", "Enemigo Murio", "Crusher Arrasa",
                           "Interstitial ad not ready at the moment! Please try again later!"}))
      << run.outcome.out;
  EXPECT_FALSE(said(run.story, "Ya no hay money"));
  ASSERT_TRUE(run.saved);
  EXPECT_EQ(run.saved->nivelesDesbloqueados, kLevel);
  EXPECT_EQ(run.saved->Coins, kDeathSaveCoins - 35 + coins_taken(run.story));
}

// The cube's way through the level, watched in-process: carried through every portal, broken on
// the plate, the lift door up, the gem's panel at the end.
class Level13Scene : public PlaythroughTest {};

TEST_F(Level13Scene, TheCubeGoesThroughEveryPortalBreaksOnThePlateAndTheDoorRises) {
  save_.write(kLevel - 1, 0);
  start("Menu");
  std::string error;
  ASSERT_TRUE(rt().start_replay(replay_path("level13"), &error)) << error;
  const std::vector<float> walls = {10.75f, 15.25f, 24.f, 30.5f};  // past each portal's wall
  std::size_t passed = 0;
  float door_top = 0;
  bool game_over = false;
  while (!rt().replay_finished()) {
    frames(1);
    if (scene() != "Nivel13") continue;
    if (const Object* cube = world().find("CuboDeCompania")) {
      if (passed < walls.size() && cube->position().x > walls[passed]) ++passed;
    }
    door_top = std::max(door_top, obj("PuertaLevadiza/Panel").local_position().y);
    if (shown("CanvasGameOver")) game_over = true;
    if (shown("NivelCompleto")) break;
  }
  EXPECT_EQ(passed, walls.size()) << "the cube came out beyond every portal's wall";
  EXPECT_FALSE(exists("CuboDeCompania")) << "broken on the plate";
  EXPECT_NEAR(door_top, 0.75f, 0.01f) << "the lift door rose";
  EXPECT_TRUE(shown("NivelCompleto"));
  EXPECT_FALSE(game_over) << "the hero never fell";
  EXPECT_TRUE(obj("Player").active());
}

// A cube left behind a wall can be fetched: beside every arrival point a portal leads back to
// just before the wall's own portal.
TEST_F(Level13Scene, EveryReturnPortalLeadsBackBeforeItsWall) {
  save_.write(kLevel - 1, 0);
  start("Nivel13");
  frames(5);
  const struct {
    const char* back;
    float to;  // tiles
  } cases[] = {{"VueltaPurpura1", 38.f},
               {"VueltaPurpura2", 56.f},
               {"VueltaPurpura3", 91.f},
               {"VueltaPurpura4", 117.f}};
  for (const auto& c : cases) {
    Object& hero = obj("Player");
    hero.set_position(obj(c.back).position() + Vec2(0.1f, 0.02f));
    key_down(Key::Left);
    frames(15);
    key_up(Key::Left);
    frames(240);
    EXPECT_NEAR(hero.position().x / kTileSize, c.to, 0.3f) << c.back;
    EXPECT_TRUE(hero.active()) << c.back;
  }
}

class Level13Writer : public Pilot {
 protected:
  bool carried() { return obj("CuboDeCompania").get<CuboDeCompania>()->ElJugadorTieneElObjeto; }
  void strike() { tap(Key::J); }
  void take() {
    key(Key::E, true);
    frames(15);
    key(Key::E, false);
    frames(2);
  }
  // Walks into the portal at `portal` with the cube, waits out the teleport and takes the cube
  // again where it landed, beside the hero.
  void through_portal(float portal, float arrival) {
    ASSERT_TRUE(carried()) << portal;
    key(Key::Right, true);
    ASSERT_TRUE(until([&] { return hero_x() >= arrival - 0.5f; }, 600)) << portal;
    key(Key::Right, false);
    ASSERT_TRUE(until([&] { return !carried(); }, 300)) << portal;
    // Out from under the cube (or off it), then back to it, facing it.
    frames(60);
    ASSERT_NO_FATAL_FAILURE(walk_to(arrival + 1.2f));
    frames(30);
    const float cube = obj("CuboDeCompania").position().x / kTileSize;
    ASSERT_NO_FATAL_FAILURE(walk_to(cube + 0.75f));
    take();
    note("portal");
    ASSERT_TRUE(carried()) << "took the cube again after portal " << portal;
  }
  // Walks on until the crusher ahead slams, waits until it is back up, and walks under it.
  void past_crusher(const std::string& name) {
    const float rest = obj(name).position().y;
    log().clear();  // the crusher before wrote the same line
    key(Key::Right, true);
    ASSERT_TRUE(until([&] { return logged("Crusher Arrasa"); }, 900)) << name;
    key(Key::Right, false);
    ASSERT_TRUE(until([&] { return obj(name).position().y < rest - 0.5f; }, 120)) << name;
    ASSERT_TRUE(until([&] { return obj(name).position().y >= rest - 0.01f; }, 400)) << name;
    key(Key::Right, true);
    const float past = obj(name).position().x / kTileSize + 1.5f;
    ASSERT_TRUE(until([&] { return hero_x() >= past; }, 300)) << name;
  }
  bool logged(const std::string& line) { return gf::test::SceneFixture::logged(line); }
  // Through the pool's yard: strike each enemy that comes within reach.
  void through_the_yard(float to) {
    key(Key::Right, true);
    for (int i = 0; i < 2400 && hero_x() < to; ++i) {
      bool near = false;
      for (Object* e : obj("Generador").children())
        if (e->active() && e->layer() != 11) {
          const float gap = e->position().x / kTileSize - hero_x();
          if (gap > 0 && gap <= 1.f) near = true;
        }
      if (near) {
        key(Key::Right, false);
        strike();
        frames(10);
        key(Key::Right, true);
      } else {
        frames(1);
      }
    }
    ASSERT_GE(hero_x(), to);
  }

  void note(const char* what) {
    const Object* cube = world().find("CuboDeCompania");
    std::printf("%s: frame %llu x %.2f y %.2f cube %.2f %.2f\n", what,
                static_cast<unsigned long long>(world().frame_count()), hero_x(), hero_y(),
                cube ? cube->position().x / kTileSize : 0.f,
                cube ? cube->position().y / kTileSize : 0.f);
  }
  void first_vase() {
    walk_to(9.7f);
    strike();
    ASSERT_TRUE(until([&] { return logged("Jarron Destruido"); }, 60));
    frames(40);
  }
  // Over the first pit, past the lighthouse, to the second vase.
  void to_the_second_vase() {
    key(Key::Right, true);
    jump_at(12.4f);
    walk_to(21.7f);
    strike();
    frames(40);
  }
  // Onto the step, over the second pit, to the cube.
  void play_to_the_cube() {
    key(Key::Right, true);
    jump_at(24.2f);
    jump_at(28.4f);
    walk_to(35.8f);
    take();
    note("cube");
    ASSERT_TRUE(carried());
  }
  void play_from_the_cube() {
    ASSERT_NO_FATAL_FAILURE(through_portal(39.5f, 45.f));
    ASSERT_NO_FATAL_FAILURE(past_crusher("Crusher1"));
    ASSERT_NO_FATAL_FAILURE(through_portal(57.5f, 63.f));
    ASSERT_NO_FATAL_FAILURE(walk_to(69.7f));
    strike();
    frames(30);
    ASSERT_NO_FATAL_FAILURE(through_the_yard(88.f));
    ASSERT_NO_FATAL_FAILURE(through_portal(92.5f, 98.f));
    key(Key::Right, true);
    ASSERT_NO_FATAL_FAILURE(jump_at(102.9f));
    ASSERT_NO_FATAL_FAILURE(past_crusher("Crusher2"));
    ASSERT_NO_FATAL_FAILURE(through_portal(118.5f, 124.f));
    key(Key::Right, true);
    ASSERT_TRUE(
        until([&] { return obj("CuboDeCompania").position().x / kTileSize >= 128.4f; }, 600));
    tap(Key::Q);
    key(Key::Right, false);
    ASSERT_TRUE(until([&] { return !exists("CuboDeCompania"); }, 300));
    frames(120);
    ASSERT_NO_FATAL_FAILURE(walk_to(139.5f));
  }
};

TEST_F(Level13Writer, DISABLED_Write) {
  save_.write(kLevel - 1, 0);
  ASSERT_NO_FATAL_FAILURE(from_the_menu(kLevel));
  ASSERT_NO_FATAL_FAILURE(first_vase());
  ASSERT_NO_FATAL_FAILURE(to_the_second_vase());
  ASSERT_NO_FATAL_FAILURE(play_to_the_cube());
  ASSERT_NO_FATAL_FAILURE(play_from_the_cube());
  ASSERT_NO_FATAL_FAILURE(finish());
  ASSERT_NO_FATAL_FAILURE(save("level13"));
}

// Off the step into the second pit, revived at the first lighthouse for 35 coins, then the level.
TEST_F(Level13Writer, DISABLED_WriteDeath) {
  save_.write(kLevel - 1, kDeathSaveCoins);
  ASSERT_NO_FATAL_FAILURE(from_the_menu(kLevel));
  ASSERT_NO_FATAL_FAILURE(first_vase());
  ASSERT_NO_FATAL_FAILURE(to_the_second_vase());
  key(Key::Right, true);
  ASSERT_NO_FATAL_FAILURE(jump_at(24.2f));
  ASSERT_TRUE(until([&] { return !obj("Player").active(); }, 300));
  key(Key::Right, false);
  ASSERT_TRUE(until([&] { return shown("CanvasGameOver"); }, 300));
  frames(45);
  press("BotonRevivir");
  ASSERT_TRUE(until([&] { return obj("Player").active(); }, 300));
  frames(20);
  ASSERT_NO_FATAL_FAILURE(play_to_the_cube());
  ASSERT_NO_FATAL_FAILURE(play_from_the_cube());
  ASSERT_NO_FATAL_FAILURE(finish());
  ASSERT_NO_FATAL_FAILURE(save("ruins-death"));
}

}  // namespace
}  // namespace gf::game::test
