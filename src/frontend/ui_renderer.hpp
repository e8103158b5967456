// Draws the UI over the letterboxed picture in window pixels, so text stays sharp at any window
// size: panels, images (the heart strip tiled from one heart), buttons with their pressed and
// non-interactable looks, labels, the on-screen controls and the placeholder advertisement.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render/screen.hpp"
#include "engine/ui/ui.hpp"
#include "frontend/sprite_textures.hpp"
#include "frontend/text_renderer.hpp"

namespace gf {

struct AdScreen;

class UiRenderer {
 public:
  UiRenderer() = default;
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;
  ~UiRenderer() { close(); }

  bool open(SDL_Renderer* r, std::string* error);
  void close();

  // `pressed`: the control held down under a pointer (drawn pressed); `touch_controls`: whether
  // the on-screen joystick and buttons show.
  void draw(SDL_Renderer* r, const World& world, const Ui& ui, const Letterbox& box,
            SpriteTextures& sprites, TextRenderer& text, const Object* pressed,
            bool touch_controls);

  // The placeholder video over everything; returns the skip control's rectangle in window
  // pixels (empty when it is not shown).
  SDL_FRect draw_ad(SDL_Renderer* r, const AdScreen& ad, const Letterbox& box, TextRenderer& text);

  // Reference rectangle (y up) to window pixels.
  static SDL_FRect to_window(const UiBox& b, const Letterbox& box);

  int items_drawn() const { return items_drawn_; }

 private:
  void fill(SDL_Renderer* r, const SDL_FRect& rect, Color c);
  // `scale`: window pixels per unit of the element's own layout, on each axis.
  void image(SDL_Renderer* r, const UiImage& img, const SDL_FRect& rect, Vec2 scale,
             SpriteTextures& sprites, Color look);
  void disc(SDL_Renderer* r, SDL_Texture* t, float cx, float cy, float radius, Color c);

  std::vector<UiDrawItem> items_;
  SDL_Texture* disc_ = nullptr;
  SDL_Texture* ring_ = nullptr;
  int items_drawn_ = 0;
  int ad_label_key_[4] = {};
};

}  // namespace gf
