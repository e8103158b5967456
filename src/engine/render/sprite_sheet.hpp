// Pixel art authored as text (the art before it moved to the PNG sheets of data/art; see
// scripts/sprites-to-png): a palette of one-character colour keys and frames drawn as grids
// of those keys. Nothing in the game loads it any more.
//
// A palette file (data/sprites/palette.txt) holds colour lines only; a sheet file
// (data/sprites/NAME.txt) may add or override colours and then lists its frames:
//
//   # The hero.                       comments are whole lines starting with '#'; blank lines
//                                     between directives are ignored
//   size 16 16                        frame width and height in pixels (required, before frames)
//   pivot 8 16                        optional: the pixel at the object's position; default is
//                                     the bottom centre (width / 2, height)
//   ppu 16                            optional: pixels per world unit, default 16
//   color r #c0392b                   KEY #rrggbb or #rrggbbaa; '.' is always transparent
//   frame idle                        a frame: exactly `height` rows of exactly `width` keys
//   ....kkkk........                  (frames are numbered 0, 1, ... in file order)
//   ...
//
// A trailing '\r' is dropped from every line, so files written on any system read the same.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace gf {

// Colours by key character (printable ASCII). Packed 0xRRGGBBAA; a key not set is absent.
class Palette {
 public:
  static constexpr std::uint32_t kTransparent = 0;

  Palette() { set('.', kTransparent); }
  void set(char key, std::uint32_t rgba);
  bool has(char key) const;
  std::uint32_t get(char key) const;  // kTransparent when absent

  // Adds the colour lines ("color KEY #rrggbb[aa]") of a palette file to `out`. On failure
  // returns false, leaves `out` untouched and sets `error` to "SOURCE:LINE: reason".
  [[nodiscard]] static bool parse(std::string_view text, std::string_view source, Palette& out,
                                  std::string& error);

 private:
  static bool valid_key(char key) { return key > ' ' && key < 127; }
  std::array<std::uint32_t, 128> colors_{};
  std::array<bool, 128> present_{};
};

struct SpriteFrame {
  std::string name;
  std::vector<std::uint32_t> pixels;  // width * height, row by row from the top, 0xRRGGBBAA
};

struct SpriteSheet {
  std::string name;
  int width = 0, height = 0;  // of one frame, in pixels
  Vec2 pivot;                 // in pixels from the top-left corner of a frame
  float ppu = 16;             // pixels per world unit
  std::vector<SpriteFrame> frames;

  // Index of the first frame with that name, or -1.
  int find_frame(std::string_view frame_name) const;
  // Size of one frame in world units.
  Vec2 world_size() const { return {width / ppu, height / ppu}; }

  // Parses a sheet with `base` as its starting palette. On failure returns false, leaves `out`
  // untouched and sets `error` to "SOURCE:LINE: reason" (an unknown key names its column too).
  [[nodiscard]] static bool parse(std::string_view text, std::string_view source,
                                  const Palette& base, SpriteSheet& out, std::string& error);
};

// "#rrggbb" or "#rrggbbaa" to 0xRRGGBBAA; false for anything else.
bool parse_hex_color(std::string_view text, std::uint32_t* rgba);

}  // namespace gf
