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

namespace gf::game::test {

// The lines the game writes every frame: the game manager's and the language selector's code,
// and the menu's pending reward (a bare number).
inline bool is_frame_report(std::string_view line) {
  if (line.starts_with("idioma cargado") || line.starts_with("Recibio el selector el idioma"))
    return true;
  return !line.empty() && line.find_first_not_of("-0123456789") == std::string_view::npos;
}

namespace fs = std::filesystem;

inline std::string replay_path(std::string_view name) {
  return std::string(GEMFALL_DATA_DIR) + "/replays/" + std::string(name) + ".replay";
}

inline void reset_game_statics() {
  reset_statics();
}

// A save folder of its own per test, removed afterwards.
class SaveFolder {
 public:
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
  ~SaveFolder() { fs::remove_all(dir_); }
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
};

// The game in-process, as the headless runner starts it.
class PlaythroughTest : public ::testing::Test {
 protected:
  PlaythroughTest() {
    reset_game_statics();
    log().clear();
  }
  ~PlaythroughTest() override {
    rt_.reset();
    reset_game_statics();
  }

  // Starts the game afresh on the save folder (prepare the save first) and loads a scene, as a
  // program start would: statics at their first values, the save loaded by the scene.
  void start(std::string_view scene = "Menu") {
    rt_.reset();
    reset_game_statics();
    log().clear();
    RuntimeSettings s;
    s.data_root = GEMFALL_DATA_DIR;
    s.save_dir = save_.path();
    rt_ = std::make_unique<Runtime>(s);
    std::string error;
    ASSERT_TRUE(rt_->init(&error)) << error;
    ASSERT_TRUE(world().load_scene_now(scene))
        << (log().lines().empty() ? "" : log().lines().back());
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      rt_->step_frame();
  }
  // Presses a button by name before the next frame and runs that frame.
  void press(std::string name) {
    rt_->queue_press(std::move(name));
    frames(1);
  }

  Runtime& rt() { return *rt_; }
  World& world() { return rt_->world(); }
  std::string scene() const { return std::string(rt_->world().scene_name()); }

  // Any object by name, shown or not.
  Object* find_any(std::string_view name) { return world().find_any(name); }
  Object& obj(std::string_view name) {
    Object* o = find_any(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  bool shown(std::string_view name) {
    Object* o = find_any(name);
    return o && o->active();
  }

  // The log without the lines written every frame.
  static std::vector<std::string> story() {
    std::vector<std::string> out;
    for (const std::string& line : log().lines())
      if (!is_frame_report(line)) out.push_back(line);
    return out;
  }

  SaveFolder save_;

 private:
  std::unique_ptr<Runtime> rt_;
};

}  // namespace gf::game::test
