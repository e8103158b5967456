// The game's files and the few application services it asks of the platform: the per-user data
// folder where the save lives, whole-file reads and crash-safe writes, quitting and web pages.
#include "engine/files/files.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

// Turns POSIX file and process calls into results that carry a one-line reason instead of
// throwing. Reads judge the opened descriptor rather than the path, and writes go through a
// uniquely named neighbour that is flushed before it is renamed over the target. Copying is a read
// followed by such a write. Web addresses pass a textual check first, may then be handed to a
// child process, and are recorded last, so a refused or unstartable one leaves no record.
extern char** environ;

namespace gf {
namespace {

std::string reason(int err) {
  return std::error_code(err, std::generic_category()).message();
}

std::string failure(std::string_view action, const std::string& path, int err) {
  return "cannot " + std::string(action) + " " + path + ": " + reason(err);
}

// A signal arriving during open makes it fail with EINTR, which is no real failure, so the call is
// repeated. On any other failure errno is left as open set it, and callers read it straight after.
int open_retrying(const char* path, int flags, mode_t mode = 0) {
  int fd = -1;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The folder part as open and rename need it: "a/save" gives "a", "/save" gives "/", and a bare
// "save" gives "." because an empty string names no folder.
std::string parent_folder(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string base_name(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string home_folder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // The strings in entry point into this buffer, so pw_dir must be copied into the returned string
  // before the buffer goes. sysconf may answer -1 for no fixed limit, hence the fallback size.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
    return found->pw_dir;
  }
  return {};
}

// Names stay unique within the process; O_EXCL guards against every other writer.
std::atomic<unsigned> temp_counter{0};

}  // namespace

std::string Files::default_data_folder() {
  // A relative value is passed over and the home folder is used instead, so the result does not
  // shift with the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::string(xdg) + "/gemfall";
  }
  std::string home = home_folder();
  if (home.empty()) return {};
  return home + "/.local/share/gemfall";
}

Files::Files() : data_folder_(default_data_folder()) {}

Files::Files(std::string data_folder) : data_folder_(std::move(data_folder)) {}

std::string Files::ensure_data_folder() const {
  if (data_folder_.empty()) {
    return "no per-user data folder: neither XDG_DATA_HOME nor HOME names one";
  }
  // The error_code overload keeps this from throwing. Its bool result is ignored because false
  // also means the folder was already there; only ec tells a failure.
  std::error_code ec;
  std::filesystem::create_directories(data_folder_, ec);
  if (ec) return "cannot create data folder " + data_folder_ + ": " + ec.message();
  if (!std::filesystem::is_directory(data_folder_, ec)) {
    return "data folder " + data_folder_ + " is not a folder";
  }
  return {};
}

std::string Files::data_path(std::string_view name) const {
  return data_folder_ + "/" + std::string(name);
}

bool Files::exists(const std::string& path) const {
  // stat follows links, so a link to nothing counts as absent here, while replace_target sees the
  // link itself and refuses it.
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

FileReadResult Files::read(const std::string& path, std::size_t max_bytes) const {
  // Non-blocking open so that a pipe in the file's place cannot hang the game.
  const int fd = open_retrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return {std::nullopt, failure("open", path, errno)};
  // Asked of the descriptor, not the path, so type and size belong to the very file being read
  // even if the path is replaced meanwhile.
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // close may overwrite errno, so it is saved first.
    const int err = errno;
    ::close(fd);
    return {std::nullopt, failure("inspect", path, err)};
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return {std::nullopt,
            "cannot read " + path + ": " + (S_ISDIR(st.st_mode) ? "it is a folder" : "not a file")};
  }
  if (static_cast<std::uint64_t>(st.st_size) > max_bytes) {
    ::close(fd);
    return {std::nullopt,
            "cannot read " + path + ": larger than " + std::to_string(max_bytes) + " bytes"};
  }

  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
  std::size_t filled = 0;
  for (;;) {
    // The file may have grown since fstat; keep reading, within the limit.
    if (filled == bytes.size()) {
      // One byte beyond the limit is enough to prove the file too large, so the buffer never grows
      // past max_bytes + 1 and the check after the loop refuses it. A file of 10000 bytes fills
      // its buffer, grows it to 20000, reads 0 for end of file and is trimmed back to 10000. One
      // reporting size 0 starts with a buffer of 4096.
      if (bytes.size() >= max_bytes + 1) break;
      bytes.resize(std::min(max_bytes + 1, std::max<std::size_t>(bytes.size() * 2, 4096)));
    }
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return {std::nullopt, failure("read", path, err)};
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (filled > max_bytes) {
    return {std::nullopt,
            "cannot read " + path + ": larger than " + std::to_string(max_bytes) + " bytes"};
  }
  bytes.resize(filled);
  return {std::move(bytes), {}};
}

namespace {

const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// The file that write_atomic replaces for `path`: the path itself when absent or a regular
// file, the resolved target of a link to a regular file. "" in `error` otherwise.
std::string replace_target(const std::string& path, std::string& error) {
  // lstat describes a link itself rather than its target, which is what lets the two be told apart
  // below.
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    // Nothing to replace is fine. A missing parent folder also lands here and is reported when the
    // temporary file cannot be created.
    if (errno == ENOENT) return path;
    error = failure("inspect", path, errno);
    return {};
  }
  if (S_ISREG(st.st_mode)) return path;
  if (!S_ISLNK(st.st_mode)) {
    error = "cannot replace " + path + ": it is " + kind_of(st.st_mode) + ", not a regular file";
    return {};
  }
  // A link: the save a player links elsewhere is written there, and the link is kept.
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) {
    error = "cannot replace " + path + ": it is a symbolic link to nothing (" + reason(errno) + ")";
    return {};
  }
  if (!S_ISREG(target.st_mode)) {
    error = "cannot replace " + path + ": it is a symbolic link to " + kind_of(target.st_mode) +
            ", not to a regular file";
    return {};
  }
  // Renaming over the link would replace the link, so the caller gets the real path. realpath
  // allocates the result, which is freed once copied.
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) {
    error = failure("resolve the link", path, errno);
    return {};
  }
  std::string out(resolved);
  std::free(resolved);
  return out;
}

}  // namespace

std::string Files::write_atomic(const std::string& requested,
                                std::span<const std::uint8_t> bytes) const {
  if (requested.empty()) return "cannot write a file with an empty name";
  std::string why;
  const std::string path = replace_target(requested, why);
  if (path.empty()) return why;
  const std::string folder = parent_folder(path);
  // Same folder as the target, since rename cannot cross file systems. For "/d/save" in process 42
  // the first name is "/d/.save.tmp-42-0".
  const std::string prefix = folder + "/." + base_name(path) + ".tmp-" + std::to_string(::getpid());

  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = prefix + "-" + std::to_string(temp_counter.fetch_add(1));
    fd = open_retrying(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    // Only a name already taken is worth another try with the next number; any other error would
    // repeat.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return failure("create a temporary file in", folder, errno);

  // err is taken by value before close and unlink can change errno. Usable only while fd is still
  // open.
  auto abandon = [&](std::string_view action, int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    return failure(action, temp, err);
  };

  std::size_t done = 0;
  // write may accept only part of the bytes, so it continues from where the last call stopped.
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return abandon("write", errno);
    }
    done += static_cast<std::size_t>(put);
  }
  // Must come before the rename; otherwise a crash could leave the target's name on data that
  // never reached storage.
  if (::fsync(fd) != 0) return abandon("flush", errno);
  // Handled without abandon, which would close the descriptor a second time.
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return failure("close", temp, err);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return failure("replace", path, err);
  }
  // Make the rename itself durable; the new bytes are already in place if this fails.
  if (const int dir = open_retrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

std::string Files::rename_file(const std::string& from, const std::string& to) const {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    return "cannot move " + from + " to " + to + ": " + reason(errno);
  }
  return {};
}

std::string Files::copy_file(const std::string& from, const std::string& to) const {
  // The source is wholly in memory before the target is touched, so copying a file onto itself
  // works. The default read limit applies.
  FileReadResult source = read(from);
  if (!source) return source.error;
  return write_atomic(to, *source.bytes);
}

std::string check_web_url(std::string_view url) {
  // Quotes at most 60 characters and turns unprintable bytes into '?', so the message stays on one
  // line.
  auto refuse = [&](std::string_view why) {
    std::string shown;
    for (char c : url.substr(0, 60)) {
      const auto u = static_cast<unsigned char>(c);
      shown += (u >= 0x20 && u < 0x7f) ? c : '?';
    }
    if (url.size() > 60) shown += "...";
    return "refused to open '" + shown + "': " + std::string(why);
  };
  // Only the address is folded to lower case; the scheme passed in must already be.
  auto starts_with_nocase = [&](std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != scheme[i]) return false;
    }
    return true;
  };

  std::size_t rest = 0;
  if (starts_with_nocase("https://")) {
    rest = 8;
  } else if (starts_with_nocase("http://")) {
    rest = 7;
  } else {
    return refuse("only http:// and https:// addresses are opened");
  }
  for (char c : url) {
    // Where char is signed, a byte such as 0xC3 would be negative and be taken for a control
    // character.
    const auto u = static_cast<unsigned char>(c);
    if (u == ' ') return refuse("it contains a space");
    if (u < 0x20 || u == 0x7f) return refuse("it contains a control character");
    if (u >= 0x80) return refuse("it contains a non-ASCII byte (percent-encode it)");
  }
  if (rest == url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') {
    return refuse("it names no host");
  }
  return {};
}

AppServices::~AppServices() {
  reap_finished();
}

void AppServices::reap_finished() {
  // waitpid gives 0 while the child still runs, which keeps it listed. Its pid means it was just
  // reaped and -1 that it cannot be waited for; both drop it. WNOHANG keeps this from blocking,
  // even in the destructor.
  std::erase_if(unreaped_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

std::string AppServices::open_url(std::string_view url) {
  if (std::string why = check_web_url(url); !why.empty()) return why;
  std::string address(url);
  if (spawn_opener_) {
    reap_finished();
    // argv needs writable strings, so copies are passed. address must stay intact until the spawn
    // is over and is moved into the record only afterwards.
    std::string program = opener_;
    char* argv[] = {program.data(), address.data(), nullptr};

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The opener must not inherit a blocked signal mask from the game's threads.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    const int err = ::posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    // posix_spawnp returns the error number itself rather than setting errno.
    if (err != 0) return "cannot start " + program + ": " + reason(err);

    // Reap the opener whenever it ends, so it never lingers as a zombie.
    try {
      // Captures only the pid, so the detached thread may outlive this object.
      std::thread([pid] {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
      }).detach();
    } catch (const std::system_error&) {
      // With no thread to wait for it, the child is polled on the next spawning open_url and at
      // destruction.
      unreaped_.push_back(pid);
    }
  }
  opened_urls_.push_back(std::move(address));
  return {};
}

}  // namespace gf
