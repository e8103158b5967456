// The darkness layer of the 2D lights as pixels: a small picture of the view, each pixel the
// light that reaches it (the global lights' colour everywhere, each point light's falloff added
// on top, saturating at white), laid over the frame by multiplying. Made on the CPU: it is a
// sixteenth of the screen's pixels, and that spares the frame a switch of render target.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/screen.hpp"

namespace gf {

class Light;

class LightMap {
 public:
  // Screen pixels per side of a map pixel: lights are soft.
  static constexpr int kDivisor = 4;
  static constexpr int kWidth = kLogicalWidth / kDivisor;
  static constexpr int kHeight = kLogicalHeight / kDivisor;
  // The map in blocks of kBlock x kBlock pixels (the last row shorter): a block that no point
  // light reaches, nor the pixels next to it, is the ambient colour even when the map is scaled
  // smoothly, so it can be laid over as a plain fill.
  static constexpr int kBlock = 16;
  static constexpr int kBlockColumns = (kWidth + kBlock - 1) / kBlock;
  static constexpr int kBlockRows = (kHeight + kBlock - 1) / kBlock;

  LightMap() : pixels_(static_cast<std::size_t>(kWidth) * kHeight) {}

  // Starts a frame lit evenly by these global lights' colours times their intensities.
  void begin(const std::vector<const Light*>& lights);
  // Adds a point light seen through `m`; false (and nothing added) when it lights no pixel of
  // the view or is not a point light.
  bool add(const Light& light, const WorldToScreen& m);

  // 0xAARRGGBB, row by row from the top, kWidth pixels a row; alpha is always opaque. Filled
  // only once a point light is added: a map of the ambient colour alone is never made.
  const std::uint32_t* pixels() const { return pixels_.data(); }
  std::uint32_t at(int x, int y) const {
    return points_ ? pixels_[static_cast<std::size_t>(y * kWidth + x)] : ambient_;
  }
  std::uint32_t ambient() const { return ambient_; }
  // Whether any point light was added since begin: else every pixel is the ambient colour.
  bool any_point_light() const { return points_ > 0; }
  // Whether a point light added since begin reaches the block, or a pixel next to it.
  bool lit_block(int column, int row) const {
    return lit_[static_cast<std::size_t>(row * kBlockColumns + column)];
  }
  // The bounds of the lit blocks, ends included; col1 < col0 when no block is lit.
  struct BlockBounds {
    int col0, col1, row0, row1;
  };
  BlockBounds lit_bounds() const { return lit_bounds_; }

 private:
  std::vector<std::uint32_t> pixels_;
  std::array<bool, kBlockColumns * kBlockRows> lit_{};
  BlockBounds lit_bounds_{kBlockColumns, -1, kBlockRows, -1};
  std::uint32_t ambient_ = 0xff000000u;
  int points_ = 0;
};

}  // namespace gf
