// The data folder, whole-file reads, crash-safe writes that keep the old save on failure, and the
// web-page opener that refuses anything but http(s) and never goes through a shell.
#include "engine/files/files.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace gf {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Gives each test a new folder of its own under the system's temporary one and deletes it
// afterwards, so tests may leave files, links and changed permissions behind.
class FilesOnDisk : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in this string, so it must be writable, and the
    // final folder name is read back from it.
    std::string pattern = (fs::temp_directory_path() / "gemfall-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // Owner rights are put back before deleting, because a test that stops early can leave a
    // folder read-only and its entries could not be removed. The error_code overloads keep a
    // failure here from throwing out of the teardown.
    for (const auto& entry : fs::recursive_directory_iterator(root_, ec)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }

  std::string path(const std::string& name) const { return root_ + "/" + name; }

  // The stream is a temporary, so the file is flushed and closed when the statement ends and the
  // next line of a test can read it. An existing file is truncated first.
  static void put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  static std::string text_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root_))
      names.push_back(e.path().filename());
    // Directory iteration has no fixed order; sorting lets tests compare with a plain list. Only
    // the top level is listed, so a file inside a subfolder does not show.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string root_;
};

using AppServicesOnDisk = FilesOnDisk;

// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because the pointer from getenv may stop being valid
    // once the variable is changed. A null value means the variable is unset for the test.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // An empty optional means the variable did not exist, which is not the same as existing with
    // an empty value, so it is removed again rather than set to nothing.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the callers pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

Bytes bytes_of(std::string_view s) {
  return Bytes(s.begin(), s.end());
}

TEST(FilesDataFolder, DefaultFollowsXdgThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An XDG value counts only when it is an absolute path. Relative, empty and unset ones all lead
  // to .local/share under HOME, and gemfall is added in either case.
  const std::vector<Case> cases = {
      {"/data/xdg", "/home/ana", "/data/xdg/gemfall"},
      {"relative/xdg", "/home/ana", "/home/ana/.local/share/gemfall"},  // not absolute: ignored
      {"", "/home/ana", "/home/ana/.local/share/gemfall"},
      {nullptr, "/home/ana", "/home/ana/.local/share/gemfall"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop, so both variables return to their old values before the next case
    // sets them.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(Files::default_data_folder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    EXPECT_EQ(Files().data_folder(), c.expected);
  }
  // Without HOME the user database still names a home.
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", nullptr);
  const std::string fallback = Files::default_data_folder();
  // An empty answer is accepted too, since the account running the test may have no home in the
  // user database.
  if (!fallback.empty()) {
    EXPECT_TRUE(fallback.ends_with("/.local/share/gemfall")) << fallback;
  }
}

TEST_F(FilesOnDisk, EnsureDataFolderCreatesMissingFoldersOnce) {
  Files files(path("a/b/gemfall"));
  // An empty string means success here; on failure the string holds the reason. The write, copy,
  // rename and open_url calls below follow the same convention.
  EXPECT_EQ(files.ensure_data_folder(), "");
  EXPECT_TRUE(fs::is_directory(path("a/b/gemfall")));
  EXPECT_EQ(files.ensure_data_folder(), "");  // already there
  EXPECT_EQ(files.data_path("datos.dat"), path("a/b/gemfall/datos.dat"));

  // A regular file stands where the folder should be, so it cannot be created, and the message has
  // to name the path in the way.
  put(path("in-the-way"), "x");
  files.set_data_folder(path("in-the-way"));
  EXPECT_NE(files.ensure_data_folder().find("in-the-way"), std::string::npos);
  // With no folder set there is nothing to create, and that is reported as an error, not as
  // success.
  files.set_data_folder("");
  EXPECT_NE(files.ensure_data_folder(), "");
}

TEST_F(FilesOnDisk, ReadReturnsWholeFileOrReason) {
  Files files(root_);
  // The pattern runs through all 256 byte values, zero included, because 7 is odd: byte 37 is 259,
  // stored as 3. A read that stopped at a zero byte or changed line ends would not compare equal.
  std::string big(100000, '\0');
  for (std::size_t i = 0; i < big.size(); ++i)
    big[i] = static_cast<char>(i * 7);
  put(path("big"), big);
  put(path("empty"), "");
  // Opening a pipe for reading normally blocks until a writer appears, and none ever does here, so
  // the read has to turn it down without waiting.
  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);

  const FileReadResult whole = files.read(path("big"));
  ASSERT_TRUE(whole) << whole.error;
  EXPECT_EQ(*whole.bytes, bytes_of(big));
  // An empty file is a successful read with zero bytes, kept apart from a failed one by the
  // result's truth value.
  const FileReadResult empty = files.read(path("empty"));
  ASSERT_TRUE(empty) << empty.error;
  EXPECT_TRUE(empty.bytes->empty());
  EXPECT_TRUE(files.exists(path("big")));
  EXPECT_FALSE(files.exists(path("missing")));

  struct Case {
    std::string path;
    std::size_t max;
    const char* error_part;
  };
  // The last entry sets the limit one byte under the file's 100000 bytes.
  const std::vector<Case> refused = {
      {path("missing"), Files::kDefaultMaxReadBytes, "No such file"},
      {root_, Files::kDefaultMaxReadBytes, "it is a folder"},
      {path("pipe"), Files::kDefaultMaxReadBytes, "not a file"},  // and no hang
      {path("big"), 99999, "larger than 99999 bytes"},
  };
  for (const auto& c : refused) {
    const FileReadResult r = files.read(c.path, c.max);
    EXPECT_FALSE(r) << c.path;
    EXPECT_NE(r.error.find(c.error_part), std::string::npos) << r.error;
    // Each message names the path as well as the reason.
    EXPECT_NE(r.error.find(c.path), std::string::npos) << r.error;
  }
  // The limit is inclusive: a file of exactly 100000 bytes passes with a limit of 100000.
  EXPECT_TRUE(files.read(path("big"), 100000));
}

TEST_F(FilesOnDisk, WriteAtomicReplacesAndLeavesNoTemporaryFile) {
  Files files(root_);
  EXPECT_EQ(files.write_atomic(path("datos.dat"), bytes_of("first")), "");
  EXPECT_EQ(text_of(path("datos.dat")), "first");
  // The three writes go from short to longer to empty, so bytes left over from an earlier version
  // would show up in the text.
  EXPECT_EQ(files.write_atomic(path("datos.dat"), bytes_of("second, longer")), "");
  EXPECT_EQ(text_of(path("datos.dat")), "second, longer");
  EXPECT_EQ(files.write_atomic(path("datos.dat"), Bytes{}), "");
  EXPECT_EQ(text_of(path("datos.dat")), "");
  EXPECT_EQ(entries(), std::vector<std::string>{"datos.dat"});

  // A bare name lands in the working folder.
  const fs::path before = fs::current_path();
  // The working folder belongs to the whole process, so it is put back right after the write;
  // otherwise later tests would run in a folder that the teardown deletes.
  fs::current_path(root_);
  EXPECT_EQ(files.write_atomic("bare.dat", bytes_of("here")), "");
  fs::current_path(before);
  EXPECT_EQ(text_of(path("bare.dat")), "here");
}

TEST_F(FilesOnDisk, WriteAtomicFailureKeepsTheOldFile) {
  Files files(root_);
  // The target is a folder: the final rename fails after the data was written.
  fs::create_directory(path("datos.dat"));
  // The file inside shows that the folder's contents survive the failed write, not just its name.
  put(path("datos.dat/inside"), "kept");
  std::string error = files.write_atomic(path("datos.dat"), bytes_of("new"));
  EXPECT_NE(error.find("cannot replace " + path("datos.dat")), std::string::npos) << error;
  EXPECT_EQ(text_of(path("datos.dat/inside")), "kept");
  EXPECT_EQ(entries(), std::vector<std::string>{"datos.dat"});

  // The folder is missing: nothing to create the temporary file in.
  error = files.write_atomic(path("gone/datos.dat"), bytes_of("new"));
  EXPECT_NE(error.find("cannot create a temporary file in " + path("gone")), std::string::npos)
      << error;
  // The write does not create missing parent folders; that is the job of ensure_data_folder.
  EXPECT_FALSE(fs::exists(path("gone")));

  // A read-only folder holds back everyone but root.
  if (::geteuid() != 0) {
    fs::create_directory(path("ro"));
    put(path("ro/datos.dat"), "old save");
    // Without the write right, files in the folder can be read but no entry can be added or
    // renamed, so the write fails before it can touch the old save.
    fs::permissions(path("ro"), fs::perms::owner_read | fs::perms::owner_exec);
    error = files.write_atomic(path("ro/datos.dat"), bytes_of("new"));
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    fs::permissions(path("ro"), fs::perms::owner_all);
    EXPECT_EQ(text_of(path("ro/datos.dat")), "old save");
    // One entry means that only the old save is there, with no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(path("ro")), fs::directory_iterator()), 1);
  }
}

// What may stand at the path of a write: only a regular file is replaced (or created). A link
// to a regular file is written through, as a player who keeps the save elsewhere expects;
// anything else is refused and left as it was.
TEST_F(FilesOnDisk, WriteAtomicReplacesOnlyRegularFiles) {
  struct Case {
    const char* what;
    std::function<bool(const std::string& at)> make;  // false: this machine cannot make it
    std::string error;                                // "" when written; else a part of it
    const char* written = "datos.dat";                // where the bytes land when written
  };
  const std::string at = path("datos.dat");
  // Returns a maker that links to the given target. symlink does not check that the target exists,
  // which is how the link to nothing is made.
  auto link_to = [](const char* target) {
    return [target](const std::string& p) { return ::symlink(target, p.c_str()) == 0; };
  };
  const std::vector<Case> cases = {
      {"nothing", [](const std::string&) { return true; }, ""},
      {"a regular file", [](const std::string& p) { return bool(std::ofstream(p) << "old"); }, ""},
      {"a link to a regular file",
       [&](const std::string& p) {
         put(path("real.dat"), "old");
         // The target is relative, so it is resolved from the folder that holds the link, not from
         // the working folder.
         return ::symlink("real.dat", p.c_str()) == 0;
       },
       "", "real.dat"},
      {"a link to a link to a regular file",
       [&](const std::string& p) {
         put(path("real.dat"), "old");
         // Two hops: datos.dat points to middle, which points to real.dat. The bytes must land in
         // real.dat with both links still in place.
         return ::symlink("real.dat", path("middle").c_str()) == 0 &&
                ::symlink(path("middle").c_str(), p.c_str()) == 0;
       },
       "", "real.dat"},
      {"a folder", [](const std::string& p) { return fs::create_directory(p); },
       "cannot replace " + at + ": it is a folder, not a regular file"},
      {"a pipe", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
       "cannot replace " + at + ": it is a pipe, not a regular file"},
      {"a socket",
       [](const std::string& p) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         // The socket path has a small fixed size. Using >= leaves room for the closing zero,
         // which is already there because the address starts zeroed.
         if (fd < 0 || p.size() >= sizeof address.sun_path) return false;
         std::copy(p.begin(), p.end(), address.sun_path);
         // bind creates the socket file, and closing the descriptor does not remove it, so the
         // path still holds a socket when the write is tried.
         const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
         ::close(fd);
         return bound;
       },
       "cannot replace " + at + ": it is a socket, not a regular file"},
      // Root may make a device node of its own, like /dev/full, without touching /dev.
      {"a device",
       [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0; },
       "cannot replace " + at + ": it is a device, not a regular file"},
      {"a link to a device", link_to("/dev/full"),
       "cannot replace " + at + ": it is a symbolic link to a device, not to a regular file"},
      {"a link to a folder", link_to("/"),
       "cannot replace " + at + ": it is a symbolic link to a folder, not to a regular file"},
      {"a link to nothing", link_to("nowhere.dat"),
       "cannot replace " + at + ": it is a symbolic link to nothing (No such file or directory)"},
  };
  Files files(root_);
  for (const Case& c : cases) {
    // All cases use the same path, so the folder is emptied before each one. remove_all deletes a
    // symbolic link itself and does not follow it, which matters for the links to / and to
    // /dev/full.
    for (const auto& e : fs::directory_iterator(root_))
      fs::remove_all(e.path());
    // Some kinds need rights the user may lack, such as a device node without root; those cases
    // are skipped and printed instead of failing.
    if (!c.make(at)) {
      std::printf("skipped: cannot make %s here\n", c.what);
      continue;
    }
    // symlink_status looks at the link and not at its target, so a link to nothing still counts as
    // existing and has the type symlink.
    const fs::file_status before = fs::symlink_status(at);
    const std::vector<std::string> entries_before = entries();
    const std::string error = files.write_atomic(at, bytes_of("new"));
    if (c.error.empty()) {
      EXPECT_EQ(error, "") << c.what;
      EXPECT_EQ(text_of(path(c.written)), "new") << c.what;
      // A link stays a link; a new file is a regular one.
      const fs::file_type kept = fs::exists(before) ? before.type() : fs::file_type::regular;
      EXPECT_EQ(fs::symlink_status(at).type(), kept) << c.what;
    } else {
      // The whole message is compared, path included.
      EXPECT_EQ(error, c.error) << c.what;
      EXPECT_EQ(fs::symlink_status(at).type(), before.type()) << c.what;
    }
    // No temporary file is left behind.
    const std::vector<std::string> expected =
        fs::exists(before) ? entries_before : std::vector<std::string>{"datos.dat"};
    // When something stood at the path, the list of names must be unchanged. For the link to
    // nothing this also shows that nowhere.dat was not created.
    EXPECT_EQ(entries(), expected) << c.what;
  }
}

TEST_F(FilesOnDisk, RenameAndCopyKeepAnUnreadableSaveAside) {
  Files files(root_);
  put(path("datos.dat"), "damaged");
  // The copy comes first because it leaves the source in place, while the rename takes it away.
  EXPECT_EQ(files.copy_file(path("datos.dat"), path("datos.dat.copy")), "");
  EXPECT_EQ(files.rename_file(path("datos.dat"), path("datos.dat.unreadable")), "");
  EXPECT_FALSE(files.exists(path("datos.dat")));
  EXPECT_EQ(text_of(path("datos.dat.unreadable")), "damaged");
  EXPECT_EQ(text_of(path("datos.dat.copy")), "damaged");

  EXPECT_NE(files.rename_file(path("missing"), path("x")).find("cannot move"), std::string::npos);
  EXPECT_NE(files.copy_file(path("missing"), path("x")).find("No such file"), std::string::npos);
  // Neither failed call may leave a file at the destination.
  EXPECT_FALSE(files.exists(path("x")));
}

TEST(AppServices, QuitRequestIsAFlag) {
  AppServices app;
  EXPECT_FALSE(app.quit_requested());
  app.request_quit();
  // Asking twice is the same as asking once: nothing is counted, so a single clear is enough
  // below.
  app.request_quit();
  EXPECT_TRUE(app.quit_requested());
  app.clear_quit_request();
  EXPECT_FALSE(app.quit_requested());
}

TEST(AppServices, OpenUrlAcceptsOnlyWebAddresses) {
  struct Case {
    std::string url;
    const char* error_part;  // nullptr: accepted
  };
  // The scheme matches in any letter case and must start at the first character, so a leading
  // space is refused. The entry with an explicit length of 21 takes the 20 characters of the
  // address plus the zero byte, which a plain literal would have ended at.
  const std::vector<Case> cases = {
      {"https://example.com/privacy", nullptr},
      {"http://example.com", nullptr},
      {"HTTPS://Example.com/Pol%C3%ADtica?lang=es#top", nullptr},
      {"https://example.com/a;b&c=$(id)|`x`", nullptr},  // harmless: no shell ever sees it
      {"", "only http:// and https://"},
      {"file:///etc/passwd", "only http:// and https://"},
      {"javascript:alert(1)", "only http:// and https://"},
      {"ftp://example.com", "only http:// and https://"},
      {"mailto:a@example.com", "only http:// and https://"},
      {"--help", "only http:// and https://"},
      {"/usr/bin/xterm", "only http:// and https://"},
      {" https://example.com", "only http:// and https://"},
      {"https:/example.com", "only http:// and https://"},
      {"httpx://example.com", "only http:// and https://"},
      {"https://", "no host"},
      {"https:///etc/passwd", "no host"},
      {"https://example.com/a b", "a space"},
      {"https://example.com/\n--new-window", "a control character"},
      {"https://example.com/\t", "a control character"},
      {std::string("https://example.com/\0x", 21), "a control character"},
      {"https://example.com/\x7f", "a control character"},
      {"https://ex\xc3\xa1mple.com", "non-ASCII"},
  };
  AppServices app;
  std::vector<std::string> accepted;
  for (const auto& c : cases) {
    const std::string error = app.open_url(c.url);
    // check_web_url must give the same answer as open_url, so callers can test an address without
    // opening it.
    EXPECT_EQ(check_web_url(c.url), error);
    if (c.error_part == nullptr) {
      EXPECT_EQ(error, "") << c.url;
      accepted.push_back(c.url);
    } else {
      EXPECT_NE(error.find(c.error_part), std::string::npos)
          << testing::PrintToString(c.url) << ": " << error;
      // The message stays on one line even when the address itself holds a line break.
      EXPECT_EQ(error.find('\n'), std::string::npos);
    }
  }
  // Headless by default: recorded, not spawned.
  EXPECT_FALSE(app.spawn_opener());
  // Only accepted addresses are recorded, in the order they were opened.
  EXPECT_EQ(app.opened_urls(), accepted);
  app.clear_opened_urls();
  EXPECT_TRUE(app.opened_urls().empty());
}

TEST_F(AppServicesOnDisk, OpenUrlHandsTheAddressToTheOpenerAsOneArgument) {
  // A stand-in opener that writes down the arguments it was given.
  const std::string opener = path("opener");
  // The script writes its argument count and first argument to a temporary name and then moves it
  // into place, so the waiting loop below cannot see a half-written file.
  put(opener,
      "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" "
      "\"$0.args\"\n");
  fs::permissions(opener, fs::perms::owner_all);
  // A shell would expand this address and run touch, creating the file pwned. Handed over as one
  // plain argument, it arrives unchanged.
  const std::string url = "https://example.com/p?a=1;touch${IFS}" + path("pwned") + "&b=$(id)|`id`";

  AppServices app;
  app.set_spawn_opener(true);
  app.set_opener(opener);
  ASSERT_EQ(app.open_url(url), "");
  EXPECT_EQ(app.opened_urls(), std::vector<std::string>{url});

  // open_url need not wait for the opener to finish, so the test polls for its output. After ten
  // seconds it gives up, and the comparison below fails instead of hanging.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fs::exists(opener + ".args") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(text_of(opener + ".args"), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(path("pwned")));

  // A refused address never starts the opener.
  EXPECT_NE(app.open_url("file:///etc/passwd"), "");
  // Still one entry: the refused address was not recorded either.
  EXPECT_EQ(app.opened_urls().size(), 1u);
}

TEST(AppServices, OpenUrlReportsAMissingOpener) {
  AppServices app;
  app.set_spawn_opener(true);
  app.set_opener("/nonexistent/gemfall-opener");
  const std::string error = app.open_url("https://example.com");
  EXPECT_NE(error.find("cannot start /nonexistent/gemfall-opener"), std::string::npos) << error;
  // An address counts as opened only once the opener has started, so a failed start leaves the
  // list empty.
  EXPECT_TRUE(app.opened_urls().empty());
}

}  // namespace
}  // namespace gf
