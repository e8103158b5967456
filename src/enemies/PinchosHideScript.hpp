// Spikes that sink into the ground when a lever is pulled: a little jump up, then down in ten
// small steps, along their own up axis so that spikes on a slope sink into the slope.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace gf::game {

// No latch: every "Hide" runs the whole movement again from wherever the spikes are.
class PinchosHideScript : public Component {
 public:
  static constexpr float kSube = 0.02f;
  static constexpr float kBaja = 0.05f;
  static constexpr int kPasos = 10;

  static void describe(TypeBuilder<PinchosHideScript>& t);
  void Hide();
  Routine TiempoBajar();
};

}  // namespace gf::game
