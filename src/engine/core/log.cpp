/*
 * Keeps a bounded list of lines, echoes them if asked, and searches the kept ones by exact
 * whole-line match.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <cstdio>

namespace gf {

void Log::write(std::string_view line) {
  if (lines_.size() >= kMaxLines) lines_.pop_front();
  lines_.emplace_back(line);
  if (echo_) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
}

bool Log::contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

std::size_t Log::count(std::string_view line) const {
  return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line));
}

Log& log() {
  // Built on first use, so logging also works during static initialisation.
  static Log instance;
  return instance;
}

}  // namespace gf
