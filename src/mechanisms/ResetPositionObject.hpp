// Puts the companion cube back at a fixed place when it comes into the area (it fell where the
// hero cannot reach it), taking it out of the hero's hands if it was carried.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class ResetPositionObject : public Component {
 public:
  ObjectRef ObjectToReset;             // let go of its parent, where it is
  float PosX = 0, PosY = 0, PosZ = 0;  // where the entering cube goes (depth unused in 2D)

  static void describe(TypeBuilder<ResetPositionObject>& t);
  void on_trigger_enter(Shape& other) override;
};

}  // namespace gf::game
