#include "engine/render/light_map.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/light.hpp"

namespace gf {
namespace {

// A view 9 units high centred on the origin: 80 screen pixels, 20 map pixels, to the unit.
const WorldToScreen kView{CameraView{{0, 0}, 9}};
constexpr float kMapPixelsPerUnit = 20;

int red(std::uint32_t p) {
  return static_cast<int>(p >> 16 & 0xff);
}
int green(std::uint32_t p) {
  return static_cast<int>(p >> 8 & 0xff);
}
int blue(std::uint32_t p) {
  return static_cast<int>(p & 0xff);
}

struct Lights {
  World world;
  std::vector<const Light*> all;
  Light& add(Vec2 at, bool global, Color color, float intensity, float radius = 1) {
    Object& o = world.create_object("Light");
    o.set_position(at);
    Light& l = o.add<Light>();
    l.global = global;
    l.color = color;
    l.intensity = intensity;
    l.radius = radius;
    all.push_back(&l);
    return l;
  }
};

TEST(LightMap, GlobalLightsSetTheAmbientEverywhereAndSaturate) {
  Lights s;
  s.add({}, true, {1, 0.5f, 0}, 0.5f);
  s.add({}, true, {1, 0.5f, 0.2f}, 0.6f);
  LightMap map;
  map.begin(s.all);
  // 0.5 + 0.6 of red saturates; green 0.25 + 0.3; blue 0.12.
  EXPECT_EQ(map.ambient(), 0xffff8c1fu);
  EXPECT_FALSE(map.any_point_light());
  for (const auto& [x, y] :
       {std::pair{0, 0}, {LightMap::kWidth - 1, LightMap::kHeight - 1}, {160, 90}})
    EXPECT_EQ(map.at(x, y), map.ambient()) << x << "," << y;
  map.begin({});
  EXPECT_EQ(map.ambient(), 0xff000000u) << "no global light is darkness";
}

TEST(LightMap, APointLightAddsItsFalloffOnTheAmbient) {
  Lights s;
  s.add({}, true, {1, 1, 1}, 0.25f);
  const Light& candle = s.add({0, 0}, false, {1, 1, 1}, 1, 1);
  LightMap map;
  map.begin(s.all);
  ASSERT_TRUE(map.add(candle, kView));
  EXPECT_TRUE(map.any_point_light());
  // Each map pixel is lit as the light's falloff says at its centre, on the ambient's 64.
  for (const auto& [x, y] : {std::pair{160, 90},
                             {165, 90},
                             {170, 94},
                             {150, 80},
                             {176, 90},
                             {160, 109},
                             {181, 90},
                             {200, 90},
                             {0, 0}}) {
    const float dx = (x + 0.5f - 160) / kMapPixelsPerUnit, dy = (y + 0.5f - 90) / kMapPixelsPerUnit;
    const int expected =
        std::min(255, 64 + static_cast<int>(std::lround(255 * candle.falloff(std::hypot(dx, dy)))));
    EXPECT_NEAR(red(map.at(x, y)), expected, 1) << x << "," << y;
    EXPECT_EQ(red(map.at(x, y)), blue(map.at(x, y)));
  }
  // A new frame starts from the ambient again.
  map.begin(s.all);
  EXPECT_EQ(map.at(160, 90), map.ambient());
  EXPECT_FALSE(map.any_point_light());
}

// A block left unlit must hold the ambient colour in itself and in the pixels around it, which a
// smooth scale mixes in; a lit block is one a light reaches.
TEST(LightMap, BlocksNoLightReachesAreAmbientToTheirEdges) {
  Lights s;
  s.add({}, true, {1, 1, 1}, 0.25f);
  const Light* lights[] = {
      &s.add({0, 0}, false, {1, 1, 1}, 1, 1),               // inside four blocks
      &s.add({-7.3f, 3.9f}, false, {1, 0.5f, 0}, 2, 0.6f),  // at the corner of the map
      // Its first lit pixel is the first of a block: the block before mixes it in.
      &s.add({1.11f, -2.425f}, false, {0, 0, 1}, 1, 0.3f),
      &s.add({7.9f, -4.4f}, false, {1, 1, 1}, 1, 2.5f),  // over the short last row
  };
  LightMap map;
  map.begin(s.all);
  for (const Light* l : lights)
    ASSERT_TRUE(map.add(*l, kView));
  constexpr int kB = LightMap::kBlock;
  int lit = 0;
  for (int by = 0; by < LightMap::kBlockRows; ++by)
    for (int bx = 0; bx < LightMap::kBlockColumns; ++bx) {
      const int x0 = bx * LightMap::kBlock, y0 = by * LightMap::kBlock;
      if (map.lit_block(bx, by)) {
        ++lit;
        continue;
      }
      for (int y = std::max(0, y0 - 1); y <= std::min(LightMap::kHeight - 1, y0 + kB); ++y)
        for (int x = std::max(0, x0 - 1); x <= std::min(LightMap::kWidth - 1, x0 + kB); ++x)
          ASSERT_EQ(map.at(x, y), map.ambient())
              << "block " << bx << "," << by << " at " << x << "," << y;
    }
  EXPECT_GT(lit, 4);
  EXPECT_LT(lit, LightMap::kBlockColumns * LightMap::kBlockRows / 3);
  EXPECT_TRUE(map.lit_block(160 / kB, 90 / kB)) << "the first light's own";
  EXPECT_TRUE(map.lit_block(0, 0));
  EXPECT_TRUE(map.lit_block(LightMap::kBlockColumns - 1, LightMap::kBlockRows - 1));
  map.begin(s.all);
  EXPECT_FALSE(map.lit_block(160 / kB, 90 / kB)) << "a new frame starts unlit";
}

// Rows are lit four pixels at a time and the rest one at a time: wherever a row's run starts,
// every pixel is what the falloff at its centre gives.
TEST(LightMap, EveryPixelOfARowIsLitAlikeWhereverItsRunStarts) {
  Lights s;
  s.add({}, true, {1, 1, 1}, 0.25f);
  LightMap map;
  for (const float x : {0.f, 0.0125f, 0.025f, 0.0375f, 0.05f, -7.95f, 7.9f}) {
    const Light& l = s.add({x, 0.3f}, false, {1, 0.6f, 0.2f}, 1, 2.3f);
    map.begin(s.all);
    ASSERT_TRUE(map.add(l, kView));
    const Vec2 c = kView.to_screen(l.object().position()) * (1.f / LightMap::kDivisor);
    const float rad = l.radius * kMapPixelsPerUnit;
    for (int y = 0; y < LightMap::kHeight; ++y)
      for (int px = 0; px < LightMap::kWidth; ++px) {
        const float dx = px + 0.5f - c.x, dy = y + 0.5f - c.y;
        const float f = Light::unit_falloff((dx * dx + dy * dy) / (rad * rad));
        const std::uint32_t p = map.at(px, y);
        ASSERT_EQ(red(p), std::min(255, 64 + static_cast<int>(255 * f + 0.5f)))
            << x << ": " << px << "," << y;
        ASSERT_EQ(green(p), 64 + static_cast<int>(153 * f + 0.5f)) << x << ": " << px << "," << y;
        ASSERT_EQ(blue(p), 64 + static_cast<int>(51 * f + 0.5f)) << x << ": " << px << "," << y;
      }
    s.all.pop_back();
  }
}

TEST(LightMap, BrightLightsTakeSeveralPassesAndOverlapsSaturate) {
  Lights s;
  const Light& strong = s.add({0, 0}, false, {1, 0.25f, 0}, 2, 1);
  const Light& other = s.add({0.5f, 0}, false, {1, 0.25f, 0}, 1, 1);
  LightMap map;
  map.begin(s.all);
  ASSERT_TRUE(map.add(strong, kView));
  // Intensity 2 is two passes of the colour: green twice 64 at the centre, red saturated.
  EXPECT_EQ(red(map.at(160, 90)), 255);
  EXPECT_NEAR(green(map.at(160, 90)), 128, 1);
  EXPECT_EQ(blue(map.at(160, 90)), 0);
  const int half_way = green(map.at(170, 90));
  ASSERT_TRUE(map.add(other, kView));
  EXPECT_GT(green(map.at(170, 90)), half_way) << "a second light adds where they overlap";
  EXPECT_EQ(red(map.at(170, 90)), 255);
}

TEST(LightMap, LightsThatLightNothingAreLeftOut) {
  Lights s;
  struct Case {
    const char* what;
    Vec2 at;
    bool global;
    float intensity, radius;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const Case& c :
       {Case{"beyond the view's right edge", {14, 0}, false, 1, 1},
        Case{"below the view", {0, -7}, false, 1, 1}, Case{"a global light", {0, 0}, true, 1, 1},
        Case{"no radius", {0, 0}, false, 1, 0}, Case{"no intensity", {0, 0}, false, 0, 1},
        Case{"an intensity that is no number", {0, 0}, false, nan, 1},
        Case{"an endless intensity", {0, 0}, false, inf, 1},
        Case{"a place that is no number", {nan, 0}, false, 1, 1},
        Case{"an endless radius", {0, 0}, false, 1, inf}}) {
    const Light& l = s.add(c.at, c.global, {1, 1, 1}, c.intensity, c.radius);
    LightMap map;
    map.begin({});
    EXPECT_FALSE(map.add(l, kView)) << c.what;
    EXPECT_FALSE(map.any_point_light()) << c.what;
    EXPECT_EQ(map.at(160, 90), 0xff000000u) << c.what;
  }
  // Half in the view lights its half.
  const Light& edge = s.add({8, 0}, false, {1, 1, 1}, 1, 1);
  LightMap map;
  map.begin({});
  EXPECT_TRUE(map.add(edge, kView));
  EXPECT_GT(red(map.at(LightMap::kWidth - 1, 90)), 0);
}

}  // namespace
}  // namespace gf
