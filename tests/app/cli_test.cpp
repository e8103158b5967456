// The gemfall executable's own commands, run as a player or a tool would run them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sstream>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_binary.hpp"

namespace {

using gf::test::Outcome;
Outcome run(const std::string& args) {
  return gf::test::run_gemfall(args);
}

TEST(Cli, HeadlessRunPrintsTheScenesLog) {
  const Outcome r = run("run --headless --scene Demo --seconds 3");
  EXPECT_EQ(r.status, 0) << r.out;
  // Searched as one string, so the three lines must be adjacent and in this order.
  EXPECT_NE(r.out.find("Countdown 3\nCountdown 2\nCountdown 1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Root: countdown finished"), std::string::npos) << r.out;
}

TEST(Cli, CheckValidatesScenesAndNamesTheFault) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "gemfall-cli-check";
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes" / "Bad.json")
      << R"({"objects": [{"id": 1, "name": "Door", "components": [{"type": "DemoReceiver", "lable": "x"}]}]})";
  const Outcome good = run("check Demo");
  EXPECT_EQ(good.status, 0) << good.out;
  const Outcome bad = run("check --data " + dir.string() + " Bad");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, (dir / "scenes" / "Bad.json").string() +
                         ": object 'Door' (id 1): DemoReceiver has no field 'lable' (did you "
                         "mean 'label'?)\n");
  fs::remove_all(dir);
}

// Every scene, prefab, animator, map and start-up file the game ships loads: a data change that
// breaks one fails here, not in a player's hands.
TEST(Cli, EveryShippedDataFilePassesCheck) {
  const Outcome all = run("check");
  EXPECT_EQ(all.status, 0) << all.out;
  std::istringstream lines(all.out);
  int files = 0;
  for (std::string line; std::getline(lines, line); ++files)
    EXPECT_TRUE(line.starts_with("ok ")) << line;
  EXPECT_GT(files, 10) << all.out;
}

TEST(Cli, ComponentsListsEveryTypeAsJson) {
  const Outcome r = run("components");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.front(), '[');
  EXPECT_NE(r.out.find("\"type\": \"DemoSpawner\""), std::string::npos);
  EXPECT_NE(r.out.find("\"name\": \"Spawn\""), std::string::npos);
}

TEST(Cli, UnknownWordsGetUsageAndStatusTwo) {
  // One case each of an unknown command, an unknown option, a value that is not a number and a
  // surplus argument.
  for (const char* args : {"dance", "run --fast", "run --seconds soon", "components extra"}) {
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.out.find("usage: gemfall"), std::string::npos) << args;
  }
}

// Run lengths are plain numbers within a day of play; every value is a real one. A refusal is
// one line naming the option and what it got, then the usage, with status 2.
TEST(Cli, RunLengthsAndFolderNamesAreCheckedBeforeAnythingRuns) {
  const std::string frames = "'--frames' needs a whole number of frames from 0 to 5184000, got '";
  const std::string seconds =
      "'--seconds' needs a plain number of seconds from 0 to 86400 (like 12 or 2.5), got '";
  struct Case {
    std::string args;   // after "run --headless --scene Demo"
    std::string error;  // "" for a run that goes ahead
  };
  const Case cases[] = {
      {"--frames 3", ""},
      {"--frames 0", ""},
      {"--seconds 0.05", ""},
      {"--seconds 0", ""},
      {"--frames nan", frames + "nan'"},
      {"--frames inf", frames + "inf'"},
      {"--frames 1e30", frames + "1e30'"},
      {"--frames 1e3", frames + "1e3'"},
      {"--frames 0x10", frames + "0x10'"},
      {"--frames 1.5", frames + "1.5'"},
      {"--frames -5", frames + "-5'"},
      {"--frames +5", frames + "+5'"},
      {"--frames ' 5'", frames + " 5'"},
      {"--frames 5184001", frames + "5184001'"},
      {"--frames 99999999999999999999999", frames + "99999999999999999999999'"},
      {"--frames ''", "'--frames' needs a value, got an empty one"},
      {"--frames", "'--frames' needs a value"},
      {"--seconds nan", seconds + "nan'"},
      {"--seconds -inf", seconds + "-inf'"},
      {"--seconds infinity", seconds + "infinity'"},
      {"--seconds 1e30", seconds + "1e30'"},
      {"--seconds 0x10", seconds + "0x10'"},
      {"--seconds -1", seconds + "-1'"},
      {"--seconds .5", seconds + ".5'"},
      {"--seconds 5.", seconds + "5.'"},
      {"--seconds 1,5", seconds + "1,5'"},
      {"--seconds 86401", seconds + "86401'"},
      {"--seconds 86400.5", seconds + "86400.5'"},
      {"--seconds ''", "'--seconds' needs a value, got an empty one"},
      // An empty folder would quietly be the player's real save folder or the working folder.
      {"--save-dir ''", "'--save-dir' needs a value, got an empty one"},
      {"--data ''", "'--data' needs a value, got an empty one"},
      {"--replay ''", "'--replay' needs a value, got an empty one"},
      {"--record ''", "'--record' needs a value, got an empty one"},
  };
  for (const Case& c : cases) {
    const Outcome r = run("run --headless --scene Demo " + c.args);
    if (c.error.empty()) {
      EXPECT_EQ(r.status, 0) << c.args << "\n" << r.out;
      continue;
    }
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_TRUE(r.out.starts_with("gemfall run: " + c.error + "\nusage: gemfall")) << c.args << "\n"
                                                                                   << r.out;
  }
  const Outcome empty_scene = run("run --headless --scene ''");
  EXPECT_EQ(empty_scene.status, 2);
  EXPECT_TRUE(empty_scene.out.starts_with("gemfall run: '--scene' needs a value, got an empty one"))
      << empty_scene.out;
}

// A replay that cannot be played is refused before the run, at its line; one that does not fit
// the scene stops the run where it stops fitting. Either way the status is 1.
TEST(Cli, ReplayFaultsStopTheRunWithTheLineAndStatusOne) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "gemfall-cli-replay";
  fs::remove_all(dir);
  fs::create_directories(dir / "save");
  const std::string file = (dir / "r.replay").string();
  struct Case {
    const char* text;
    std::string error;
  };
  const Case cases[] = {
      {"gemfall-replay 1\n450 press BotonNivel1\n",
       file + ":2: no \"end\" line: the replay was cut short (a recording ends with \"end "
              "FRAME\")"},
      {"gemfall-replay 1\nend 99999999\n",
       file + ":2: end frame 99999999 is beyond the limit of 5184000 frames (a day at 60 frames "
              "a second)"},
      {"gemfall-replay 1\n5 press BotonNivel99\nend 10\n",
       file + ":2: no button \"BotonNivel99\" in scene \"Menu\" at frame 5"},
      // The level buttons are on the level selector, which the play button opens: before that a
      // level's button is there but hidden.
      {"gemfall-replay 1\n# the logo first\n450 press BotonNivel2\nend 460\n",
       "replay out of step at frame 450: the button \"BotonNivel2\" is hidden (" + file + ":3)"},
  };
  for (const Case& c : cases) {
    std::ofstream(file) << c.text;
    const Outcome r =
        run("run --headless --replay " + file + " --save-dir " + (dir / "save").string());
    EXPECT_EQ(r.status, 1) << c.text;
    EXPECT_TRUE(r.out.ends_with(c.error + "\n")) << r.out;
  }
  // A pipe in the replay's place is refused, not waited on.
  fs::remove(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  const Outcome pipe =
      run("run --headless --replay " + file + " --save-dir " + (dir / "save").string());
  EXPECT_EQ(pipe.status, 1);
  EXPECT_EQ(pipe.out, "cannot read " + file + ": not a file\n");
  fs::remove_all(dir);
}

TEST(Cli, MissingSceneIsOneLineAndStatusOne) {
  const Outcome r = run("run --headless --scene Nivel42");
  // A well-formed command that fails gives 1; status 2 is kept for wrong usage.
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out.starts_with("Scene 'Nivel42' not found: ")) << r.out;
}

}  // namespace
