/*
 * Registers the body, the four shapes and the three joints as component types, each under the name
 * given as a string.
 */
#include "engine/core/registry.hpp"
#include "engine/physics/physics.hpp"

namespace gf {

void register_physics_types(Registry& r) {
  r.add<Body>("Body");
  r.add<BoxShape>("BoxShape");
  r.add<CircleShape>("CircleShape");
  r.add<CapsuleShape>("CapsuleShape");
  r.add<PolygonShape>("PolygonShape");
  r.add<DistanceJoint>("DistanceJoint");
  r.add<HingeJoint>("HingeJoint");
  r.add<SpringJoint>("SpringJoint");
}

}  // namespace gf
