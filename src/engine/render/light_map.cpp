#include "engine/render/light_map.hpp"

#include <algorithm>
#include <cmath>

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
  // A smooth scale mixes each screen pixel from the map pixels around it.
  const int bx0 = std::max(0, x0 - 1) / kBlock, bx1 = std::min(kWidth - 1, x1 + 1) / kBlock;
  const int by0 = std::max(0, y0 - 1) / kBlock, by1 = std::min(kHeight - 1, y1 + 1) / kBlock;
  for (int by = by0; by <= by1; ++by)
    for (int bx = bx0; bx <= bx1; ++bx)
      lit_[static_cast<std::size_t>(by * kBlockColumns + bx)] = true;
  // Intensities above 1 count as up to four full passes of the colour, as much as a pass can
  // add; each pass is the colour times the falloff of a light of intensity 1.
  const int passes = std::clamp(static_cast<int>(std::ceil(l.intensity)), 1, 4);
  const float each = l.intensity / static_cast<float>(passes);
  const float n = static_cast<float>(passes);
  const float cr = n * static_cast<float>(to_byte(l.color.r * each));
  const float cg = n * static_cast<float>(to_byte(l.color.g * each));
  const float cb = n * static_cast<float>(to_byte(l.color.b * each));
  const float inv_r2 = 1.f / (rad * rad);
  const auto add_to = [](std::uint32_t p, int shift, float v) {
    return std::min(255, static_cast<int>(p >> shift & 0xff) + static_cast<int>(v + 0.5f));
  };
  for (int y = y0; y <= y1; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - c.y;
    std::uint32_t* row = &pixels_[static_cast<std::size_t>(y * kWidth)];
    for (int x = x0; x <= x1; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - c.x;
      const float d2 = (dx * dx + dy * dy) * inv_r2;
      if (d2 >= 1) continue;
      const float f = Light::unit_falloff(d2);
      const std::uint32_t p = row[x];
      row[x] = pack(add_to(p, 16, cr * f), add_to(p, 8, cg * f), add_to(p, 0, cb * f));
    }
  }
  ++points_;
  return true;
}

}  // namespace gf
