// The shuttle platform: goes back and forth between where it starts and its marker, in the
// physics step, for as long as it is enabled (the hold lever switches it on and off).
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class Plataforma1 : public Component {
 public:
  // A child of the platform in the level; after the first frame it marks the end of the current
  // leg and is moved to the other end at each arrival.
  ObjectRef target;
  float speed = 0;  // units per second

  static void describe(TypeBuilder<Plataforma1>& t);
  void on_first_frame() override;
  void on_physics_step() override;

 private:
  Vec2 start, end;
};

}  // namespace gf::game
