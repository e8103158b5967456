// The sensor behind a patrolling enemy: the hero sneaking up from behind makes it turn round.
// It tells its enemy by the upward message "Flip".
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class FlipBack : public Component {
 public:
  static void describe(TypeBuilder<FlipBack>&) {}
  void on_trigger_enter(Shape& other) override;
};

}  // namespace gf::game
