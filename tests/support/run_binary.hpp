// Runs the gemfall executable as a player or a tool would, for tests of whole commands.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace gf::test {

struct Outcome {
  int status = -1;
  std::string out;  // stdout and stderr together
};

// The arguments are the tests' own words; nothing from outside reaches the shell.
inline Outcome run_gemfall(const std::string& args) {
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

}  // namespace gf::test
