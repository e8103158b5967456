// The gemfall executable's own commands, run as a player or a tool would run them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Outcome {
  int status = -1;
  std::string out;
};

// Runs the game binary with arguments (no shell words from outside: the tests' own strings).
Outcome run(const std::string& args) {
  Outcome r;
  const std::string cmd = std::string(GEMFALL_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
    r.out.append(buf.data(), n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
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
                         ": object 'Door' (id 1): DemoReceiver has no field 'lable'\n");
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
