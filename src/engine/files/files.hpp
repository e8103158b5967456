// The game's files and the few application services it asks of the platform: the per-user data
// folder where the save lives, whole-file reads and crash-safe writes, quitting and web pages.
#pragma once

#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gf {

// Either the file's bytes, or a one-line reason naming the path.
struct FileReadResult {
  std::optional<std::vector<std::uint8_t>> bytes;
  std::string error;  // empty when bytes is set

  explicit operator bool() const { return bytes.has_value(); }
};

// Every operation that can fail returns "" on success or a one-line reason naming the path;
// nothing throws.
class Files {
 public:
  // Files larger than this are refused by read() unless the caller asks for more.
  static constexpr std::size_t kDefaultMaxReadBytes = std::size_t{64} << 20;

  // $XDG_DATA_HOME/gemfall when that variable holds an absolute path, else
  // $HOME/.local/share/gemfall (HOME from the user database when unset); "" when neither exists.
  static std::string default_data_folder();

  // Starts on default_data_folder(); tests and tools point it elsewhere.
  Files();
  explicit Files(std::string data_folder);

  void set_data_folder(std::string path) { data_folder_ = std::move(path); }
  const std::string& data_folder() const { return data_folder_; }
  // The folder and its parents are created when missing. Call before writing into it.
  std::string ensure_data_folder() const;
  // data_folder() + "/" + name.
  std::string data_path(std::string_view name) const;

  // Anything at the path, file or not.
  bool exists(const std::string& path) const;
  // A regular file only: a folder, device or pipe is refused without blocking.
  FileReadResult read(const std::string& path, std::size_t max_bytes = kDefaultMaxReadBytes) const;
  // Writes a temporary file beside the target, flushes it to storage and renames it over the
  // target, so the path holds either the old bytes or the new ones, never a part. On failure the
  // old file is untouched and the temporary file is gone.
  // The target must be absent or a regular file; anything else (a folder, a device such as
  // /dev/full, a pipe, a socket, a link to one of these or to nothing) is refused untouched. A
  // symbolic link to a regular file stays a link: its target is the file replaced.
  std::string write_atomic(const std::string& path, std::span<const std::uint8_t> bytes) const;
  // Moves a file, replacing what is at `to` (both in the same file system).
  std::string rename_file(const std::string& from, const std::string& to) const;
  // Copies a regular file with write_atomic, replacing what is at `to`.
  std::string copy_file(const std::string& from, const std::string& to) const;

 private:
  std::string data_folder_;
};

// "" when the address may be handed to a browser: http:// or https:// (either case), a host,
// and only printable ASCII without spaces. Otherwise the reason.
std::string check_web_url(std::string_view url);

// Quitting and opening web pages. Opening is recorded and, when spawning is on, handed to the
// desktop's opener as a plain argument vector, never through a shell.
class AppServices {
 public:
  AppServices() = default;
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;
  ~AppServices();

  void request_quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }
  void clear_quit_request() { quit_requested_ = false; }

  // Off (the default) in headless runs and tests: addresses are only recorded.
  void set_spawn_opener(bool spawn) { spawn_opener_ = spawn; }
  bool spawn_opener() const { return spawn_opener_; }
  // The program run as `opener URL`, found on PATH unless it holds a '/'.
  void set_opener(std::string program) { opener_ = std::move(program); }
  const std::string& opener() const { return opener_; }

  // Refuses what check_web_url refuses. Returns "" once the address is recorded (and the opener
  // started, when spawning is on); the opener's own outcome is not awaited.
  std::string open_url(std::string_view url);
  const std::vector<std::string>& opened_urls() const { return opened_urls_; }
  void clear_opened_urls() { opened_urls_.clear(); }

 private:
  void reap_finished();

  bool quit_requested_ = false;
  bool spawn_opener_ = false;
  std::string opener_ = "xdg-open";
  std::vector<std::string> opened_urls_;
  std::vector<pid_t> unreaped_;  // openers no waiting thread could be started for
};

}  // namespace gf
