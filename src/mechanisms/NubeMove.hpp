// A cloud of the sky that drifts slowly left and starts again at the right end when it meets the
// wrap-around area at the left.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class NubeMove : public Component {
 public:
  static constexpr float kDrift = 0.085f;           // units per second, to the left
  static constexpr Vec2 kRightEnd{87.411f, 0.39f};  // where the sky starts again by default

  // Where the wrap-around area sends the cloud: a level's sky ends where its map does.
  Vec2 PuntoDeReinicio = kRightEnd;

  static void describe(TypeBuilder<NubeMove>& t);
  void on_frame() override;
  void on_trigger_enter(Shape& other) override;
};

}  // namespace gf::game
