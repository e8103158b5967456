// The debug log: plain lines without level or prefix, echoed to stdout and kept in memory so that
// tests and tools can read what the game said.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace gf {

class Log {
 public:
  void write(std::string_view line);
  // Off in tests and tools that print their own output.
  void set_echo(bool echo) { echo_ = echo; }
  bool echo() const { return echo_; }
  const std::deque<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  bool contains(std::string_view line) const;
  std::size_t count(std::string_view line) const;

 private:
  static constexpr std::size_t kMaxLines = 100000;  // a long session must not grow without end
  std::deque<std::string> lines_;
  bool echo_ = true;
};

// The process-wide log (the platform has one debug log, like stdout).
Log& log();
inline void log_line(std::string_view line) {
  log().write(line);
}

}  // namespace gf
