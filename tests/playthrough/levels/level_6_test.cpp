// Level 6, the portcullis, from its recorded run: a lever raises the double gate and the one
// past it lets it down, a platform drops once crossed, a chained bridge gives way, the floor
// crumbles behind the running hero, the soldiers' pool walks its gallery, a key opens the
// chest, and the hidden-heart areas weigh health and coins. The pilot at the end writes the
// replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "playthrough/level_replay.hpp"
#include "playthrough/pilot.hpp"

namespace gf::game::test {
namespace {

constexpr int kLevel = 6;
constexpr int kCoins = 27;  // seventeen loose coins and the chest's ten

TEST(Level6, TheRecordedRunWorksEveryMechanismAndFinishesTheLevel) {
  SaveFolder save;
  const LevelRun run = run_level_replay(save, kLevel);
  ASSERT_EQ(run.outcome.status, 0) << run.outcome.out;
  EXPECT_TRUE(in_order(run.story,
                       {
                           "Las monedas actulaes de DD son5",
                           "Las Corazones actulaes de DD son6",
                           "Funka",
                           "la platafroma se cae",
                           "El jugador tomo la llave",
                           "Se Recogio10Monedas",
                           "Interstitial ad not ready at the moment! Please try again "
                           "later!",
                       }))
      << run.outcome.out;
  for (const std::string& line : run.story)
    EXPECT_NE(line, "murio el playa") << run.outcome.out;
  ASSERT_TRUE(run.saved);
  EXPECT_EQ(run.saved->nivelesDesbloqueados, kLevel);
  EXPECT_EQ(run.saved->Coins, kCoins);
}

// Writes data/replays/level6.replay (run by hand, see the level conventions of the README).
class Level6Writer : public Pilot {
 protected:
  // Holds the interact key long enough for the pose to reach what stands in front.
  void interact() {
    key(Key::E, true);
    frames(20);
    key(Key::E, false);
    frames(10);
  }
  void next(const std::string& button) {
    ASSERT_TRUE(until([&] { return shown(button); }, 900)) << button;
    frames(20);
    press(button);
    frames(5);
  }
  // Puts `lines` as comments under the first line of the written replay.
  static void add_header(const std::string& name, const std::vector<std::string>& lines) {
    const char* dir = std::getenv("GEMFALL_REPLAY_OUT");
    const std::string path =
        (dir ? std::string(dir) : fs::temp_directory_path().string()) + "/" + name + ".replay";
    std::ifstream in(path);
    std::string first;
    std::getline(in, first);
    std::stringstream rest;
    rest << in.rdbuf();
    in.close();
    std::ofstream out(path, std::ios::trunc);
    out << first << "\n";
    for (const std::string& l : lines)
      out << "# " << l << "\n";
    out << rest.str();
  }
  // A jump over a gap from `at`, still walking right.
  void leap(float at) {
    key(Key::Right, true);
    jump_at(at);
  }
};

TEST_F(Level6Writer, DISABLED_Level6) {
  save_.write(kLevel - 1, 0);
  from_the_menu(kLevel);
  // The lever that raises both gates; through them to the lever that lets them down.
  walk_to(8.6f);
  interact();
  ASSERT_TRUE(until([&] { return obj("Panel").position().y > 1.4f; }, 400));
  walk_to(18.6f);
  interact();
  frames(30);
  // The lighthouse, the dropping platform, the bridge and the cascade, running.
  walk_to(40.f);
  walk_to(52.f);
  walk_to(70.f);
  // The key, under the soldiers' gallery, to the chest; its coins.
  walk_to(98.f);
  ASSERT_TRUE(until([&] { return shown("MonedasDelCofre"); }, 400));
  frames(30);
  walk_to(96.5f);
  walk_to(108.f);
  finish();
  save("level6");
  add_header(
      "level6",
      {"Level 6, the portcullis, from program start on a save of 5 finished levels and no coins:",
       "the lever that raises both gates, the lever past them that lets them down, the first",
       "lighthouse, the platform that drops once crossed, the chained bridge, the crumbling",
       "floor, the second lighthouse, the chest's key carried under the soldiers' gallery to the",
       "chest, its ten coins, the gem (no interstitial ready), the continue button and the menu.",
       "Run: gemfall run --headless --replay data/replays/level6.replay --save-dir DIR",
       "Ends with DIR/datos.dat holding 6 finished levels and 27 coins.",
       "Written by the pilot Level6Writer of tests/playthrough/levels/level_6_test.cpp."});
}

}  // namespace
}  // namespace gf::game::test
