/*
 * Turns the text sheets of one folder into SDL textures and finds them again by name. load() reads
 * the palette first, because parsing a sheet needs it, then packs the frames of a sheet into one
 * grid texture filed under the file's stem. resolve() caches references that point into the sheet
 * table, so clear() drops both tables together and a SpriteRef still held by a caller dies with
 * them. clear() has to run while the renderer given to load() is alive.
 */
#include "frontend/sprite_textures.hpp"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gf {

namespace {
bool read_file(const std::filesystem::path& p, std::string* out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  *out = ss.str();
  return true;
}

// Frame f goes to column f % columns and row f / columns, the rule SheetTexture::frame_rect uses
// to find it again, so change both together. Rows round up: 10 frames in 4 columns give (10 + 3) /
// 4 = 3. `columns` is a divisor and must be at least 1.
SDL_Texture* make_texture(SDL_Renderer* r, const SpriteSheet& s, int columns) {
  const int rows = (static_cast<int>(s.frames.size()) + columns - 1) / columns;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, columns * s.width, rows * s.height, 32,
                                                        SDL_PIXELFORMAT_RGBA8888);
  if (!surface) return nullptr;
  SDL_FillRect(surface, nullptr, 0);
  for (std::size_t f = 0; f < s.frames.size(); ++f) {
    const int fx = static_cast<int>(f) % columns * s.width;
    const int fy = static_cast<int>(f) / columns * s.height;
    for (int y = 0; y < s.height; ++y) {
      // Rows step by the surface's pitch in bytes, which may be more than its width * 4.
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                   (fy + y) * surface->pitch);
      for (int x = 0; x < s.width; ++x)
        row[fx + x] = s.frames[f].pixels[static_cast<std::size_t>(y * s.width + x)];
    }
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, surface);
  SDL_FreeSurface(surface);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  }
  return t;
}
}  // namespace

bool SpriteTextures::load(SDL_Renderer* renderer, const std::string& folder,
                          std::vector<std::string>* problems, std::string* error) {
  namespace fs = std::filesystem;
  clear();
  std::string text;
  const fs::path dir(folder);
  if (!read_file(dir / "palette.txt", &text)) {
    *error = folder + "/palette.txt: cannot be read";
    return false;
  }
  Palette palette;
  std::string why;
  if (!Palette::parse(text, "palette.txt", palette, why)) {
    *error = folder + "/" + why;
    return false;
  }
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".txt" && e.path().filename() != "palette.txt")
      files.push_back(e.path());
  if (ec) {
    *error = folder + ": " + ec.message();
    return false;
  }
  for (const fs::path& p : files) {
    SpriteSheet sheet;
    if (!read_file(p, &text) ||
        !SpriteSheet::parse(text, p.filename().string(), palette, sheet, why)) {
      if (problems) problems->push_back(folder + "/" + why);
      continue;
    }
    SheetTexture t;
    // At most 2048 pixels across: frames 48 wide allow 42 columns, and a frame wider than 2048
    // still gets one.
    t.columns = std::min(static_cast<int>(sheet.frames.size()), std::max(1, 2048 / sheet.width));
    t.texture = make_texture(renderer, sheet, t.columns);
    if (!t.texture) {
      if (problems) problems->push_back(p.string() + ": no texture: " + SDL_GetError());
      continue;
    }
    t.width = sheet.width;
    t.height = sheet.height;
    t.pivot = sheet.pivot;
    t.ppu = sheet.ppu;
    t.frames = static_cast<int>(sheet.frames.size());
    for (const SpriteFrame& f : sheet.frames)
      t.frame_names.push_back(f.name);
    sheets_.emplace(p.stem().string(), std::move(t));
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

SpriteRef SpriteTextures::resolve(std::string_view ref) {
  // Failed lookups are remembered too, until clear().
  if (auto it = refs_.find(ref); it != refs_.end()) return it->second;
  SpriteRef r;
  const std::size_t colon = ref.find(':');
  r.sheet = find(ref.substr(0, colon));
  if (r.sheet && colon != std::string_view::npos) {
    const std::string_view f = ref.substr(colon + 1);
    int index = -1;
    auto [p, ec] = std::from_chars(f.data(), f.data() + f.size(), index);
    // The number must use up the whole text: "3" is frame 3, while "3b" is looked up as a frame
    // name and stays -1 if no frame has it. A number past the last frame is kept; SpriteRef's bool
    // test turns it down.
    if (ec != std::errc() || p != f.data() + f.size()) {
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
