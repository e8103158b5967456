// The 2D lights of a level: one global light that sets how dark the scene is, and local point
// lights (candles, chandeliers, glowing acid) that light a circle around them.
//
// A scene without any live light is drawn fully lit. Once a light is live, the scene is as dark
// as its global lights allow (black without one) and point lights add their colour on top.
// Every field can be keyed by an animator by name ("intensity", "color", "radius").
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace gf {

class Light : public Component {
 public:
  bool global = false;  // lights the whole scene evenly; radius unused
  Color color;
  float intensity = 1;  // multiplies the colour; above 1 overbrightens
  float radius = 3;     // world units at which a point light has faded to nothing

  static void describe(TypeBuilder<Light>& t);

  // How strongly a point light lights a spot `distance` away from it: 1 at the centre, fading
  // smoothly to 0 at the radius (times intensity).
  float falloff(float distance) const;
  // The falloff's shape for a light of intensity 1, from the squared distance over the squared
  // radius `d2`: 1 at the centre, 0 from 1 on.
  static float unit_falloff(float d2) {
    if (!(d2 < 1)) return 0;
    const float k = 1 - (d2 > 0 ? d2 : 0);  // full near the flame, a long soft edge, 0 at the rim
    return k * k;
  }
};

}  // namespace gf
