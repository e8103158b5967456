// The debug log: plain lines without level or prefix, echoed to stdout (or written to a file of
// the per-user data folder while a person plays) and kept in memory so that tests and tools can
// read what the game said.
#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>

namespace gf {

class Log {
 public:
  Log() = default;
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;
  ~Log() { close_file(); }
  void write(std::string_view line);
  // Off in tests and tools that print their own output.
  void set_echo(bool echo) { echo_ = echo; }
  bool echo() const { return echo_; }
  // Also appends every line to `path`. When the file grows past `max_bytes` it becomes `path`.1
  // (replacing an older one) and a fresh file starts, so the log takes at most twice that on
  // disk. False with the reason in *error when the file cannot be opened; the log goes on
  // without it.
  bool open_file(const std::string& path, std::size_t max_bytes, std::string* error);
  // Flushes and closes the file; the next open_file appends to it again.
  void close_file();
  const std::string& file_path() const { return path_; }
  const std::deque<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  bool contains(std::string_view line) const;
  std::size_t count(std::string_view line) const;

 private:
  static constexpr std::size_t kMaxLines = 100000;  // a long session must not grow without end
  void rotate();
  std::deque<std::string> lines_;
  bool echo_ = true;
  std::FILE* file_ = nullptr;
  std::string path_;
  std::size_t file_bytes_ = 0, max_bytes_ = 0;
};

// The process-wide log (the platform has one debug log, like stdout).
Log& log();
inline void log_line(std::string_view line) {
  log().write(line);
}

}  // namespace gf
