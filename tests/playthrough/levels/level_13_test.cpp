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
#include "playthrough/levels/ruins_pilot.hpp"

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

TEST(Level13Replay, CarriesTheCubeThroughFourPortalsOntoThePlateAndFinishesTheRuinsGauntlet) {
  SaveFolder save;
  const LevelRun run = run_level_replay(save, kLevel);
  ASSERT_EQ(run.outcome.status, 0) << run.outcome.out;
  EXPECT_TRUE(in_order(run.story, kStory)) << run.outcome.out;
  EXPECT_EQ(count_of(run.story, "murio el playa"), 0) << run.outcome.out;  // hurt, never killed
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
  EXPECT_EQ(count_of(run.story, "Ya no hay money"), 0);
  ASSERT_TRUE(run.saved);
  EXPECT_EQ(run.saved->nivelesDesbloqueados, kLevel);
  EXPECT_EQ(run.saved->Coins, kDeathSaveCoins - 35 + coins_taken(run.story));
}

// The cube's way through the level, watched in-process: carried through every portal, broken on
// the plate, the lift door up, the gem's panel at the end.
using Level13Scene = RuinsPilot;

TEST_F(Level13Scene, TheCubeGoesThroughEveryPortalBreaksOnThePlateAndTheDoorRises) {
  const std::vector<float> walls = {10.75f, 15.25f, 24.f, 30.5f};  // past each portal's wall
  std::size_t passed = 0;
  float door_top = 0;
  bool game_over = false, completed = false, cube_at_the_end = true, hero_at_the_end = false;
  watch_replay(kLevel, [&] {
    if (completed) return;
    if (const Object* cube = world().find("CuboDeCompania")) {
      if (passed < walls.size() && cube->position().x > walls[passed]) ++passed;
    }
    door_top = std::max(door_top, obj("PuertaLevadiza/Panel").local_position().y);
    if (shown("CanvasGameOver")) game_over = true;
    if (shown("NivelCompleto")) {
      // How the level stands as its panel opens.
      completed = true;
      cube_at_the_end = exists("CuboDeCompania");
      hero_at_the_end = obj("Player").active();
    }
  });
  EXPECT_EQ(passed, walls.size()) << "the cube came out beyond every portal's wall";
  EXPECT_FALSE(cube_at_the_end) << "broken on the plate";
  EXPECT_NEAR(door_top, 0.75f, 0.01f) << "the lift door rose";
  EXPECT_TRUE(completed);
  EXPECT_FALSE(game_over) << "the hero never fell";
  EXPECT_TRUE(hero_at_the_end);
}

class Level13Writer : public RuinsPilot {
 protected:
  void take() { hold(Key::E, 15, 2); }
  // Walks into the portal at `portal` with the cube, waits out the teleport and takes the cube
  // again where it landed, beside the hero.
  void through_portal(float portal, float arrival) {
    ASSERT_TRUE(carrying()) << portal;
    key(Key::Right, true);
    ASSERT_TRUE(until([&] { return hero_x() >= arrival - 0.5f; }, 600)) << portal;
    key(Key::Right, false);
    ASSERT_TRUE(until([&] { return !carrying(); }, 300)) << portal;
    // Out from under the cube (or off it), then back to it, facing it.
    frames(60);
    ASSERT_NO_FATAL_FAILURE(walk_to(arrival + 1.2f));
    frames(30);
    const float cube = obj("CuboDeCompania").position().x / kTileSize;
    ASSERT_NO_FATAL_FAILURE(walk_to(cube + 0.75f));
    take();
    note("portal");
    ASSERT_TRUE(carrying()) << "took the cube again after portal " << portal;
  }
  // Through the pool's yard: strike each enemy that comes within reach.
  void through_the_yard(float to) {
    const auto near = [&] {
      for (Object* e : obj("Generador").children())
        if (e->active() && e->layer() != 11) {
          const float gap = e->position().x / kTileSize - hero_x();
          if (gap > 0 && gap <= 1.f) return true;
        }
      return false;
    };
    strike_on_the_way(
        near, [&] { return hero_x() >= to; }, 10, 2400);
    ASSERT_GE(hero_x(), to);
  }

  void first_vase() {
    walk_to(9.7f);
    strike();
    ASSERT_TRUE(until([&] { return said("Jarron Destruido"); }, 60));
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
    ASSERT_TRUE(carrying());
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
    ASSERT_NO_FATAL_FAILURE(carry_onto_the_plate(128.4f));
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
