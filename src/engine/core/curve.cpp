/*
 * Samples a curve by finding the two keys around a time and blending their values and tangents.
 */
#include "engine/core/curve.hpp"

#include <algorithm>

namespace gf {

Curve Curve::linear(float t0, float v0, float t1, float v1) {
  // From (0, 1) to (2, 5) the slope is 2; equal times give 0 instead of dividing by zero.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float Curve::evaluate(float t) const {
  if (keys_.empty()) return 0.f;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // Needs keys in ascending time; the clamps above then leave a key on both sides of t.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), t,
                             [](float x, const CurveKey& k) { return x < k.time; });
  const CurveKey& k1 = *hi;
  const CurveKey& k0 = *(hi - 1);
  const float dt = k1.time - k0.time;
  if (dt <= 0.f) return k1.value;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are per unit of time, so dt scales them to the segment.
  return h00 * k0.value + h10 * dt * k0.out_tangent + h01 * k1.value + h11 * dt * k1.in_tangent;
}

}  // namespace gf
