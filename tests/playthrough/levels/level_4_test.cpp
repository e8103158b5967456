// Level 4, the crusher works: its recorded playthrough from the menu, the pilot that writes it, and
// the works' pieces a player relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "player/PlayerHealth.hpp"
#include "playthrough/level_replay.hpp"
#include "playthrough/mechanism_pilot.hpp"

namespace gf::game::test {
namespace {

TEST(Level4Replay, PastTheCrushersOverTheFerryThroughTheBarrierAndUpTheLiftToTheGem) {
  SaveFolder save;
  const LevelRun run = run_level_replay(save, 4);
  expect_finished_unhurt(run, 4, 22);
  const std::vector<std::string>& story = run.story;
  EXPECT_TRUE(in_order(story, {"Iniciar Cinematica", "Crusher Arrasa", "El Crusher se Detubo",
                               "Crusher Arrasa", "El Crusher se Detubo", "Enciendo Luz",
                               "Crusher Arrasa", "Elcrusher choco con la pared",
                               "Efecto FadeOut de las piedras", "Crusher Arrasa", "Crusher Arrasa",
                               "Interstitial ad not ready at the moment! Please try again later!"}))
      << run.outcome.out;
  EXPECT_EQ(count_of(story, "Crusher Arrasa"), 5);
  EXPECT_EQ(count_of(story, "Quitar vida"), 0) << "never hurt";
}

// A fall into the ferry's pit takes the ferry with the hero; the revival brings a new one to the
// near bank, and the ferry's lever, gone with the hero, comes back on the way to it.
class Level4Revival : public PlaythroughTest {
 protected:
  std::vector<Object*> ferries() {
    std::vector<Object*> out;
    for (Object* r : world().roots())
      if (r->name() == "PlataformaMovediza (2)(Clone)" && !r->removal_pending()) out.push_back(r);
    return out;
  }
};

TEST_F(Level4Revival, TheFerryAndItsLeverComeBackAfterAFallIntoThePit) {
  save_.write(3, 30);
  start("Nivel4");
  seconds(7);
  ASSERT_EQ(ferries().size(), 1u);
  const Vec2 bank = ferries()[0]->position();
  Object& hero = obj("Player");
  hero.set_position({55 * kTileSize, 0.6f});  // into the pit, beside the waiting ferry
  ASSERT_TRUE(run_until([&] { return shown("CanvasGameOver"); }, 3, "the game-over panel"));
  frames(2);
  EXPECT_TRUE(ferries().empty()) << "the ferry went with the hero";
  EXPECT_FALSE(active("PalancaDeLaBarca")) << "and so did its lever";
  press("BotonRevivir");
  frames(3);
  ASSERT_TRUE(hero.active());
  ASSERT_EQ(ferries().size(), 1u);
  EXPECT_EQ(ferries()[0]->position().x, bank.x) << "at the near bank again";
  EXPECT_FALSE(active("PalancaDeLaBarca")) << "not before the hero walks back to it";
  hero.set_position({48.f * kTileSize, 1.26f});  // through the area before the lever
  frames(5);
  EXPECT_TRUE(active("PalancaDeLaBarca"));
}

// A falling crusher strikes the floor in front of a hero who walks at it: one who stops within a
// fifth of a second of the strike is not hurt, and nor is one who stands where the shake starts.
class Level4Crushers : public MechanismPilot {};

TEST_F(Level4Crushers, EachStrikesInFrontOfAHeroWhoStopsInAFifthOfASecond) {
  const struct {
    const char* crusher;
    float from;  // tiles: where the hero starts walking
  } cases[] = {{"Aplastador1", 12}, {"Aplastador2", 21}, {"Aplastador4", 76}, {"Aplastador5", 83}};
  save_.write(3, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.crusher);
    start("Nivel4");
    seconds(8);
    Object& crusher = obj(c.crusher);
    const float rest = crusher.position().y;
    const float floor = rest - 0.6f;
    obj("Player").set_position({c.from * kTileSize, floor + 0.01f});
    frames(5);
    key(Key::Right, true);
    ASSERT_TRUE(run_until([&] { return crusher.position().y < rest - 0.01f; }, 3, "the strike"));
    frames(12);
    key(Key::Right, false);
    seconds(1);
    EXPECT_LT(crusher.position().y, rest - 0.3f) << "down on the floor";
    EXPECT_EQ(obj("Player").get<PlayerHealth>()->Health, 6);
  }
}

// A hero who stays on the lift is not pressed into the shaft's roof: the lift goes back down.
TEST_F(Level4Crushers, TheLiftTurnsBackBeforeTheRoofWithTheHeroStillAboard) {
  save_.write(3, 0);
  start("Nivel4");
  seconds(8);
  Object& lift = obj("Elevador");
  const float bottom = lift.position().y;
  obj("Player").set_position({92.5f * kTileSize, bottom + 0.01f});
  frames(5);
  walk_to(94.f);
  pull("PalancaDelElevador");
  float top = bottom;
  for (int i = 0; i < 60 * 8; ++i) {
    frames(1);
    top = std::max(top, lift.position().y);
  }
  EXPECT_GT(top, bottom + 0.9f) << "it rose past the gallery's floor";
  EXPECT_LT(top, bottom + 1.25f) << "and turned back short of its top stop";
  EXPECT_NEAR(lift.position().y, bottom, 0.01f) << "down again";
  EXPECT_EQ(obj("Player").parent(), &obj("Elevador/Montura")) << "with the hero on it";
}

// Writes data/replays/level4.replay:
//   GEMFALL_REPLAY_OUT=$PWD/data/replays build/gemfall_tests --gtest_also_run_disabled_tests
//     --gtest_filter='Level4Writer.*'
class Level4Writer : public MechanismPilot {
 protected:
  // Steps in front of a falling crusher so that it strikes the floor ahead, waits for it to rise
  // again, and walks under it before it is armed again.
  void bait(const char* crusher, float stop, float past) {
    Object& c = obj(crusher);
    const float rest = c.position().y;
    walk_to(stop);
    ASSERT_TRUE(until([&] { return c.position().y < rest - 0.3f; }, 120)) << crusher;
    ASSERT_TRUE(until([&] { return c.position().y >= rest - 0.001f; }, 300)) << crusher;
    walk_to(past);
  }
};

TEST_F(Level4Writer, DISABLED_CrusherWorks) {
  save_.write(3, 0);
  from_the_menu(4);
  // The shot of the works while the hero waits.
  walk_to(11.f);
  frames(380);
  // The first two crushers: each struck in front of the hero, passed on its way back up.
  bait("Aplastador1", 16.f, 21.f);
  bait("Aplastador2", 24.f, 29.5f);
  // The lighthouse; over the spiked ball.
  key(Key::Right, true);
  jump_at(33.9f);
  ASSERT_TRUE(until([&] { return grounded() && hero_x() > 36.f; }, 120));
  key(Key::Right, false);
  // Under the third crusher, which rams the wall of stones; they fall and fade.
  walk_to(39.4f);
  ASSERT_TRUE(until([&] { return logged("Elcrusher choco con la pared"); }, 240));
  frames(200);
  // The ferry: its lever, then aboard before it sets off; up onto the far side.
  walk_to(49.6f);
  pull("PalancaDeLaBarca");
  walk_to(51.9f);
  ASSERT_TRUE(until([&] { return hero_x() > 59.5f; }, 600));
  key(Key::Right, true);
  tap(Key::Space);
  ASSERT_TRUE(until([&] { return grounded() && hero_y() > 6.5f; }, 120));
  key(Key::Right, false);
  // The barrier's lever: the camera watches the blocks crumble while the hero waits.
  walk_to(65.6f);
  pull("PalancaDeLaBarrera");
  frames(260);
  // The last two crushers, close together.
  Object& last = obj("Aplastador5");
  const float rest = last.position().y;
  bait("Aplastador4", 79.3f, 85.2f);
  ASSERT_TRUE(until([&] { return last.position().y < rest - 0.3f; }, 120));
  ASSERT_TRUE(until([&] { return last.position().y >= rest - 0.001f; }, 300));
  // The lift: its lever, then off onto the gallery as the deck comes level with it.
  walk_to(94.f);
  pull("PalancaDelElevador");
  ASSERT_TRUE(until([&] { return hero_y() > 10.7f; }, 400));
  key(Key::Right, true);
  ASSERT_TRUE(until([&] { return hero_x() > 96.f && grounded(); }, 200));
  key(Key::Right, false);
  walk_to(106.f);
  finish();
  save("level4");
}

}  // namespace
}  // namespace gf::game::test
