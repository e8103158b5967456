// A level world for the pickups and hazards over the scene fixture: inline scenes, one physics
// step per frame (so timings count in steps), a kinematic player moved by writing its position,
// and a stand-in for the player's health; the tap records what the pieces send.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "flow/GameManager.hpp"
#include "flow/Messages.hpp"
#include "support/message_stub.hpp"
#include "support/scene_fixture.hpp"

namespace gf::game::test {

// What one message brought, and when (game time).
struct Heard {
  std::string message;
  int arg = 0;
  double time = 0;
  bool operator==(const Heard& o) const { return message == o.message && arg == o.arg; }
};

// Stands in for the player's health: follows AddDamage and AddHealth, capped at six hearts.
class LevelTestRecorder : public Component {
 public:
  int health = 3;

  static void describe(TypeBuilder<LevelTestRecorder>& t) {
    t.field<&LevelTestRecorder::health>("health")
        .op<&LevelTestRecorder::AddDamage>(msg::AddDamage)
        .op<&LevelTestRecorder::AddHealth>(msg::AddHealth)
        .op<&LevelTestRecorder::Nothing>(msg::PlayerFreezeGeneral)
        .op<&LevelTestRecorder::Nothing>(msg::CambiarElRB2D)
        .op<&LevelTestRecorder::Nothing>(msg::ShowInterstitial);
  }
  void AddDamage(int n) { health -= n; }
  void AddHealth(int n) { health = std::min(6, health + n); }
  void Nothing() {}
};

// What one object heard, from the tap, and its stand-in's health.
struct LevelHeard {
  int health = 0;
  std::vector<Heard> heard;
  std::vector<Heard> of(Name message) const {
    std::vector<Heard> out;
    for (const Heard& h : heard)
      if (h.message == message.text()) out.push_back(h);
    return out;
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

class LevelTest : public gf::test::SceneFixture {
 public:
  LevelTest() : SceneFixture({.scene_name = "Nivel3", .frame_seconds = World::kFixedStep}) {
    register_level_test_types();
    // Gem and level pieces that go back to the menu find this one.
    write_scene("Menu", R"({"objects": []})");
  }
  // Table tests call it again for a fresh world per case, statics and log as at program start.
  void SetUp() override {
    restart();
    reset_statics();
    log().clear();
  }

  // Frames of one physics step each.
  void step(int frames_to_run = 1) { frames(frames_to_run); }
  // Steps until `seconds` of game time have passed since `from`.
  void run_until(double from, double s) {
    while (world().time() < from + s - 1e-9)
      step();
  }

  LevelHeard recorder(std::string_view name) {
    LevelHeard r;
    if (auto* stand_in = obj(name).get<LevelTestRecorder>()) r.health = stand_in->health;
    for (const gf::test::Heard& h : received(name).calls)
      r.heard.push_back({h.message, h.number, h.time});
    return r;
  }
  // Puts an object somewhere; its shapes follow at the next physics step.
  void move(std::string_view name, Vec2 to) { obj(name).set_position(to); }
};

}  // namespace gf::game::test
