// Small value types shared by the engine and the game: 2D vectors, colours, layer masks and the
// affine transform of an object.
#pragma once

#include <cmath>
#include <cstdint>

namespace gf {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
  constexpr float length_squared() const { return x * x + y * y; }
  float length() const { return std::sqrt(length_squared()); }
  Vec2 normalized() const {
    const float l = length();
    return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
  }
  // The game's equality: the squared length of the difference is below 1e-10.
  constexpr bool operator==(Vec2 o) const { return (*this - o).length_squared() < 1e-10f; }
};
constexpr Vec2 operator*(float s, Vec2 v) {
  return v * s;
}

inline float distance(Vec2 a, Vec2 b) {
  return (a - b).length();
}
inline Vec2 move_towards(Vec2 from, Vec2 to, float max_step) {
  const Vec2 d = to - from;
  const float l = d.length();
  if (l <= max_step || l == 0.f) return to;
  return from + d / l * max_step;
}
inline Vec2 lerp(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * t;
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

// Bit i set: layer i is in the mask.
struct LayerMask {
  std::uint32_t bits = 0;
  constexpr bool contains(int layer) const {
    return layer >= 0 && layer < 32 && (bits >> layer) & 1u;
  }
  constexpr bool operator==(const LayerMask&) const = default;
};

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

// A turn in degrees brought into (-180, 180].
inline float normalized_degrees(float degrees) {
  float d = std::fmod(degrees, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

// How far a hinged thing has swung from rest, as the sine of half its turn: -1..1, 0 at rest,
// growing with the turn counter-clockwise. Swing limits of pendulums are given in this measure.
inline float half_turn_sine(float degrees) {
  return std::sin(normalized_degrees(degrees) * 0.5f * kDegToRad);
}

// Maps local points to parent points: p' = M * p + t, with M = rotation * scale.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1;  // column-major 2x2: [a c; b d]
  float tx = 0, ty = 0;

  static Affine trs(Vec2 t, float rotation_deg, Vec2 s) {
    const float r = rotation_deg * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 apply_vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  float determinant() const { return a * d - b * c; }
  Affine inverse() const {
    const float det = determinant();
    const float k = det != 0.f ? 1.f / det : 0.f;
    Affine r{d * k, -b * k, -c * k, a * k, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
};

}  // namespace gf
