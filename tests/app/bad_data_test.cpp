// Bad data through the executable: `check` and `run` refuse it with the same one line on stderr
// and status 1, and `check` without names goes through every data file, used or not.
// Quick to run alone with the loader's table: `ctest -R BadInput` in the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_binary.hpp"

namespace {

namespace fs = std::filesystem;
using gf::test::Outcome;
using gf::test::run_gemfall_apart;

// A data folder with the files the runtime reads at start, copied from the game's.
struct DataDir {
  // Owned by this object: emptied when it is built and deleted with it. The path depends only on
  // the name given, so two tests that may run at once need different names.
  fs::path root;
  explicit DataDir(const std::string& name)
      : root(fs::temp_directory_path() / ("gemfall-bad-data-" + name)) {
    // Leftovers of an interrupted run have to go first: copy_file throws when its target exists,
    // and a check without names would report stray files too.
    fs::remove_all(root);
    // Made before the copies below, because copy_file does not create folders and bindings.json
    // goes into input/.
    for (const char* folder : {"scenes", "prefabs", "animators", "input"})
      fs::create_directories(root / folder);
    for (const char* file : {"settings.json", "physics.json", "input/bindings.json"})
      fs::copy_file(fs::path(GEMFALL_DATA_DIR) / file, root / file);
  }
  ~DataDir() { fs::remove_all(root); }
  // Replaces the file if it exists and returns its full path, spelled the way the tests expect to
  // find it at the start of a message.
  std::string write(const std::string& rel, const std::string& text) const {
    // Lets a test write into a folder the constructor did not make, such as levels/.
    fs::create_directories((root / rel).parent_path());
    // The stream is a temporary, so the text is flushed and closed at the end of this statement,
    // before any process reads the file.
    std::ofstream(root / rel, std::ios::trunc) << text;
    return (root / rel).string();
  }
  std::string data() const { return "--data " + root.string(); }
};

// A Menu-like scene: the game manager and the button that revives for coins.
std::string menu_with_operation(const std::string& operation) {
  // The operation is pasted between two raw strings: the first ends just after the value's opening
  // quote and the second begins with its closing quote. Nothing is escaped, so pass a plain name.
  // The button's target 1 is the id of the GameManager object.
  return R"({"objects": [
  {"id": 1, "name": "GameManager", "components": [{"type": "GameManager"}]},
  {"id": 2, "name": "BotonRevivir", "components": [
    {"type": "UiButton", "target": 1, "component": "GameManager", "operation": ")" +
         operation + R"("}]}]})";
}

TEST(BadInputCli, CheckNamesAMisspeltOperationOnAMenuButton) {
  DataDir dir("menu");
  // Only the case of the last letter differs from the real name, so the lookup has to be
  // case-sensitive while the suggestion still finds RevivirGM.
  const std::string menu = dir.write("scenes/Menu.json", menu_with_operation("RevivirGm"));
  const Outcome bad = run_gemfall_apart("check " + dir.data() + " Menu");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, menu +
                         ": object 'BotonRevivir' (id 2): UiButton.operation: no operation "
                         "'RevivirGm' on GameManager (did you mean 'RevivirGM'?)\n");
  EXPECT_EQ(bad.out, "");

  // The same file with that one letter corrected passes, which shows that nothing else in the
  // scene caused the refusal.
  dir.write("scenes/Menu.json", menu_with_operation("RevivirGM"));
  const Outcome good = run_gemfall_apart("check " + dir.data() + " Menu");
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_EQ(good.out, "ok " + menu + "\n");
}

TEST(BadInputCli, CheckWithoutNamesGoesThroughEveryDataFileUsedOrNot) {
  DataDir dir("all");
  const std::string good = dir.write("scenes/Good.json", menu_with_operation("RevivirGM"));
  const std::string menu = dir.write("scenes/Menu.json", menu_with_operation("RevivirGm"));
  // A wrong word for a field with a fixed set of values; no scene here uses this prefab, yet it
  // has to be reported.
  const std::string prefab = dir.write("prefabs/Shield.json", R"({"objects": [
    {"id": 1, "name": "Shield", "components": [{"type": "UiCall", "when": "relase"}]}]})");
  // A clip event names no target component, so its call is looked up among the operations of all
  // component types.
  const std::string animator = dir.write("animators/Hero.json", R"({"states": [
    {"name": "Hit", "clip": {"length": 1, "events": [{"time": 0.5, "call": "RevivirGm"}]}}]})");
  // The number starts at column 11: the brace, seven characters of "width" with its quotes, the
  // colon and a space take the first ten.
  const std::string map = dir.write("levels/Nivel9.tmj", "{\"width\": 1e400}");
  // Overwrites the good copy made by DataDir, which is why bindings.json appears among the errors
  // and not among the ok lines below.
  const std::string bindings = dir.write("input/bindings.json", "[[[1e400]]]");
  const Outcome r = run_gemfall_apart("check " + dir.data());
  EXPECT_EQ(r.status, 1);
  // The whole text is compared, so the order counts too: scenes, prefabs, animators, levels, then
  // the start-up files. One bad file must not stop the check from reaching the next.
  EXPECT_EQ(r.err, menu +
                       ": object 'BotonRevivir' (id 2): UiButton.operation: no operation "
                       "'RevivirGm' on GameManager (did you mean 'RevivirGM'?)\n" +
                       prefab +
                       ": object 'Shield' (id 1): UiCall.when: must be click, press or release, "
                       "not 'relase' (did you mean 'release'?)\n" +
                       animator +
                       ": clip \"Hit\": the event at 0.5 s calls 'RevivirGm', which no component "
                       "type has (did you mean 'RevivirGM'?)\n" +
                       map + ": a number too large to read at line 1, column 11\n" + bindings +
                       ": a number too large to read at line 1, column 4\n");
  // Good files are still listed on stdout although the status is 1.
  EXPECT_EQ(r.out, "ok " + good + "\n" + "ok " + (dir.root / "settings.json").string() + "\n" +
                       "ok " + (dir.root / "physics.json").string() + "\n");
}

TEST(BadInputCli, CheckAndRunRefuseBadDataOnStderrWithStatusOne) {
  struct Case {
    const char* what;
    std::string scene;
    std::string line;  // after "<file>: "
  };
  // The first and last cases fail while the text is read, so they give a line and column; the
  // others parse and fail on an object's field. 1e400 exceeds a double, while 1e39 and 1e308 fit
  // in one and need the range limits. In the nesting case five levels are open before the first
  // square bracket at column 70, so level 65 opens at column 129.
  const Case cases[] = {
      {"a number too large for a double",
       R"({"objects": [{"id": 1, "name": "A", "position": [1e400, 0]}]})",
       "a number too large to read at line 1, column 50"},
      {"a misspelt operation", menu_with_operation("RevivirGm"),
       "object 'BotonRevivir' (id 2): UiButton.operation: no operation 'RevivirGm' on "
       "GameManager (did you mean 'RevivirGM'?)"},
      {"a mass of 0",
       R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Body", "mass": 0}]}]})",
       "object 'A' (id 1): Body.mass must be above 0; it is 0."},
      {"a position far outside the world",
       R"({"objects": [{"id": 1, "name": "A", "position": [1e39, 0]}]})",
       "object 'A' (id 1): position.x must be at most 100000; it is 1e+39."},
      {"a box larger than the world",
       R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "BoxShape", "size": [1e308, 1]}]}]})",
       "object 'A' (id 1): BoxShape.size.x must be at most 200000; it is 1e+308."},
      {"a gravity scale beyond reason",
       R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Body", "gravity_scale": 1e38}]}]})",
       "object 'A' (id 1): Body.gravity_scale must be at most 1000; it is 1e+38."},
      {"nesting 10,000 deep in a prefab instance's set",
       R"({"objects": [{"id": 1, "prefab": "Box", "set": {"BoxShape": {"size": )" +
           std::string(10000, '[') + std::string(10000, ']') + "}}}]}",
       "nested deeper than 64 levels at line 1, column 129"},
  };
  DataDir dir("streams");
  // The prefab that the nesting case instantiates; it exists and is valid, so the depth is that
  // case's only fault.
  dir.write("prefabs/Box.json",
            R"({"objects": [{"id": 1, "name": "Box", "components": [{"type": "BoxShape"}]}]})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case overwrites the same scene, so no earlier fault remains to be reported.
    const std::string file = dir.write("scenes/Bad.json", c.scene);
    const std::string line = file + ": " + c.line + "\n";
    const Outcome check = run_gemfall_apart("check " + dir.data() + " Bad");
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.err, line);
    EXPECT_EQ(check.out, "");
    // The frame limit ends the run even if the bad scene were accepted, so a failure shows up as a
    // wrong status and not as a hang.
    const Outcome run =
        run_gemfall_apart("run --headless " + dir.data() + " --scene Bad --frames 5");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, line);
    // Stdout need not be empty for run, unlike for check; it only must not repeat the error.
    EXPECT_EQ(run.out.find(c.line), std::string::npos) << run.out;
  }
}

TEST(BadInputCli, RunRefusesBadStartUpFilesOnStderrWithStatusOne) {
  for (const char* file : {"settings.json", "physics.json", "input/bindings.json"}) {
    SCOPED_TRACE(file);
    // Built anew for each file, so the other two start-up files are good copies and only the one
    // under test can be blamed.
    DataDir dir("startup");
    dir.write("scenes/Empty.json", R"({"objects": []})");
    // The number begins at column 8, after the seven characters {"x": [ with their space.
    const std::string path = dir.write(file, "{\"x\": [1e400]}");
    const Outcome run = run_gemfall_apart("run --headless " + dir.data() + " --scene Empty");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, path + ": a number too large to read at line 1, column 8\n");
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
