// The pilot's moves on the castle's mechanisms, shared by the level writers and the arena's:
// levers pulled until they answer, gaps leapt on the run, the swinging platform ridden across.
#pragma once

#include <functional>

#include "mechanisms/Palancas.hpp"
#include "pilot.hpp"

namespace gf::game::test {

class MechanismPilot : public Pilot {
 protected:
  LeverCycle& lever(const char* name) { return *obj(name).get<LeverCycle>(); }
  // Holds the interact key until the lever is busy.
  void pull(const std::function<bool()>& busy) {
    key(Key::E, true);
    ASSERT_TRUE(until(busy, 60));
    frames(2);
    key(Key::E, false);
    frames(2);
  }
  void pull(const char* name) {
    LeverCycle& cycle = lever(name);
    pull([&] { return cycle.busy(); });
  }
  // Aboard a shuttle beside its hold lever: two pulls, each move waited out, take it across.
  void ride_shuttle(const char* hold_lever) {
    LeverCycle& cycle = lever(hold_lever);
    for (int i = 0; i < 2; ++i) {
      pull([&] { return cycle.busy(); });
      ASSERT_TRUE(until([&] { return !cycle.busy(); }, 600));
      frames(10);
    }
  }
  // A jump over a gap from `at`, still walking right.
  void leap(float at) {
    key(Key::Right, true);
    jump_at(at);
  }
  // Steps onto the swing's `board` as it comes back to the near end of its arc (x below `near`,
  // world units), rides it and jumps off, walking right, once it swings out past `far`.
  void ride_swing(Object& board, float near, float far) {
    float last = board.position().x;
    ASSERT_TRUE(until(
        [&] {
          const bool coming = board.position().x < last && board.position().x < near;
          last = board.position().x;
          return coming;
        },
        600));
    key(Key::Right, true);
    ASSERT_TRUE(until([&] { return obj("Player").parent() != nullptr && grounded(); }, 120))
        << "on the swing";
    ASSERT_TRUE(until([&] { return obj("Player").position().x >= board.position().x; }, 60));
    key(Key::Right, false);
    ASSERT_TRUE(until([&] { return board.position().x > far; }, 600));
    key(Key::Right, true);
    tap(Key::Space);
  }
};

}  // namespace gf::game::test
