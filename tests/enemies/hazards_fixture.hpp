// Inline scenes for the hazards' tests: a stand-in for the hero's hurt box that the test moves
// by hand (a kinematic trigger tagged "Player"), and receivers that answer the hazards' messages
// so that the tap writes each delivery down.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "flow/Messages.hpp"
#include "support/message_stub.hpp"
#include "support/scene_fixture.hpp"

namespace gf::game::test {

class HazardsTest : public gf::test::SceneFixture {
 public:
  HazardsTest() {
    gf::test::MessageStub::answer({msg::CaenRocas, msg::CambiarTarget, msg::Hide,
                                   msg::DesactivaPlayerController, msg::ActivaPlayerController});
  }

  // A 0.4 x 0.4 trigger tagged "Player" at (x, y), moved by the test.
  static std::string hero(float x, float y, int id = 800, std::string_view name = "Heroe") {
    return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + std::string(name) +
           R"(", "tag": "Player", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(], "components": [{"type": "Body", "body_type": "kinematic"},
               {"type": "BoxShape", "size": [0.4, 0.4], "is_trigger": true}]})";
  }
  // A receiver of "CaenRocas", "Hide" and the other hazard messages.
  static std::string stub(int id, std::string_view name) {
    return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + std::string(name) +
           R"(", "components": [{"type": "MessageStub"}]})";
  }
  // An inline scene with a clean log (the log outlives a load).
  void start(std::string_view json) {
    log().clear();
    load(json);
  }
  void move(std::string_view name, Vec2 to) { obj(name).set_position(to); }
  // Game time of the first log line `line` from now on, running frames until it comes.
  double when_logged(std::string_view line, double max_seconds) {
    const std::size_t before = log().count(line);
    run_until([&] { return log().count(line) > before; }, max_seconds, line);
    return world().time();
  }
};

}  // namespace gf::game::test
