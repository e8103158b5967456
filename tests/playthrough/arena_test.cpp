// The mechanisms' arena played from its recorded run: the hero rides the lever platform over the
// gap, the hold lever's shuttle over the spikes and the swinging platform over the chasm, goes up
// by the trampoline, and reaches the lighthouse on the far side unhurt.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
  EXPECT_GT(highest, 4.f) << "thrown up by the trampoline";
  Object& hero = obj("Player");
  EXPECT_GT(hero.position().x, 55.f);
  EXPECT_NEAR(hero.position().y, 3, 0.02);
  EXPECT_EQ(hero.rotation(), 0.f) << "got off the swing upright";
  EXPECT_FALSE(shown("CanvasGameOver"));
}

}  // namespace
}  // namespace gf::game::test
