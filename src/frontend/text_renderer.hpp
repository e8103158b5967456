// Labels drawn with DejaVu Sans through SDL_ttf: UTF-8 (accents and the ñ), rich text runs in
// bold, italic, colour and size, word wrap to the label's width. A label is laid out once and
// kept as a texture until its text, size, width or colours change.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/ui_text.hpp"

namespace gf {

struct TextRequest {
  std::string_view text;
  bool rich = false;
  float size = 24;  // pixels on screen
  float scale = 1;  // screen pixels per reference pixel, for sizes in rich text marks
  Color color;
  UiAlign align = UiAlign::Center;
  UiVAlign valign = UiVAlign::Middle;
};

class TextRenderer {
 public:
  TextRenderer() = default;
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;
  ~TextRenderer() { close(); }

  // Finds the DejaVu fonts (fonts-dejavu-core). False with the paths tried.
  bool open(std::string* error);
  void close();

  // Draws `request` wrapped to `box` (window pixels). `key` identifies the label between frames
  // (its component); one key keeps one texture.
  void draw(SDL_Renderer* r, const void* key, const TextRequest& request, const SDL_FRect& box);
  // Drops the textures of labels not drawn for a while.
  void end_frame();

  std::size_t cached() const { return cache_.size(); }

 private:
  struct Entry {
    std::string text;
    bool rich = false;
    int size = 0;
    int width = 0;
    std::uint32_t rgb = 0;
    UiAlign align = UiAlign::Center;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::uint64_t used = 0;
  };
  TTF_Font* font(int size, bool bold, bool italic);
  void layout(SDL_Renderer* r, const TextRequest& q, int size, int width, Entry& e);

  std::string regular_, bold_, italic_, bold_italic_;
  std::map<std::uint32_t, TTF_Font*> fonts_;  // by size and style
  std::unordered_map<const void*, Entry> cache_;
  std::uint64_t frame_ = 0;
  std::vector<UiTextRun> runs_;
};

}  // namespace gf
