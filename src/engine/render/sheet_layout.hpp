// What the game knows of a sheet of art without its pixels: the frame size, pivot, scale and the
// frames' names and places. The pixels are a PNG (data/art/NAME.png) that only the frontend
// opens; the layout beside it (data/art/NAME.json) is
//
//   {"frame": [16, 16], "pivot": [8, 16], "ppu": 64, "columns": 14, "frames": ["idle", ...]}
//
// "pivot" (pixels from the frame's top-left corner; default the bottom centre) and "ppu" (pixels
// per world unit; default 64, so a 16-pixel tile is a quarter unit) are optional. Frames run left
// to right in rows of `columns`.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace gf {

struct SheetLayout {
  int width = 0, height = 0;  // of one frame, in pixels
  Vec2 pivot;                 // in pixels from the top-left corner of a frame
  float ppu = 64;
  int columns = 1;
  std::vector<std::string> frames;

  // Index of the first frame with that name, or -1.
  int find_frame(std::string_view name) const;
  // The image size the frames need, in pixels.
  int image_width() const { return columns * width; }
  int image_height() const {
    return (static_cast<int>(frames.size()) + columns - 1) / columns * height;
  }
};

// Parses a layout; on failure returns false, leaves `out` untouched and sets *error to one line
// naming `origin`.
bool parse_sheet_layout(std::string_view text, std::string_view origin, SheetLayout& out,
                        std::string* error);

// A layout file and the PNG beside it: false with one line in *error when the layout does not
// read or the picture is missing (its pixels are the frontend's to check).
bool check_sheet_file(const std::string& path, std::string* error);

// Every layout (*.json) of a folder by sheet name. A layout that does not parse is left out with
// its reason in `problems`; a folder that cannot be read is an error.
bool load_sheet_layouts(const std::string& folder, std::map<std::string, SheetLayout>* out,
                        std::vector<std::string>* problems, std::string* error);

}  // namespace gf
