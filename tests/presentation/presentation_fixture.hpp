// The scene fixture for the cameras, lights and signs: a stand-in player (a kinematic box tagged
// and named "Player") moved by writing its position, steps that wait for a physics step (trigger
// reports come with them), and spans of time over which something held.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "flow/Messages.hpp"
#include "support/message_stub.hpp"
#include "support/scene_fixture.hpp"

namespace gf::game::test {

inline constexpr double kFrame = World::kHeadlessFrame;

// When something first held and when it next stopped holding, in seconds from the start of the
// watch; -1 when it never did.
struct Span {
  double on = -1, off = -1;
};

class PresentationTest : public gf::test::SceneFixture {
 public:
  PresentationTest() {
    gf::test::MessageStub::answer({msg::ActivaElAnimator, msg::PlayerFreezeCinematicas,
                                   msg::PlayerNivel3PalancaBisagra, msg::AniLLave, msg::Ani,
                                   msg::Accion, msg::CambioDeAngulo, msg::CambioDeAngulo2});
  }

  // A 0.5 x 1 kinematic box standing on `at`, with the stub so that the tap records what it is
  // sent. `name` and `tag` default to the player's.
  static std::string stand_in(int id, Vec2 at, std::string_view name = "Player",
                              std::string_view tag = "Player", int layer = 8) {
    return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + std::string(name) +
           R"(", "tag": ")" + std::string(tag) + R"(", "layer": )" + std::to_string(layer) +
           R"(, "position": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) +
           R"(], "components": [{"type": "Body", "body_type": "kinematic"},
              {"type": "BoxShape", "size": [0.5, 1], "offset": [0, 0.5]},
              {"type": "MessageStub"}]})";
  }

  void move(std::string_view name, Vec2 to) { obj(name).set_position(to); }

  // Frames until one physics step has run: what a move has caused is then reported.
  void step() {
    const double t = world().fixed_time();
    int guard = 0;
    do
      frames(1);
    while (world().fixed_time() == t && ++guard < 10);
  }

  // Something done during a watch, before the first frame that starts `t` seconds in or later.
  struct At {
    double t;
    std::function<void()> act;
  };
  // Frames for `seconds`, noting for each condition when it first became true and when it next
  // became false.
  std::vector<Span> watch(const std::vector<std::function<bool()>>& holds, double seconds,
                          const std::vector<At>& acts = {}) {
    const double t0 = world().time();
    std::vector<Span> spans(holds.size());
    std::size_t next = 0;
    while (world().time() - t0 < seconds - 1e-9) {
      while (next < acts.size() && acts[next].t <= world().time() - t0 + 1e-9)
        acts[next++].act();
      frames(1);
      const double t = world().time() - t0;
      for (std::size_t i = 0; i < holds.size(); ++i) {
        const bool h = holds[i]();
        if (h && spans[i].on < 0) spans[i].on = t;
        if (!h && spans[i].on >= 0 && spans[i].off < 0) spans[i].off = t;
      }
    }
    return spans;
  }
  Span watch(const std::function<bool()>& holds, double seconds, const std::vector<At>& acts = {}) {
    return watch(std::vector<std::function<bool()>>{holds}, seconds, acts)[0];
  }
};

}  // namespace gf::game::test
