// The mechanisms' tests: the scene fixture with the real hero on a floor, and a recorder that
// stands in for the receivers of messages that other parts of the game answer (cameras, spikes,
// gates, doors) so that a message counts as delivered.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "flow/Messages.hpp"
#include "support/scene_fixture.hpp"

namespace gf::game::test {

// Answers every message a mechanism sends to parts built elsewhere; the tap writes them down.
class MechanismTarget : public Component {
 public:
  static void describe(TypeBuilder<MechanismTarget>& t) {
    t.op<&MechanismTarget::none>(msg::Hide)
        .op<&MechanismTarget::none>(msg::Accion)
        .op<&MechanismTarget::none>(msg::Action)
        .op<&MechanismTarget::none>(msg::Action2)
        .op<&MechanismTarget::none>(msg::ActivaSecu)
        .op<&MechanismTarget::none>(msg::ActivaSecuVuelve)
        .op<&MechanismTarget::none>(msg::PuertaSeActivaYSube)
        .op<&MechanismTarget::none>(msg::PlayerNivel3PalancaBisagra)
        .op<&MechanismTarget::none>(msg::Cae)
        .op<&MechanismTarget::none>(msg::Impulso);
  }
  void none() {}
};

class MechanismsTest : public gf::test::SceneFixture {
 public:
  MechanismsTest() {
    if (!registry().find("MechanismTarget")) registry().add<MechanismTarget>("MechanismTarget");
  }

  // A floor of layer 6 with its top at y = 0 from x -10 to 50, the spawn point and the hero on
  // it at (x, y), the empty key slot and the game-over panel.
  static std::string hero(float x = 0, float y = 0.01f) {
    const std::string at = "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
    return R"({"id": 900, "name": "Suelo", "layer": 6, "position": [20, -0.5],
               "components": [{"type": "BoxShape", "size": [60, 1]}]},
              {"id": 901, "name": "Origen", "position": )" +
           at + R"(},
              {"id": 902, "name": "KeyNone"},
              {"id": 904, "name": "PanelGameOver", "active": false},
              {"id": 903, "prefab": "Player", "position": )" +
           at + R"(, "set": {"PlayerController": {"OriginPoint": 901},
                      "PlayerHealth": {"OriginPoint": 901, "ConvasGameOverMenu": 904}, "FreezeInAni": {"Key": 902}}})";
  }
  // A receiver of the other parts' messages.
  static std::string target(int id, std::string_view name) {
    return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + std::string(name) +
           R"(", "components": [{"type": "MechanismTarget"}]})";
  }

  Object& player() { return obj("Player"); }
  // The interact button held or let go: the hero's animation shows its interaction area.
  void interact(bool on) { on ? key_down(Key::E) : key_up(Key::E); }
};

}  // namespace gf::game::test
