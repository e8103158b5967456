// Animation curves set in scene data: keys with tangents, evaluated as cubic Hermite segments and
// clamped to the first and last key outside their range.
#pragma once

#include <vector>

namespace gf {

struct CurveKey {
  float time = 0, value = 0, in_tangent = 0, out_tangent = 0;
};

class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {}
  // A straight line from (t0, v0) to (t1, v1).
  static Curve linear(float t0, float v0, float t1, float v1);

  float evaluate(float t) const;
  const std::vector<CurveKey>& keys() const { return keys_; }
  std::vector<CurveKey>& keys() { return keys_; }
  bool operator==(const Curve&) const = default;

 private:
  std::vector<CurveKey> keys_;
};

inline bool operator==(const CurveKey& a, const CurveKey& b) {
  return a.time == b.time && a.value == b.value && a.in_tangent == b.in_tangent &&
         a.out_tangent == b.out_tangent;
}

}  // namespace gf
