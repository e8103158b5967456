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
#include "support/message_stub.hpp"
#include "support/scene_fixture.hpp"

namespace gf::game::test {

// Stands in for keys, lights, enemies and the dynamic difficulty: the tap records what it got.
inline void answer_player_messages() {
  gf::test::MessageStub::answer({msg::AddDamage, msg::VidaActualRecibidor, msg::llavejoint,
                                 msg::ActivaElAnimator, msg::DesapareceKey, msg::ApareceKey,
                                 msg::DesapareceCubo, msg::ApareceCubo});
}

class PlayerTest : public gf::test::SceneFixture {
 public:
  // Scene ids the tests can name.
  static constexpr int kPlayer = 1, kOrigin = 2, kFloor = 3;

  PlayerTest() { answer_player_messages(); }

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

  // Loads and lets the hero settle on the floor.
  void start(const std::string& json = scene()) {
    load(json);
    frames(10);
  }

  Object& object(std::string_view name) { return obj(name); }
  Object& player() { return obj("Player"); }
  Object& part(std::string_view path) { return obj("Player/" + std::string(path)); }
  PlayerController& controller() { return *player().get<PlayerController>(); }
  PlayerHealth& health() { return *player().get<PlayerHealth>(); }
  FreezeInAni& freeze() { return *player().get<FreezeInAni>(); }
  PlayerAttack& attack() { return *part("Espada").get<PlayerAttack>(); }
  Body& body() { return *player().get<Body>(); }
  Animator& animator() { return *player().get<Animator>(); }
  Sprite& sprite() { return *player().get<Sprite>(); }
  gf::test::Received recorder(std::string_view name) const { return received(name); }
  std::string state() { return std::string(animator().state_name().text()); }

  void send(Name message, const Arg& arg = {}) { gf::send(player(), message, arg); }
};

}  // namespace gf::game::test
