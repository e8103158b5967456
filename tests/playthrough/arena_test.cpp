// The mechanisms' arena played from its recorded run: the hero rides the lever platform over the
// gap, the hold lever's shuttle over the spikes and the swinging platform over the chasm, goes up
// by the trampoline, and reaches the lighthouse on the far side unhurt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/input_event.hpp"
#include "mechanisms/Palancas.hpp"
#include "player/PlayerController.hpp"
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
class ArenaReplayWriter : public PlaythroughTest {
 protected:
  Object& hero() { return obj("Player"); }
  float x() { return hero().position().x; }
  bool grounded() { return hero().get<PlayerController>()->grounded(); }
  void key(Key k, bool down) { rt().queue(down ? InputEvent::key_down(k) : InputEvent::key_up(k)); }
  void tap(Key k) {
    key(k, true);
    frames(1);
    key(k, false);
    frames(1);
  }
  bool until(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    std::printf("frame %llu: hero at (%.3f, %.3f)\n",
                static_cast<unsigned long long>(world().frame_count()), x(), hero().position().y);
    return done();
  }
  // Walks right until the hero is at `at` and stops there.
  void walk_to(float at) {
    key(Key::Right, true);
    ASSERT_TRUE(until([&] { return x() >= at; }, 1200)) << at;
    key(Key::Right, false);
    frames(2);
  }
  // Holds the interact button until the lever is busy.
  void pull(const std::function<bool()>& busy) {
    key(Key::E, true);
    ASSERT_TRUE(until(busy, 60));
    frames(2);
    key(Key::E, false);
    frames(2);
  }
};

TEST_F(ArenaReplayWriter, DISABLED_ArenaMecanismos) {
  start(kArena);
  rt().start_recording();
  frames(10);
  // Onto the gap's platform, beside its lever; it carries the hero over.
  walk_to(1.9f);
  Object& foso = obj("PlataformaDelFoso");
  LeverCycle& lever = *obj("PlataformaDelFoso/PalancaDelFoso").get<PalancaScript>();
  pull([&] { return lever.busy(); });
  ASSERT_TRUE(until([&] { return foso.position().x >= 4.f; }, 600));
  frames(20);
  // Onto the shuttle beside its hold lever: two pulls take it over the spikes.
  walk_to(6.15f);
  Palanca& hold = *obj("Lanzadera/PalancaDeLaLanzadera").get<Palanca>();
  pull([&] { return hold.busy(); });
  ASSERT_TRUE(until([&] { return !hold.busy(); }, 600));
  frames(10);
  pull([&] { return hold.busy(); });
  ASSERT_TRUE(until([&] { return !hold.busy(); }, 600));
  frames(10);
  // Off the shuttle onto the trampoline, thrown up onto the ledge, to its far end.
  key(Key::Right, true);
  ASSERT_TRUE(until([&] { return x() >= 9.2f && grounded(); }, 600));
  walk_to(11.1f);
  // Step onto the swing as it comes to the near end of its arc, ride it and jump off at the far
  // end.
  Object& board = obj("Columpio/Brazo/Tabla");
  float last = board.position().x;
  ASSERT_TRUE(until(
      [&] {
        const bool coming = board.position().x < last && board.position().x < 11.75f;
        last = board.position().x;
        return coming;
      },
      600));
  key(Key::Right, true);
  ASSERT_TRUE(until([&] { return hero().parent() != nullptr && grounded(); }, 120))
      << "on the swing";
  ASSERT_TRUE(until([&] { return x() >= board.position().x; }, 60));
  key(Key::Right, false);
  ASSERT_TRUE(until([&] { return board.position().x > 12.4f; }, 600));
  key(Key::Right, true);
  tap(Key::Space);
  // On to the lighthouse.
  ASSERT_TRUE(until([&] { return x() >= 14.3f && grounded(); }, 600));
  key(Key::Right, false);
  frames(40);
  EXPECT_TRUE(logged("Enciendo Luz"));
  const char* dir = std::getenv("GEMFALL_REPLAY_OUT");
  const std::string path =
      (dir ? std::string(dir) : fs::temp_directory_path().string()) + "/arena-mecanismos.replay";
  std::string error;
  ASSERT_TRUE(rt().save_recording(path, &error)) << error;
  std::printf("wrote %s\n", path.c_str());
}

}  // namespace
}  // namespace gf::game::test
