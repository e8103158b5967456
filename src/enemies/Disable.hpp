// A deactivation zone: whatever falls into it (off the level, into a pit) is switched off,
// the player's shape included.
#pragma once

#include "engine/core/component.hpp"

namespace gf::game {

class Disable : public Component {
 public:
  static void describe(TypeBuilder<Disable>&) {}
  // Any shape, whatever its tag: its own object is switched off.
  void on_trigger_enter(Shape& other) override;
};

}  // namespace gf::game
