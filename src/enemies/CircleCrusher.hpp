// A circular trap: touching it withdraws its circle for a second, then the circle is back.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace gf::game {

// A second touch within the second does not stretch the withdrawal: the first touch's routine
// brings the circle back.
class CircleCrusher : public Component {
 public:
  ObjectRef circle;

  static void describe(TypeBuilder<CircleCrusher>& t);
  void on_trigger_enter(Shape& other) override;
  Routine ReactivaCircle();
};

}  // namespace gf::game
