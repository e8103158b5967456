// A level-editing aid: a line between two marker objects, shown only while editing the level. It
// does nothing in the game.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class DrawSceneLine : public Component {
 public:
  ObjectRef from, to;

  static void describe(TypeBuilder<DrawSceneLine>& t) {
    t.field<&DrawSceneLine::from>("from").field<&DrawSceneLine::to>("to");
  }
};

}  // namespace gf::game
