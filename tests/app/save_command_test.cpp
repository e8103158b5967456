// `gemfall save show` and `gemfall save write` run as the real executable: the JSON line, the
// exit statuses and the usage.
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/files/files.hpp"
#include "engine/save/nrbf.hpp"

// POSIX leaves this declaration to the program; posix_spawn below hands it on so that the child
// gets the test's own environment.
extern char** environ;

namespace gf {
namespace {

namespace fs = std::filesystem;

// The reference saves are read from the source tree, so the tests work from any current folder.
std::string reference(const std::string& name) {
  return std::string(GEMFALL_SOURCE_DIR) + "/tests/data/save/" + name;
}

// Binary mode keeps the bytes exact for comparing saves. A file that cannot be opened gives an
// empty string, so the tests that write assert the exit status before they compare.
std::string text_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A save file that the write command refuses to make (values only other writers produce).
void write_record(const std::string& path, const SaveRecord& record) {
  // write_atomic reports success as an empty string. A failed ASSERT returns from this helper
  // only; the calling test goes on.
  ASSERT_EQ(Files().write_atomic(path, write_save_record(record)), "");
}

struct CommandRun {
  // The exit code, or -1 if the process did not start or did not exit normally, which matches none
  // of the statuses expected here.
  int status;
  std::string out;
  std::string err;
};

// Runs `gemfall save ARGS...` as its own process, without a shell, and collects what it printed.
CommandRun run(std::vector<std::string> args) {
  // args is a copy, so the program and its subcommand can be put in front. With no shell between,
  // empty arguments and odd bytes arrive unchanged.
  args.insert(args.begin(), {GEMFALL_BINARY, "save"});
  // These pointers lead into the strings of args, which must not be changed or moved until the
  // process has been spawned.
  std::vector<char*> argv;
  for (auto& a : args)
    argv.push_back(a.data());
  // posix_spawn finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);

  std::string out_path = (fs::temp_directory_path() / "gemfall-save-out-XXXXXX").string();
  std::string err_path = (fs::temp_directory_path() / "gemfall-save-err-XXXXXX").string();
  // mkstemp writes the real name over the X's, so out_path is the file's true path from here on.
  // Files, unlike pipes, cannot fill up and block the child while this process waits for it.
  const int out_fd = ::mkstemp(out_path.data());
  const int err_fd = ::mkstemp(err_path.data());
  EXPECT_GE(out_fd, 0);
  EXPECT_GE(err_fd, 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Done in the child only: its stdout and stderr go to separate files, while the test's own
  // streams stay as they are.
  posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  posix_spawn_file_actions_adddup2(&actions, err_fd, 2);
  pid_t pid = -1;
  int status = -1;
  if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    // A signal can interrupt the wait; without the retry the status would be read before the child
    // had ended.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  ::close(out_fd);
  ::close(err_fd);
  // Read by path after the child has ended, when its output is complete, and before the files are
  // unlinked.
  CommandRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, text_of(out_path),
                 text_of(err_path)};
  ::unlink(out_path.c_str());
  ::unlink(err_path.c_str());
  return run;
}

// Gives each test a new folder of its own, so file names such as c.dat can recur between tests and
// a test can count what its folder holds.
class SaveCommand : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gemfall-save-XXXXXX").string();
    // mkdtemp fills in the pattern in place, so root_ is taken from it only after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    // With an error code remove_all does not throw, so a failed clean-up does not fail the test.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string path(const std::string& name) const { return root_ + "/" + name; }

  std::string root_;
};

TEST_F(SaveCommand, ShowPrintsOneJsonLine) {
  struct Case {
    const char* file;
    const char* json;
  };
  // The file names spell out the levels, coins and language stored; "none" becomes a JSON null,
  // not an empty string.
  const std::vector<Case> cases = {
      {"datos-3-125-Espanol.dat",
       R"({"nivelesDesbloqueados":3,"Coins":125,"IdiomaSeleccionadoGM":"Espanol"})"},
      {"datos-0-0-none.dat", R"({"nivelesDesbloqueados":0,"Coins":0,"IdiomaSeleccionadoGM":null})"},
      {"datos-14-999-Ingles.dat",
       R"({"nivelesDesbloqueados":14,"Coins":999,"IdiomaSeleccionadoGM":"Ingles"})"},
  };
  for (const auto& c : cases) {
    const CommandRun r = run({"show", reference(c.file)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string(c.json) + "\n");
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(SaveCommand, WriteMatchesTheReferenceAndShowReadsItBack) {
  ASSERT_EQ(
      run({"write", path("a.dat"), "--levels", "3", "--coins", "125", "--language", "Espanol"})
          .status,
      0);
  // Compared byte for byte, so the writer has to reproduce the reference format and not merely
  // something that show can read.
  EXPECT_EQ(text_of(path("a.dat")), text_of(reference("datos-3-125-Espanol.dat")));
  // Options in any order; no language is the null object.
  ASSERT_EQ(run({"write", "--coins", "0", path("b.dat"), "--levels", "0"}).status, 0);
  EXPECT_EQ(text_of(path("b.dat")), text_of(reference("datos-0-0-none.dat")));

  // 2147483647 is the largest signed 32-bit value and has to be accepted; one more is refused as a
  // number in the bad-argument test.
  const CommandRun r = run(
      {"write", path("c.dat"), "--levels", "14", "--coins", "2147483647", "--language", "Ingles"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(
      run({"show", path("c.dat")}).out,
      "{\"nivelesDesbloqueados\":14,\"Coins\":2147483647,\"IdiomaSeleccionadoGM\":\"Ingles\"}\n");
  // Show reads what other writers may have put in a file, out-of-range values included.
  write_record(path("c.dat"), {-2147483648, 2147483647, std::nullopt});
  EXPECT_EQ(run({"show", path("c.dat")}).out,
            "{\"nivelesDesbloqueados\":-2147483648,\"Coins\":2147483647,"
            "\"IdiomaSeleccionadoGM\":null}\n");
  // Only a.dat, b.dat and c.dat remain: writing c.dat twice adds no entry, and no temporary file
  // is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 3);
}

TEST_F(SaveCommand, ShowEscapesTheLanguageAsJson) {
  // Mixes what JSON must escape (quote, backslash, control characters) with what may stay as it
  // is: the slash and UTF-8 sequences of two and four bytes.
  const std::string language = "say \"hi\"\\\n\t\x01\x1f/\xc3\xb1\xf0\x9f\x92\x8e";
  write_record(path("s.dat"), {1, 2, language});
  const CommandRun r = run({"show", path("s.dat")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\"nivelesDesbloqueados\":1,\"Coins\":2,\"IdiomaSeleccionadoGM\":"
            "\"say \\\"hi\\\"\\\\\\n\\t\\u0001\\u001f/\xc3\xb1\xf0\x9f\x92\x8e\"}\n");
  // The line feed inside the language has to come out as an escape, leaving the final one as the
  // only real line break.
  ASSERT_EQ(r.out.find('\n'), r.out.size() - 1);
  const auto json = nlohmann::json::parse(r.out);
  // An independent JSON parser must get the original bytes back, so the escapes are valid and lose
  // nothing.
  EXPECT_EQ(json["IdiomaSeleccionadoGM"].get<std::string>(), language);
  EXPECT_EQ(json["Coins"].get<int>(), 2);
}

TEST_F(SaveCommand, UnreadableFileGivesOneLineAndStatusOne) {
  std::ofstream(path("empty.dat"));
  std::ofstream(path("text.dat")) << "not a save";
  // Losing three bytes at the end leaves a valid beginning, so the reader gets past the header
  // before the data runs out; text.dat fails at the header itself.
  std::string cut = text_of(reference("datos-3-125-Espanol.dat"));
  cut.resize(cut.size() - 3);
  std::ofstream(path("cut.dat"), std::ios::binary) << cut;

  struct Case {
    std::string file;
    const char* reason_part;
  };
  const std::vector<Case> cases = {
      {path("missing.dat"), "missing.dat is missing: No such file or directory"},
      {path("empty.dat"), "file is empty"},
      {path("text.dat"), "expected a SerializedStreamHeader record"},
      {path("cut.dat"), "truncated"},
      {root_, "it is a folder"},
  };
  for (const auto& c : cases) {
    const CommandRun r = run({"show", c.file});
    EXPECT_EQ(r.status, 1) << c.file;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.reason_part), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.file), std::string::npos) << r.err;
    // The first line break is also the last character, so the message is exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

TEST_F(SaveCommand, WriteFailureKeepsTheOldFileAndGivesStatusOne) {
  // A folder in the file's place makes the replacement fail; it must still be there afterwards.
  fs::create_directory(path("datos.dat"));
  const CommandRun r = run({"write", path("datos.dat"), "--levels", "1", "--coins", "1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot replace"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_directory(path("datos.dat")));
  // The parent folder does not exist, and write reports that instead of creating it.
  EXPECT_EQ(run({"write", path("none/datos.dat"), "--levels", "1", "--coins", "1"}).status, 1);

  // Not a file: refused and left as it is. A link to a file is written through.
  fs::create_symlink("/dev/full", path("full.dat"));
  // Opening a pipe for writing normally waits for a reader, and here there is none, so write has
  // to refuse it by its kind or this test would hang.
  ASSERT_EQ(::mkfifo(path("pipe.dat").c_str(), 0600), 0);
  for (const char* name : {"full.dat", "pipe.dat"}) {
    const CommandRun refused = run({"write", path(name), "--levels", "1", "--coins", "1"});
    EXPECT_EQ(refused.status, 1) << name;
    // The text stops at "it is a " because one target is a device reached through a link and the
    // other is a pipe.
    EXPECT_NE(refused.err.find("cannot replace " + path(name) + ": it is a "), std::string::npos)
        << refused.err;
  }
  EXPECT_TRUE(fs::is_symlink(path("full.dat")));
  EXPECT_TRUE(fs::is_fifo(path("pipe.dat")));
  // The relative target is resolved from the link's own folder, so it means the elsewhere.dat
  // created on the next line.
  fs::create_symlink("elsewhere.dat", path("linked.dat"));
  std::ofstream(path("elsewhere.dat")) << "old";
  ASSERT_EQ(
      run({"write", path("linked.dat"), "--levels", "3", "--coins", "125", "--language", "Espanol"})
          .status,
      0);
  // Renaming a new file over the link would have replaced it; the link must survive and its target
  // must hold the new bytes.
  EXPECT_TRUE(fs::is_symlink(path("linked.dat")));
  EXPECT_EQ(text_of(path("elsewhere.dat")), text_of(reference("datos-3-125-Espanol.dat")));
}

TEST_F(SaveCommand, BadArgumentsPrintUsageAndStatusTwo) {
  const std::string f = path("x.dat");
  // Covers missing, repeated, unknown and surplus arguments and unusable values. 2147483648 and
  // -2147483649 lie one step outside signed 32 bits, and levels 15 one above the limit. The byte
  // f1 followed by an "o" is not valid UTF-8.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"shows", f},
      {"show"},
      {"show", f, f},
      {"write"},
      {"write", f},
      {"write", f, "--levels", "1"},
      {"write", f, "--coins", "1"},
      {"write", "--levels", "1", "--coins", "1"},
      {"write", f, "--levels", "1", "--coins"},
      {"write", f, "--levels", "one", "--coins", "1"},
      {"write", f, "--levels", "1x", "--coins", "1"},
      {"write", f, "--levels", "", "--coins", "1"},
      {"write", f, "--levels", "2147483648", "--coins", "1"},
      {"write", f, "--levels", "1", "--coins", "-2147483649"},
      {"write", f, "--levels", "1", "--levels", "2", "--coins", "1"},
      {"write", f, "--levels", "1", "--coins", "1", "--language", "a", "--language", "b"},
      {"write", f, "--levels", "1", "--coins", "1", "--language"},
      {"write", f, "--levels", "1", "--coins", "1", "--language", "Espa\xf1ol"},
      {"write", f, "--levels", "1", "--coins", "1", "--lang", "Ingles"},
      {"write", f, f, "--levels", "1", "--coins", "1"},
      // Only what the game could have saved: levels 0-14, coins from 0, a known language.
      {"write", f, "--levels", "-1", "--coins", "1"},
      {"write", f, "--levels", "15", "--coins", "1"},
      {"write", f, "--levels", "1", "--coins", "-1"},
      {"write", f, "--levels", "1", "--coins", "1", "--language", "espanol"},
      {"write", f, "--levels", "1", "--coins", "1", "--language", ""},
      {"write", f, "--levels", "1", "--coins", "1", "--language", "English"},
  };
  for (const auto& args : cases) {
    const CommandRun r = run(args);
    EXPECT_EQ(r.status, 2) << testing::PrintToString(args);
    EXPECT_NE(r.err.find("usage: gemfall save show FILE"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // Every case that names a file uses this one path, so a single look at the end shows that none
  // of them wrote it.
  EXPECT_FALSE(fs::exists(f));
}

}  // namespace
}  // namespace gf
