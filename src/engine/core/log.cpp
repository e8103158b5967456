/*
 * Stores each line in memory and copies it to stdout and to a file when these are on. write()
 * counts the file's bytes and calls rotate() once the limit is reached, so a line is never split
 * between two files. A file that fails to open leaves the lines in memory unaffected.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace gf {

void Log::write(std::string_view line) {
  if (lines_.size() >= kMaxLines) lines_.pop_front();
  lines_.emplace_back(line);
  if (echo_) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
  if (file_) {
    // Buffered by stdio: a frame's lines cost a copy, not a write to the disk.
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    // The extra 1 is the newline. With a limit of 1024 and 1000 bytes written, a line of 30
    // characters makes 1031 and rotates.
    file_bytes_ += line.size() + 1;
    if (file_bytes_ >= max_bytes_) rotate();
  }
}

bool Log::open_file(const std::string& path, std::size_t max_bytes, std::string* error) {
  // The old file is closed first, so a failed open leaves no file in use.
  close_file();
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) {
    if (error) *error = path + ": cannot be opened for writing";
    return false;
  }
  file_ = f;
  path_ = path;
  max_bytes_ = std::max<std::size_t>(max_bytes, 1024);
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // Lines are appended, so what the file already holds counts towards the limit.
  file_bytes_ = ec ? 0 : static_cast<std::size_t>(size);
  if (file_bytes_ >= max_bytes_) rotate();
  return true;
}

void Log::close_file() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  path_.clear();
  file_bytes_ = 0;
}

void Log::rotate() {
  // Windows does not rename a file that is still open here, so closing comes first.
  std::fclose(file_);
  std::error_code ec;
  std::filesystem::rename(path_, path_ + ".1", ec);  // replaces the older one
  // If the rename failed, the old lines are still under this path, and appending keeps them.
  file_ = std::fopen(path_.c_str(), ec ? "ab" : "wb");
  file_bytes_ = 0;
  if (!file_) path_.clear();  // the disk went away: the log goes on in memory
}

bool Log::contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

std::size_t Log::count(std::string_view line) const {
  return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line));
}

Log& log() {
  static Log instance;
  return instance;
}

}  // namespace gf
