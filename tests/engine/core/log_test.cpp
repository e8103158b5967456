// The debug log's file: every line appended, and the file turned over before it grows past its
// bound, so a long session keeps a few megabytes at most.
#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace gf {
namespace {

namespace fs = std::filesystem;

std::string text_of(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LogFile, AppendsEveryLineAndTurnsOverAtItsBound) {
  const fs::path dir = fs::temp_directory_path() / "gemfall-log-test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "gemfall.log").string();
  std::ofstream(path) << "from before\n";
  Log log;
  log.set_echo(false);
  std::string error;
  ASSERT_TRUE(log.open_file(path, 2048, &error)) << error;
  log.write("first");
  log.close_file();
  EXPECT_EQ(text_of(path), "from before\nfirst\n");  // appended, flushed on close

  ASSERT_TRUE(log.open_file(path, 2048, &error)) << error;
  const std::string line(99, 'x');  // 100 bytes with its newline
  for (int i = 0; i < 50; ++i)
    log.write(line);
  log.close_file();
  // 5000 bytes through a bound of 2048: two turnovers, one older file kept.
  EXPECT_LE(fs::file_size(path), 2048u);
  EXPECT_LE(fs::file_size(path + ".1"), 2048u + 100u);
  EXPECT_FALSE(fs::exists(path + ".2"));
  EXPECT_EQ(log.lines().size(), 51u);  // the memory keeps them all

  EXPECT_FALSE(log.open_file((dir / "none" / "x.log").string(), 2048, &error));
  EXPECT_NE(error.find("cannot be opened"), std::string::npos);
  log.write("still heard");
  EXPECT_EQ(log.lines().back(), "still heard");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gf
