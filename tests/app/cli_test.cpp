// The gemfall executable's own commands, run as a player or a tool would run them.
#include <gtest/gtest.h>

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

TEST(Cli, ComponentsListsEveryTypeAsJson) {
  const Outcome r = run("components");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.front(), '[');
  EXPECT_NE(r.out.find("\"type\": \"DemoSpawner\""), std::string::npos);
  EXPECT_NE(r.out.find("\"name\": \"Spawn\""), std::string::npos);
}

TEST(Cli, UnknownWordsGetUsageAndStatusTwo) {
  for (const char* args : {"dance", "run --fast", "run --seconds soon", "components extra"}) {
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.out.find("usage: gemfall"), std::string::npos) << args;
  }
}

TEST(Cli, MissingSceneIsOneLineAndStatusOne) {
  const Outcome r = run("run --headless --scene Nivel42");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out.starts_with("Scene 'Nivel42' not found: ")) << r.out;
}

}  // namespace
