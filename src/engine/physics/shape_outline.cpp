// Outlines of our shapes as Box2D shapes in body space, under the full shape-to-body transform
// (scale and mirroring included).
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/physics/physics_internal.hpp"

namespace gf::physics_detail {

namespace {

// Box2D welds polygon corners closer than this; we weld first so it never meets a degenerate one.
constexpr float kWeldSquared = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
constexpr float kMinArea = 1e-6f;
constexpr float kMinRadius = 1e-4f;

float cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex outline of up to 8 points, counter-clockwise, into `out`; false when it is
// degenerate. No allocation: shapes may be rebuilt every step (a turning, animated child).
bool set_convex(const b2Vec2* pts, int n, b2PolygonShape& out) {
  constexpr int kMax = b2_maxPolygonVertices;
  if (n > kMax) return false;
  std::array<b2Vec2, kMax> unique;
  int u = 0;
  for (int i = 0; i < n; ++i) {
    bool near = false;
    for (int j = 0; j < u && !near; ++j)
      near = b2DistanceSquared(pts[i], unique[j]) <= kWeldSquared;
    if (!near) unique[u++] = pts[i];
  }
  if (u < 3) return false;
  for (int i = 1; i < u; ++i)  // insertion sort by x, then y: at most 8 points
    for (int j = i; j > 0; --j) {
      const b2Vec2 &a = unique[j - 1], &b = unique[j];
      if (a.x < b.x || (a.x == b.x && a.y <= b.y)) break;
      std::swap(unique[j - 1], unique[j]);
    }
  // Andrew's monotone chain; collinear points are dropped.
  std::array<b2Vec2, 2 * kMax> hull;
  int k = 0;
  for (int i = 0; i < u; ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0)
      --k;
    hull[k++] = unique[i];
  }
  for (int i = u - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0)
      --k;
    hull[k++] = unique[i];
  }
  const int count = k - 1;
  if (count < 3) return false;
  float area = 0;
  for (int i = 0; i < count; ++i)
    area += b2Cross(hull[i], hull[(i + 1) % count]);
  if (0.5f * area <= kMinArea) return false;
  out.Set(hull.data(), count);
  return true;
}

bool set_convex(std::initializer_list<b2Vec2> pts, b2PolygonShape& out) {
  return set_convex(pts.begin(), static_cast<int>(pts.size()), out);
}

// Lengths of the transform's axes: how much it stretches x and y.
float axis_scale(const Affine& m, bool y) {
  return y ? std::sqrt(m.c * m.c + m.d * m.d) : std::sqrt(m.a * m.a + m.b * m.b);
}

b2Vec2 apply(const Affine& m, Vec2 p) {
  return to_b2(m.apply(p));
}

}  // namespace

bool make_outline(const Shape& shape, const Affine& m, Outline& out) {
  out.count = 0;
  const Vec2 c = shape.offset();
  switch (shape.kind()) {
    case ShapeKind::Box: {
      const Vec2 h = static_cast<const BoxShape&>(shape).size() * 0.5f;
      if (!set_convex({apply(m, c + Vec2{-h.x, -h.y}), apply(m, c + Vec2{h.x, -h.y}),
                       apply(m, c + Vec2{h.x, h.y}), apply(m, c + Vec2{-h.x, h.y})},
                      out.polygon))
        return false;
      out.parts[out.count++] = &out.polygon;
      return true;
    }
    case ShapeKind::Circle: {
      const float r = static_cast<const CircleShape&>(shape).radius() *
                      std::max(axis_scale(m, false), axis_scale(m, true));
      if (!(r >= kMinRadius)) return false;
      out.circles[0].m_p = apply(m, c);
      out.circles[0].m_radius = r;
      out.parts[out.count++] = &out.circles[0];
      return true;
    }
    case ShapeKind::Capsule: {
      const auto& cap = static_cast<const CapsuleShape&>(shape);
      const bool across_y = cap.horizontal();  // the round ends lie along x
      // The capsule's long axis and its width, in body space.
      const Vec2 along_dir = across_y ? Vec2{m.a, m.b}.normalized() : Vec2{m.c, m.d}.normalized();
      const Vec2 across_dir = across_y ? Vec2{m.c, m.d}.normalized() : Vec2{m.a, m.b}.normalized();
      const float length = (across_y ? cap.size().x : cap.size().y) * axis_scale(m, !across_y);
      const float width = (across_y ? cap.size().y : cap.size().x) * axis_scale(m, across_y);
      const float r = 0.5f * width;
      if (!(r >= kMinRadius)) return false;
      const Vec2 center = m.apply(c);
      const float half = 0.5f * length - r;
      if (half <= kMinRadius) {  // no longer than wide: a circle
        out.circles[0].m_p = to_b2(center);
        out.circles[0].m_radius = r;
        out.parts[out.count++] = &out.circles[0];
        return true;
      }
      const Vec2 a = center + along_dir * half, b = center - along_dir * half;
      if (!set_convex({to_b2(a + across_dir * r), to_b2(a - across_dir * r),
                       to_b2(b - across_dir * r), to_b2(b + across_dir * r)},
                      out.polygon))
        return false;
      out.parts[out.count++] = &out.polygon;
      for (int i = 0; i < 2; ++i) {
        out.circles[i].m_p = to_b2(i == 0 ? a : b);
        out.circles[i].m_radius = r;
        out.parts[out.count++] = &out.circles[i];
      }
      return true;
    }
    case ShapeKind::Polygon: {
      const auto& points = static_cast<const PolygonShape&>(shape).points();
      if (points.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
      std::array<b2Vec2, b2_maxPolygonVertices> pts;
      for (std::size_t i = 0; i < points.size(); ++i)
        pts[i] = apply(m, c + points[i]);
      if (!set_convex(pts.data(), static_cast<int>(points.size()), out.polygon)) return false;
      out.parts[out.count++] = &out.polygon;
      return true;
    }
  }
  return false;
}

}  // namespace gf::physics_detail
