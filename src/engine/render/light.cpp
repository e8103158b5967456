/*
 * Registers the light's fields with their allowed ranges and computes a point light's strength at
 * a distance.
 */
#include "engine/render/light.hpp"
#include "engine/core/registry.hpp"

namespace gf {

void Light::describe(TypeBuilder<Light>& t) {
  t.field<&Light::global>("global")
      .field<&Light::color>("color")
      .field<&Light::intensity>("intensity", Range::at_least(0))
      .field<&Light::radius>("radius", Range::at_least(0, kWorldExtent));
}

float Light::falloff(float distance) const {
  // Returning early for a radius of 0 keeps the division below valid.
  if (!(radius > 0) || distance >= radius) return 0;
  const float d = distance <= 0 ? 0 : distance / radius;
  return unit_falloff(d * d) * intensity;
}

}  // namespace gf
