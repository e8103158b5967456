// Runs the gemfall executable as a player or a tool would, for tests of whole commands.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gf::test {

struct Outcome {
  int status = -1;
  std::string out;  // stdout and stderr together, or stdout alone for run_gemfall_apart
  std::string err;  // stderr, for run_gemfall_apart
};

namespace detail {
inline Outcome run_command(const std::string& cmd) {
  Outcome r;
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
}  // namespace detail

// The arguments are the tests' own words; nothing from outside reaches the shell.
inline Outcome run_gemfall(const std::string& args) {
  return detail::run_command(std::string(GEMFALL_BINARY) + " " + args + " 2>&1");
}

// The same with stdout and stderr kept apart, to check which stream a line went to.
inline Outcome run_gemfall_apart(const std::string& args) {
  const std::filesystem::path err_file = std::filesystem::temp_directory_path() /
                                         ("gemfall-stderr-" + std::to_string(::getpid()) + ".txt");
  Outcome r =
      detail::run_command(std::string(GEMFALL_BINARY) + " " + args + " 2>" + err_file.string());
  std::ifstream in(err_file);
  std::ostringstream ss;
  ss << in.rdbuf();
  r.err = ss.str();
  std::filesystem::remove(err_file);
  return r;
}

}  // namespace gf::test
