// The mechanisms' arena played from its recorded run: the hero rides the lever platform over the
// gap, the hold lever's shuttle over the spikes and the swinging platform over the chasm, goes up
// by the trampoline, and reaches the lighthouse on the far side unhurt.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "mechanism_pilot.hpp"
#include "playthrough_fixture.hpp"
#include "support/run_binary.hpp"
#include "support/story.hpp"

namespace gf::game::test {
namespace {

constexpr const char* kArena = "ArenaMecanismos";

using gf::test::story_of;

TEST(PlaythroughArena, TheRecordedRunRidesEveryMechanismToTheFarSide) {
  SaveFolder save;
  const gf::test::Outcome r =
      gf::test::run_gemfall(std::string("run --headless --scene ") + kArena + " --replay " +
                            replay_path("arena-mecanismos") + " --save-dir " + save.path());
  ASSERT_EQ(r.status, 0) << r.out;
  std::vector<std::string> lines = story_of(r.out);
  EXPECT_GT(std::count(lines.begin(), lines.end(), "El jugador esta en un aplataform"), 100);
  // Riding aside, the whole story: two pulls of the hold lever, then the far side's lighthouse.
  std::erase(lines, "El jugador esta en un aplataform");
  const std::vector<std::string> expected = {"Activar Palanca", "Activar Palanca", "Enciendo Luz"};
  EXPECT_EQ(lines, expected) << r.out;
}

class ArenaScene : public PlaythroughTest {};

TEST_F(ArenaScene, TheRunRidesTheThreePlatformsAndEndsUprightOnTheFarLedge) {
  start(kArena);
  std::string error;
  ASSERT_TRUE(rt().start_replay(replay_path("arena-mecanismos"), &error)) << error;
  std::set<std::string> ridden;
  float highest = 0;
  while (!rt().replay_finished()) {
    frames(1);
    Object& hero = obj("Player");
    if (hero.parent() && hero.parent()->parent()) ridden.insert(hero.parent()->parent()->name());
    highest = std::max(highest, hero.position().y);
    ASSERT_TRUE(hero.active()) << "frame " << world().frame_count();
  }
  EXPECT_EQ(ridden, (std::set<std::string>{"PlataformaDelFoso", "Lanzadera", "Brazo"}));
  // Above any jump from the ledges, five tiles up: only the trampoline throws the hero so high.
  EXPECT_GT(highest, 2.25f) << "thrown up by the trampoline";
  Object& hero = obj("Player");
  EXPECT_GT(hero.position().x, 13.75f);
  EXPECT_NEAR(hero.position().y, 1.25f, 0.02);
  EXPECT_EQ(hero.rotation(), 0.f) << "got off the swing upright";
  EXPECT_FALSE(shown("CanvasGameOver"));
}

// Writes data/replays/arena-mecanismos.replay by playing the arena with a small pilot that walks,
// pulls and jumps where the mechanisms are. Not a test of the game: run it by hand when the arena
// or the hero's feel changes, read the replay it writes, then commit that replay with its notes.
//
//   gemfall_tests --gtest_also_run_disabled_tests --gtest_filter='ArenaReplayWriter.*'
//
// The replay lands in $GEMFALL_REPLAY_OUT (default: the temp folder).
class ArenaReplayWriter : public MechanismPilot {
 protected:
  float x() { return obj("Player").position().x; }
  // Walks right until the hero is at `at` (world units) and stops there.
  void step_to(float at) {
    key(Key::Right, true);
    ASSERT_TRUE(until([&] { return x() >= at; }, 1200)) << at;
    key(Key::Right, false);
    frames(2);
  }
};

TEST_F(ArenaReplayWriter, DISABLED_ArenaMecanismos) {
  start(kArena);
  rt().start_recording();
  frames(10);
  // Onto the gap's platform, beside its lever; it carries the hero over.
  step_to(1.9f);
  Object& foso = obj("PlataformaDelFoso");
  pull("PlataformaDelFoso/PalancaDelFoso");
  ASSERT_TRUE(until([&] { return foso.position().x >= 4.f; }, 600));
  frames(20);
  // Onto the shuttle beside its hold lever: two pulls take it over the spikes.
  step_to(6.15f);
  ride_shuttle("Lanzadera/PalancaDeLaLanzadera");
  // Off the shuttle onto the trampoline, thrown up onto the ledge, to its far end.
  key(Key::Right, true);
  ASSERT_TRUE(until([&] { return x() >= 9.2f && grounded(); }, 600));
  step_to(11.1f);
  // Onto the swing at the near end of its arc, off at the far end; on to the lighthouse.
  ride_swing(obj("Columpio/Brazo/Tabla"), 11.75f, 12.4f);
  ASSERT_TRUE(until([&] { return x() >= 14.3f && grounded(); }, 600));
  key(Key::Right, false);
  frames(40);
  EXPECT_TRUE(logged("Enciendo Luz"));
  save("arena-mecanismos");
}

}  // namespace
}  // namespace gf::game::test
