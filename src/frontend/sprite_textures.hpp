// The art of data/art as textures: every PNG sheet with its layout (sheet_layout.hpp) loaded at
// start, one texture per sheet, looked up by name while drawing.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"

namespace gf {

struct SheetTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // of one frame, in pixels
  Vec2 pivot;
  float ppu = 64;
  int frames = 0;
  int columns = 1;
  std::vector<std::string> frame_names;

  SDL_Rect frame_rect(int frame) const {
    return {(frame % columns) * width, (frame / columns) * height, width, height};
  }
};

// A sprite named as UI images name them: "sheet" (frame 0), "sheet:3" or "sheet:name".
struct SpriteRef {
  const SheetTexture* sheet = nullptr;
  int frame = 0;
  explicit operator bool() const { return sheet && frame >= 0 && frame < sheet->frames; }
};

class SpriteTextures {
 public:
  SpriteTextures() = default;
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;
  ~SpriteTextures() { clear(); }

  // Loads every layout (.json) of `folder` with the PNG of the same name. A sheet that does not
  // load is left out with its reason in `problems`; only a folder that cannot be read fails.
  bool load(SDL_Renderer* renderer, const std::string& folder, std::vector<std::string>* problems,
            std::string* error);
  void clear();

  const SheetTexture* find(std::string_view name) const;
  // Resolves "sheet", "sheet:N" or "sheet:frame"; remembered, so a name is parsed once.
  SpriteRef resolve(std::string_view ref);
  std::size_t size() const { return sheets_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, SheetTexture, Hash, std::equal_to<>> sheets_;
  std::unordered_map<std::string, SpriteRef, Hash, std::equal_to<>> refs_;
};

}  // namespace gf
