// A level world for the pickups and hazards: physics, animators and UI over inline scenes, one
// physics step per frame, a kinematic player moved by writing its position, and a recorder that
// stands in for the player's health and freeze, the body switch and the interstitial holder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics.hpp"
#include "engine/ui/ui.hpp"
#include "flow/GameManager.hpp"
#include "flow/Messages.hpp"
#include "flow/Statics.hpp"

namespace gf::game::test {

// What one message brought, and when (game time).
struct Heard {
  std::string message;
  int arg = 0;
  double time = 0;
  bool operator==(const Heard& o) const { return message == o.message && arg == o.arg; }
};

// Answers the messages the level pieces send. Health follows AddDamage and AddHealth, capped at
// six hearts like the player's.
class LevelTestRecorder : public Component {
 public:
  int health = 3;
  std::vector<Heard> heard;

  static void describe(TypeBuilder<LevelTestRecorder>& t) {
    t.field<&LevelTestRecorder::health>("health")
        .op<&LevelTestRecorder::AddDamage>(msg::AddDamage)
        .op<&LevelTestRecorder::AddHealth>(msg::AddHealth)
        .op<&LevelTestRecorder::PlayerFreezeGeneral>(msg::PlayerFreezeGeneral)
        .op<&LevelTestRecorder::CambiarElRB2D>(msg::CambiarElRB2D)
        .op<&LevelTestRecorder::ShowInterstitial>(msg::ShowInterstitial);
  }
  void AddDamage(int n) {
    note(msg::AddDamage, n);
    health -= n;
  }
  void AddHealth(int n) {
    note(msg::AddHealth, n);
    health = std::min(6, health + n);
  }
  void PlayerFreezeGeneral() { note(msg::PlayerFreezeGeneral); }
  void CambiarElRB2D() { note(msg::CambiarElRB2D); }
  void ShowInterstitial() { note(msg::ShowInterstitial); }

  std::vector<Heard> of(Name message) const {
    std::vector<Heard> out;
    for (const Heard& h : heard)
      if (h.message == message.text()) out.push_back(h);
    return out;
  }

 private:
  void note(Name message, int arg = 0) {
    heard.push_back({std::string(message.text()), arg, world().time()});
  }
};

inline void register_level_test_types() {
  if (!registry().find("LevelTestRecorder")) registry().add<LevelTestRecorder>("LevelTestRecorder");
}

// The player: a kinematic body with a 0.5 x 1 box on its root and a 0.4 x 0.5 box below it on
// the child "PlayerFeet" (spanning y -1 to -0.5 from the root), both tagged "Player".
inline std::string player_json(float x = -5, float y = 0, int health = 3) {
  return R"({"id": 2, "name": "Player", "tag": "Player", "position": [)" + std::to_string(x) +
         ", " + std::to_string(y) + R"(], "components": [
      {"type": "Body", "body_type": "kinematic"}, {"type": "BoxShape", "size": [0.5, 1]},
      {"type": "LevelTestRecorder", "health": )" +
         std::to_string(health) + R"(}]},
    {"id": 3, "name": "PlayerFeet", "tag": "Player", "parent": 2, "position": [0, -0.75],
     "components": [{"type": "BoxShape", "size": [0.4, 0.5]}]})";
}

// Things that are not the player: an enemy and the companion cube, each a kinematic box.
inline std::string others_json() {
  return R"({"id": 90, "name": "Enemigo", "tag": "Enemy", "position": [-5, 5], "components": [
      {"type": "Body", "body_type": "kinematic"}, {"type": "BoxShape", "size": [0.5, 0.5]}]},
    {"id": 91, "name": "Cubo", "tag": "CuboDeCompania", "position": [-5, 8], "components": [
      {"type": "Body", "body_type": "kinematic"}, {"type": "BoxShape", "size": [0.5, 0.5]}]})";
}

class LevelTest : public ::testing::Test {
 protected:
  // Also called again inside table tests, for a fresh world per case.
  void SetUp() override {
    TearDown();
    register_level_test_types();
    reset_statics();
    log().clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '-';
    root_ = std::filesystem::temp_directory_path() / ("gemfall-level-" + name);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
    std::ofstream(root_ / "scenes" / "Menu.json") << R"({"objects": []})";
    WorldSettings ws;
    ws.data_root = root_.string();
    world_ = std::make_unique<World>(ws);
    physics_ = std::make_unique<PhysicsWorld>(*world_);
    animation_ = std::make_unique<AnimationSystem>(*world_);
  }
  void TearDown() override {
    animation_.reset();
    physics_.reset();
    world_.reset();
    reset_statics();
    std::filesystem::remove_all(root_);
  }

  World& world() { return *world_; }
  AnimationSystem& animation() { return *animation_; }

  // Objects of a scene, joined; fails the test with the loader's line when it does not load.
  void load(const std::string& objects) {
    ASSERT_TRUE(world_->load_scene_text(R"({"objects": [)" + objects + "]}", "test.json", "Nivel3"))
        << (log().lines().empty() ? "" : log().lines().back());
  }
  // Frames of one physics step each.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      world_->step_frame(World::kFixedStep);
  }
  // Steps until `seconds` of game time have passed since `from`.
  void run_until(double from, double seconds) {
    while (world_->time() < from + seconds - 1e-9)
      step();
  }

  // Any object of the scene by name, switched off or not; null when there is none.
  Object* find_any(std::string_view name) { return world_->find_any(name); }
  Object& obj(std::string_view name) {
    Object* o = find_any(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  bool exists(std::string_view name) { return find_any(name) != nullptr; }
  bool active(std::string_view name) {
    Object* o = find_any(name);
    return o && o->active();
  }
  int clones(std::string_view template_name) {
    const std::string clone = std::string(template_name) + "(Clone)";
    int n = 0;
    for (Object* r : world_->roots())
      if (r->name() == clone) ++n;
    return n;
  }
  LevelTestRecorder& recorder(std::string_view name) { return *obj(name).get<LevelTestRecorder>(); }
  // Puts an object somewhere; its shapes follow at the next physics step.
  void move(std::string_view name, Vec2 to) { obj(name).set_position(to); }

  std::filesystem::path root_;
  Ui ui_;

 private:
  std::unique_ptr<World> world_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<AnimationSystem> animation_;
};

}  // namespace gf::game::test
