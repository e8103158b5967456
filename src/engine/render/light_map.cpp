#include "engine/render/light_map.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/object.hpp"
#include "engine/render/light.hpp"

namespace gf {

namespace {

int to_byte(float v) {
  return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

std::uint32_t pack(int r, int g, int b) {
  return 0xff000000u | static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
         static_cast<std::uint32_t>(b);
}

// Four pixels at a time, in the compilers' own vector types, which GCC and Clang lower to the
// SIMD registers of every target we build for; the same operations as one at a time, so the two
// give the same pixels.
using Floats4 = float __attribute__((vector_size(16)));
using Ints4 = std::int32_t __attribute__((vector_size(16)));

// Adds `amount` (per channel, the colour of one pass times its passes) times the falloff to
// pixels xa..xb of a row; `dy2` is the row's part of the squared distance.
void add_falloff(std::uint32_t* row, int xa, int xb, float cx, float dy2, float inv_r2,
                 const float (&amount)[3]) {
  const float cr = amount[0], cg = amount[1], cb = amount[2];
  int x = xa;
  const Floats4 lanes{0, 1, 2, 3};
  const Ints4 zero{}, byte = zero + 0xff, opaque = zero + static_cast<std::int32_t>(0xff000000u);
  const auto channel = [&](Ints4 p, int shift, Floats4 add) {
    const Ints4 v = ((p >> shift) & byte) + __builtin_convertvector(add, Ints4);
    const Ints4 over = v > byte;
    return (v & ~over) | (byte & over);
  };
  for (; x + 3 <= xb; x += 4) {
    const Floats4 dx = (static_cast<float>(x) + lanes + 0.5f) - cx;
    Floats4 k = 1 - (dx * dx + dy2) * inv_r2;
    k = reinterpret_cast<Floats4>(reinterpret_cast<Ints4>(k) & (k > 0));  // std::max(0, k)
    const Floats4 f = k * k;
    Ints4 p;
    std::memcpy(&p, row + x, sizeof p);
    const Ints4 out = opaque | channel(p, 16, cr * f + 0.5f) << 16 |
                      channel(p, 8, cg * f + 0.5f) << 8 | channel(p, 0, cb * f + 0.5f);
    std::memcpy(row + x, &out, sizeof out);
  }
  for (; x <= xb; ++x) {
    const float dx = static_cast<float>(x) + 0.5f - cx;
    const float k = std::max(0.f, 1 - (dx * dx + dy2) * inv_r2);
    const float f = k * k;  // Light::unit_falloff, without its branches
    const std::uint32_t p = row[x];
    const int r = std::min(255, static_cast<int>(p >> 16 & 0xff) + static_cast<int>(cr * f + 0.5f));
    const int g = std::min(255, static_cast<int>(p >> 8 & 0xff) + static_cast<int>(cg * f + 0.5f));
    const int b = std::min(255, static_cast<int>(p & 0xff) + static_cast<int>(cb * f + 0.5f));
    row[x] = pack(r, g, b);
  }
}

}  // namespace

void LightMap::begin(const std::vector<const Light*>& lights) {
  float r = 0, g = 0, b = 0;
  for (const Light* l : lights)
    if (l->global) {
      r += l->color.r * l->intensity;
      g += l->color.g * l->intensity;
      b += l->color.b * l->intensity;
    }
  ambient_ = pack(to_byte(r), to_byte(g), to_byte(b));
  points_ = 0;  // the pixels are filled with the ambient colour by the first point light
  lit_.fill(false);
  lit_bounds_ = {kBlockColumns, -1, kBlockRows, -1};
}

bool LightMap::add(const Light& l, const WorldToScreen& m) {
  if (l.global || !(l.radius > 0) || !(l.intensity > 0) || !std::isfinite(l.intensity))
    return false;
  constexpr float k = 1.f / kDivisor;
  const Vec2 c = m.to_screen(l.object().position()) * k;
  const float rad = l.radius * m.pixels_per_unit() * k;
  if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(rad)) return false;
  const int x0 = std::max(0, static_cast<int>(std::floor(c.x - rad)));
  const int x1 = std::min(kWidth - 1, static_cast<int>(std::ceil(c.x + rad)));
  const int y0 = std::max(0, static_cast<int>(std::floor(c.y - rad)));
  const int y1 = std::min(kHeight - 1, static_cast<int>(std::ceil(c.y + rad)));
  if (x0 > x1 || y0 > y1) return false;
  if (points_ == 0) std::fill(pixels_.begin(), pixels_.end(), ambient_);
  // A smooth scale mixes each screen pixel from the map pixels around it: a block is lit when
  // the light reaches the centre of a pixel in it or next to it.
  const int bx0 = std::max(0, x0 - 1) / kBlock, bx1 = std::min(kWidth - 1, x1 + 1) / kBlock;
  const int by0 = std::max(0, y0 - 1) / kBlock, by1 = std::min(kHeight - 1, y1 + 1) / kBlock;
  const float reach = rad + 0.01f;  // a hair over, against rounding
  for (int by = by0; by <= by1; ++by) {
    const float top = static_cast<float>(by * kBlock) - 0.5f;
    const float ny = std::clamp(c.y, top, top + kBlock + 1) - c.y;
    for (int bx = bx0; bx <= bx1; ++bx) {
      const float left = static_cast<float>(bx * kBlock) - 0.5f;
      const float nx = std::clamp(c.x, left, left + kBlock + 1) - c.x;
      if (nx * nx + ny * ny < reach * reach) {
        lit_[static_cast<std::size_t>(by * kBlockColumns + bx)] = true;
        BlockBounds& b = lit_bounds_;
        b = {std::min(b.col0, bx), std::max(b.col1, bx), std::min(b.row0, by),
             std::max(b.row1, by)};
      }
    }
  }
  // Intensities above 1 count as up to four full passes of the colour, as much as a pass can
  // add; each pass is the colour times the falloff of a light of intensity 1.
  const int passes = std::clamp(static_cast<int>(std::ceil(l.intensity)), 1, 4);
  const float each = l.intensity / static_cast<float>(passes);
  const float n = static_cast<float>(passes);
  const float amount[3] = {n * static_cast<float>(to_byte(l.color.r * each)),
                           n * static_cast<float>(to_byte(l.color.g * each)),
                           n * static_cast<float>(to_byte(l.color.b * each))};
  const float inv_r2 = 1.f / (rad * rad);
  for (int y = y0; y <= y1; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - c.y;
    const float dy2 = dy * dy;
    if (dy2 * inv_r2 >= 1) continue;
    // Only the pixels of the row inside the circle; the falloff is 0 at its edge, so a pixel
    // the span takes in by rounding adds nothing.
    const float half = rad * std::sqrt(1 - dy2 * inv_r2);
    const int xa = std::max(x0, static_cast<int>(std::floor(c.x - half)));
    const int xb = std::min(x1, static_cast<int>(std::ceil(c.x + half)));
    add_falloff(&pixels_[static_cast<std::size_t>(y * kWidth)], xa, xb, c.x, dy2, inv_r2, amount);
  }
  ++points_;
  return true;
}

}  // namespace gf
