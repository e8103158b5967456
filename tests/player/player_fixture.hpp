// A level in miniature for the hero's tests: the real player prefab and animator on a floor, with
// physics, animation and keyboard input wired the way the game wires them, and a recorder that
// stands in for keys, lights, enemies and the dynamic difficulty.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/bindings.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite.hpp"
#include "flow/Messages.hpp"
#include "player/FreezeInAni.hpp"
#include "player/PlayerAttack.hpp"
#include "player/PlayerController.hpp"
#include "player/PlayerHealth.hpp"

namespace gf::game::test {

// Writes down every message it answers, with the game time it came at.
class PlayerTestRecorder : public Component {
 public:
  struct Call {
    std::string name;
    double time;
    int value;
  };
  std::vector<Call> calls;

  static void describe(TypeBuilder<PlayerTestRecorder>& t) {
    t.op<&PlayerTestRecorder::AddDamage>(msg::AddDamage)
        .op<&PlayerTestRecorder::VidaActualRecibidor>(msg::VidaActualRecibidor)
        .op<&PlayerTestRecorder::llavejoint>(msg::llavejoint)
        .op<&PlayerTestRecorder::ActivaElAnimator>(msg::ActivaElAnimator)
        .op<&PlayerTestRecorder::DesapareceKey>(msg::DesapareceKey)
        .op<&PlayerTestRecorder::ApareceKey>(msg::ApareceKey)
        .op<&PlayerTestRecorder::DesapareceCubo>(msg::DesapareceCubo)
        .op<&PlayerTestRecorder::ApareceCubo>(msg::ApareceCubo);
  }
  void AddDamage() { note("AddDamage"); }
  void VidaActualRecibidor(int v) { note("VidaActualRecibidor", v); }
  void llavejoint() { note("llavejoint"); }
  void ActivaElAnimator() { note("ActivaElAnimator"); }
  void DesapareceKey() { note("DesapareceKey"); }
  void ApareceKey() { note("ApareceKey"); }
  void DesapareceCubo() { note("DesapareceCubo"); }
  void ApareceCubo() { note("ApareceCubo"); }

  int count(std::string_view name) const {
    int n = 0;
    for (const Call& c : calls)
      n += c.name == name;
    return n;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Call& c : calls)
      out.push_back(c.name);
    return out;
  }

 private:
  void note(std::string name, int v = 0) { calls.push_back({std::move(name), world().time(), v}); }
};

inline void register_player_test_types() {
  if (!registry().find("PlayerTestRecorder"))
    registry().add<PlayerTestRecorder>("PlayerTestRecorder");
}

inline std::string data_path(std::string_view rel) {
  return std::string(GEMFALL_DATA_DIR) + "/" + std::string(rel);
}

// Latches each frame's input first, as the runtime does.
class InputLatch : public System {
 public:
  explicit InputLatch(Input& in) : in_(in) {}
  void on_frame_begin(World& w) override {
    in_.begin_frame(static_cast<float>(w.unscaled_delta_time()));
  }

 private:
  Input& in_;
};

inline Input make_input() {
  Bindings b;
  std::string error;
  EXPECT_TRUE(Bindings::load_file(data_path("input/bindings.json"), b, error)) << error;
  return Input(std::move(b));
}

inline PhysicsSettings make_physics_settings() {
  PhysicsSettings s;
  std::string error;
  EXPECT_TRUE(load_physics_settings(data_path("physics.json"), s, &error)) << error;
  return s;
}

inline WorldSettings data_world() {
  WorldSettings s;
  s.data_root = GEMFALL_DATA_DIR;
  return s;
}

class PlayerTest : public ::testing::Test {
 protected:
  // Scene ids the tests can name.
  static constexpr int kPlayer = 1, kOrigin = 2, kFloor = 3;

  PlayerTest() {
    register_player_test_types();
    world.add_system(latch);
    world.set_service(&input);
    log().clear();
  }

  // Scene builders, also for free helper functions of the tests.
 public:
  // Extra fields of the player's components and extra scene objects.
  struct Parts {
    std::string controller, health, freeze;
    std::string objects;
  };
  // The floor (layer 6, top at y = 0), the spawn point at the origin and the player on it.
  static std::string scene(const Parts& p = {}) {
    auto block = [](std::string_view type, std::string fields, std::string_view extra) {
      if (!extra.empty()) fields += (fields.empty() ? "" : ", ") + std::string(extra);
      return "\"" + std::string(type) + "\": {" + fields + "}";
    };
    std::string s = R"({"objects": [
      {"id": 3, "name": "Floor", "layer": 6, "position": [0, -0.5],
       "components": [{"type": "BoxShape", "size": [60, 1]}]},
      {"id": 2, "name": "Origin", "position": [0, 0.01]},
      {"id": 1, "prefab": "Player", "position": [0, 0.01], "set": {)";
    s += block("PlayerController", R"("OriginPoint": 2)", p.controller) + ", ";
    s += block("PlayerHealth", R"("OriginPoint": 2)", p.health) + ", ";
    s += block("FreezeInAni", "", p.freeze) + "}}";
    if (!p.objects.empty()) s += ", " + p.objects;
    s += "]}";
    return s;
  }

 protected:
  void load(const std::string& json) {
    ASSERT_TRUE(world.load_scene_text(json, "test.json", "Nivel1"))
        << (log().lines().empty() ? "" : log().lines().back());
  }
  // Loads and lets the hero settle on the floor.
  void start(const std::string& json = scene()) {
    load(json);
    frames(10);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i)
      world.step_frame();
  }
  // Runs whole frames until `s` more seconds of game time have passed.
  void seconds(double s) {
    const double end = world.time() + s - 1e-9;
    while (world.time() < end)
      world.step_frame();
  }

  // Inputs count from the next frame.
  void key_down(Key k) { input.feed(InputEvent::key_down(k)); }
  void key_up(Key k) { input.feed(InputEvent::key_up(k)); }
  void tap(Key k) {
    key_down(k);
    frames(1);
    key_up(k);
  }

  Object& object(std::string_view name) {
    Object* found = world.find(name);
    if (!found) found = world.find_any(name);  // find() sees active objects only
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  Object& player() { return object("Player"); }
  Object& part(std::string_view path) {
    Object* o = player().find_child(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  PlayerController& controller() { return *player().get<PlayerController>(); }
  PlayerHealth& health() { return *player().get<PlayerHealth>(); }
  FreezeInAni& freeze() { return *player().get<FreezeInAni>(); }
  PlayerAttack& attack() { return *part("Espada").get<PlayerAttack>(); }
  Body& body() { return *player().get<Body>(); }
  Animator& animator() { return *player().get<Animator>(); }
  Sprite& sprite() { return *player().get<Sprite>(); }
  PlayerTestRecorder& recorder(std::string_view name) {
    return *object(name).get<PlayerTestRecorder>();
  }
  std::string state() { return std::string(animator().state_name().text()); }

  void send(Name message, const Arg& arg = {}) { gf::send(player(), message, arg); }

  Input input = make_input();
  InputLatch latch{input};
  World world{data_world()};
  PhysicsWorld physics{world, make_physics_settings()};
  AnimationSystem animation{world};
};

}  // namespace gf::game::test
