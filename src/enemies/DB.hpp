// A bullet sink: enemy bullets that fly into it are removed, so that shots do not cross the
// whole level.
#pragma once

#include "engine/core/component.hpp"

namespace gf::game {

class DB : public Component {
 public:
  static void describe(TypeBuilder<DB>&) {}
  // Shapes tagged "Big Bullet" only, deflected ones included.
  void on_trigger_enter(Shape& other) override;
};

}  // namespace gf::game
