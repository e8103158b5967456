// The art of data/sprites as textures: every sheet parsed at start against the shared palette
// and laid out as a grid of frames in one texture, looked up by name while drawing.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/sprite_sheet.hpp"

namespace gf {

struct SheetTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // of one frame, in pixels
  Vec2 pivot;
  float ppu = 16;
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

  // Loads palette.txt and every other .txt of `folder`. A sheet that does not parse is left out
  // with its reason in `problems`; only a missing folder or palette fails the whole load.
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
