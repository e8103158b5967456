// A hint sign that watches a line along the floor: it shows when the player stands in line with
// it and hides when its ray meets something else first (a wall, a crate).
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace gf {
class PhysicsWorld;
class Sprite;
}  // namespace gf

namespace gf::game {

// What one ray of the sign met the last time it was cast; `object` empty when it met nothing.
struct SignRayHit {
  ObjectRef object;
  Vec2 point;
  float distance = 0;
};

// Casts from its own position against the default ray layers, so a shape that contains the
// sign's position is never seen: signs stand where the player cannot stand on them.
class RayCastSenaletica : public Component {
 public:
  float distan = 0;  // length of each ray in world units
  bool EsLeft = false;
  bool EsRight = false;
  SignRayHit informador_left, informador_right;

  static void describe(TypeBuilder<RayCastSenaletica>& t);
  void on_create() override;
  // Left first, then right. A ray that meets nothing leaves the sign as it is and does not stop
  // the other side's ray.
  void on_frame() override;

  // ---- operations bound to animation events and controls
  void ActivaLosRays();
  void DesactivaLosRays();

 private:
  void cast(Vec2 direction, SignRayHit& result, const char* player_line);
  void shown(bool visible);

  Sprite* sprite_ = nullptr;
  PhysicsWorld* physics_ = nullptr;
};

}  // namespace gf::game
