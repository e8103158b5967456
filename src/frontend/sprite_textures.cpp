/*
 * Builds one texture for each sheet layout of a folder and answers sprite names with a sheet and
 * frame number. load() fills sheets_, and resolve() parses a name once and keeps the answer in
 * refs_. Those answers point into sheets_, so clear() empties both maps together, and a SpriteRef
 * must not be kept across load() or clear(). The textures belong to the renderer, so clear() has
 * to run while it still exists.
 */
#include "frontend/sprite_textures.hpp"

#include <SDL_image.h>

#include <charconv>
#include <map>

#include "engine/render/sheet_layout.hpp"

namespace gf {

bool SpriteTextures::load(SDL_Renderer* renderer, const std::string& folder,
                          std::vector<std::string>* problems, std::string* error) {
  clear();
  std::map<std::string, SheetLayout> layouts;
  if (!load_sheet_layouts(folder, &layouts, problems, error)) return false;
  for (auto& [name, layout] : layouts) {
    const std::string png = folder + "/" + name + ".png";
    SDL_Surface* surface = IMG_Load(png.c_str());
    if (!surface) {
      if (problems) problems->push_back(png + ": " + IMG_GetError());
      continue;
    }
    // A larger image is accepted; a smaller one would put some frame rectangles outside the
    // texture.
    if (surface->w < layout.image_width() || surface->h < layout.image_height()) {
      if (problems)
        problems->push_back(png + ": " + std::to_string(surface->w) + " x " +
                            std::to_string(surface->h) + " pixels, too small for " +
                            std::to_string(layout.frames.size()) + " frames of " +
                            std::to_string(layout.width) + " x " + std::to_string(layout.height) +
                            " in " + std::to_string(layout.columns) + " columns");
      SDL_FreeSurface(surface);
      continue;
    }
    SheetTexture t;
    t.texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!t.texture) {
      if (problems) problems->push_back(png + ": no texture: " + SDL_GetError());
      continue;
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeNearest);
    t.width = layout.width;
    t.height = layout.height;
    t.pivot = layout.pivot;
    t.ppu = layout.ppu;
    t.columns = layout.columns;
    // Counted before the next line moves the names out of the layout.
    t.frames = static_cast<int>(layout.frames.size());
    t.frame_names = std::move(layout.frames);
    sheets_.emplace(name, std::move(t));
  }
  return true;
}

void SpriteTextures::clear() {
  for (auto& [name, t] : sheets_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  sheets_.clear();
  refs_.clear();
}

const SheetTexture* SpriteTextures::find(std::string_view name) const {
  auto it = sheets_.find(name);
  return it == sheets_.end() ? nullptr : &it->second;
}

// Failures are remembered too, so a wrong name is not searched for again until the next clear().
SpriteRef SpriteTextures::resolve(std::string_view ref) {
  if (auto it = refs_.find(ref); it != refs_.end()) return it->second;
  SpriteRef r;
  const std::size_t colon = ref.find(':');
  r.sheet = find(ref.substr(0, colon));
  if (r.sheet && colon != std::string_view::npos) {
    const std::string_view f = ref.substr(colon + 1);
    int index = -1;
    auto [p, ec] = std::from_chars(f.data(), f.data() + f.size(), index);
    // The whole suffix must be a number: "3" is frame 3, while "3a" is looked up as a frame name.
    if (ec != std::errc() || p != f.data() + f.size()) {
      // An unknown name leaves -1, which makes the SpriteRef test false.
      index = -1;
      for (std::size_t i = 0; i < r.sheet->frame_names.size(); ++i)
        if (r.sheet->frame_names[i] == f) index = static_cast<int>(i);
    }
    r.frame = index;
  }
  refs_.emplace(std::string(ref), r);
  return r;
}

}  // namespace gf
