// The real game from program start: the data folder's scenes, prefabs and replays, a throwaway
// save folder, and the game's statics at their program-start values.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/files/files.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/save/nrbf.hpp"
#include "flow/CargarYGuardar.hpp"
#include "flow/GameManager.hpp"
#include "flow/Statics.hpp"
#include "support/scene_fixture.hpp"
#include "support/story.hpp"

namespace gf::game::test {

namespace fs = std::filesystem;

inline std::string replay_path(std::string_view name) {
  return std::string(GEMFALL_DATA_DIR) + "/replays/" + std::string(name) + ".replay";
}

// A save folder of its own per test, removed afterwards; or a view of the scene fixture's.
class SaveFolder {
 public:
  explicit SaveFolder(fs::path dir) : dir_(std::move(dir)), owned_(false) {}
  SaveFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        std::string("gemfall-playthrough-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '-';
    dir_ = fs::temp_directory_path() / name;
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~SaveFolder() {
    if (owned_) fs::remove_all(dir_);
  }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;

  std::string path() const { return dir_.string(); }
  std::string save_file() const { return (dir_ / "datos.dat").string(); }

  void write(int levels, int coins) const {
    SaveRecord r;
    r.nivelesDesbloqueados = levels;
    r.Coins = coins;
    EXPECT_EQ(Files(path()).write_atomic(save_file(), write_save_record(r)), "");
  }
  // The record in datos.dat, or nothing when there is none (the failure is reported).
  std::optional<SaveRecord> read() const {
    const FileReadResult file = Files(path()).read(save_file());
    if (!file) {
      ADD_FAILURE() << file.error;
      return std::nullopt;
    }
    SaveReadResult r = read_save_record(*file.bytes);
    if (!r) ADD_FAILURE() << r.error;
    return r.record;
  }

 private:
  fs::path dir_;
  bool owned_ = true;
};

// The game in-process, as the headless runner starts it, over the scene fixture's data and
// save folders.
class PlaythroughTest : public gf::test::SceneFixture {
 public:
  // Starts the game afresh on the save folder (prepare the save first) and loads a scene, as a
  // program start would: statics at their first values, the save loaded by the scene.
  void start(std::string_view scene = "Menu") {
    stop();
    reset_statics();
    log().clear();
    restart();  // what the start-up logs (the player's bindings) stays in the log
    load_scene(scene);
  }
  // Presses a button by name before the next frame and runs that frame.
  void press(std::string name) {
    rt().queue_press(std::move(name));
    frames(1);
  }

  std::string scene() { return world().scene_name(); }
  bool shown(std::string_view name) { return active(name); }

  // The log without the lines written every frame.
  static std::vector<std::string> story() { return gf::test::story_of_lines(log().lines()); }

  SaveFolder save_{save_dir()};
};

}  // namespace gf::game::test
