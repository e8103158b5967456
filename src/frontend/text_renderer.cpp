/*
 * Lays out labels into textures and reuses them between frames. draw() compares a request with the
 * cache entry of its key and calls layout() when they differ; layout() splits the text into styled
 * pieces, wraps them into lines and paints these on one canvas that becomes the texture. Opacity
 * is left out of the comparison and applied while drawing, so fading a label costs no new layout.
 * open() must succeed first, as it sets the font paths, and close() must come before the renderer
 * and SDL_ttf are shut down.
 */
#include "frontend/text_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace gf {

namespace {
constexpr const char* kFontDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                     "/usr/local/share/fonts"};

std::uint32_t pack_rgb(Color c) {
  auto b = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
  return b(c.r) << 16 | b(c.g) << 8 | b(c.b);
}

SDL_Color to_sdl(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), 255};
}

// One piece of a line: a word or a space in one style.
struct Piece {
  std::string text;
  TTF_Font* font;
  SDL_Color color;
  int x, w;
};
struct Line {
  std::vector<Piece> pieces;
  int width = 0;
  int ascent = 0, height = 0;
};
}  // namespace

bool TextRenderer::open(std::string* error) {
  for (const char* dir : kFontDirs) {
    const std::filesystem::path d(dir);
    if (std::filesystem::exists(d / "DejaVuSans.ttf")) {
      regular_ = (d / "DejaVuSans.ttf").string();
      bold_ = (d / "DejaVuSans-Bold.ttf").string();
      italic_ = (d / "DejaVuSans-Oblique.ttf").string();
      bold_italic_ = (d / "DejaVuSans-BoldOblique.ttf").string();
      // Missing styles fall back in this order because bold italic takes bold_, which by then may
      // itself be the regular face.
      if (!std::filesystem::exists(bold_)) bold_ = regular_;
      if (!std::filesystem::exists(italic_)) italic_ = regular_;
      if (!std::filesystem::exists(bold_italic_)) bold_italic_ = bold_;
      if (!TTF_WasInit() && TTF_Init() != 0) {
        *error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
      }
      return true;
    }
  }
  *error = "DejaVuSans.ttf not found in /usr/share/fonts/truetype/dejavu (fonts-dejavu-core)";
  return false;
}

void TextRenderer::close() {
  for (auto& [key, e] : cache_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  cache_.clear();
  for (auto& [key, f] : fonts_)
    TTF_CloseFont(f);
  fonts_.clear();
}

TTF_Font* TextRenderer::font(int size, bool bold, bool italic) {
  size = std::clamp(size, 4, 400);
  // Size in the upper bits, style in the lowest two: 24 bold is 24 << 2 | 1 = 97. Clamping first
  // lets out-of-range sizes share a font.
  const std::uint32_t key =
      static_cast<std::uint32_t>(size) << 2 | (bold ? 1u : 0u) | (italic ? 2u : 0u);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::string& path = bold && italic ? bold_italic_
                            : bold         ? bold_
                            : italic       ? italic_
                                           : regular_;
  TTF_Font* f = TTF_OpenFont(path.c_str(), size);
  if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  // A failed open is stored as null too, so the file is not tried again at every layout.
  fonts_[key] = f;
  return f;
}

void TextRenderer::layout(SDL_Renderer* r, const TextRequest& q, int size, int width, Entry& e) {
  if (e.texture) SDL_DestroyTexture(e.texture);
  // Cleared up front, so an early return below leaves an entry without a texture, which draw()
  // skips until the request changes.
  e.texture = nullptr;
  e.w = e.h = 0;
  runs_.clear();
  const Color base{q.color.r, q.color.g, q.color.b, 1};
  if (q.rich)
    parse_rich_text(q.text, base, runs_);
  else
    runs_.push_back({q.text, false, false, base, 0});

  std::vector<Line> lines(1);
  // Adds one word or space to the last line, wrapping greedily. In a 100-pixel box, a line at 60
  // followed by a 50-pixel word (110) loses its trailing spaces and a new line starts. A word
  // wider than the box stays uncut. The test is made per piece, so a word that changes style
  // midway can break at the change.
  auto place = [&](std::string_view word, TTF_Font* f, SDL_Color c, bool space) {
    Line& line = lines.back();
    if (space && line.pieces.empty()) return;  // no space at the start of a line
    int w = 0, h = 0;
    const std::string s(word);
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    if (!space && !line.pieces.empty() && line.width + w > width) {
      while (!lines.back().pieces.empty() && lines.back().pieces.back().text == " ") {
        lines.back().width -= lines.back().pieces.back().w;
        lines.back().pieces.pop_back();
      }
      lines.emplace_back();
    }
    // emplace_back may have moved the lines in memory, so `line` must not be used from here on.
    Line& l = lines.back();
    l.pieces.push_back({s, f, c, l.width, w});
    l.width += w;
    l.ascent = std::max(l.ascent, TTF_FontAscent(f));
    l.height = std::max(l.height, TTF_FontLineSkip(f));
  };
  for (const UiTextRun& run : runs_) {
    // Sizes in marks are reference pixels: 20 at scale 1.5 is 30 on screen. Without one the
    // label's size holds.
    const int run_size = run.size > 0 ? static_cast<int>(std::lround(run.size * q.scale)) : size;
    TTF_Font* f = font(run_size, run.bold, run.italic);
    if (!f) continue;
    const SDL_Color c = to_sdl(run.color);
    std::string_view t = run.text;
    while (!t.empty()) {
      if (t.front() == '\n') {
        // An empty line has no pieces to give it a height, so it takes the current font's.
        if (lines.back().height == 0) lines.back().height = TTF_FontLineSkip(f);
        if (lines.back().ascent == 0) lines.back().ascent = TTF_FontAscent(f);
        lines.emplace_back();
        t.remove_prefix(1);
      } else if (t.front() == ' ') {
        place(" ", f, c, true);
        t.remove_prefix(1);
      } else {
        std::size_t n = 0;
        while (n < t.size() && t[n] != ' ' && t[n] != '\n')
          ++n;
        place(t.substr(0, n), f, c, false);
        t.remove_prefix(n);
      }
    }
  }
  int total_h = 0, max_w = 0;
  for (const Line& l : lines) {
    total_h += l.height;
    max_w = std::max(max_w, l.width);
  }
  if (total_h <= 0 || max_w <= 0) return;
  // At least as wide as the box, so that the lines' alignment can be painted into the texture.
  const int tex_w = std::max(max_w, width);
  SDL_Surface* canvas =
      SDL_CreateRGBSurfaceWithFormat(0, tex_w, total_h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas) return;
  SDL_FillRect(canvas, nullptr, 0);
  int y = 0;
  for (const Line& l : lines) {
    int x0 = 0;
    if (q.align == UiAlign::Center)
      x0 = (tex_w - l.width) / 2;
    else if (q.align == UiAlign::Right)
      x0 = tex_w - l.width;
    for (const Piece& p : l.pieces) {
      if (p.text == " ") continue;
      SDL_Surface* s = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), p.color);
      if (!s) continue;
      // Copies the glyphs' alpha as it is; blending onto the clear canvas would darken their soft
      // edges.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      // Pieces of different sizes share a baseline: in a line of ascent 30, a font of ascent 20
      // starts 10 pixels lower.
      SDL_Rect dst{x0 + p.x, y + l.ascent - TTF_FontAscent(p.font), s->w, s->h};
      SDL_BlitSurface(s, nullptr, canvas, &dst);
      SDL_FreeSurface(s);
    }
    y += l.height;
  }
  e.texture = SDL_CreateTextureFromSurface(r, canvas);
  SDL_FreeSurface(canvas);
  if (e.texture) {
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    e.w = tex_w;
    e.h = total_h;
  }
}

void TextRenderer::draw(SDL_Renderer* r, const void* key, const TextRequest& q,
                        const SDL_FRect& box) {
  if (q.text.empty() || q.color.a <= 0) return;
  const int size = std::max(4, static_cast<int>(std::lround(q.size)));
  const int width = std::max(1, static_cast<int>(std::lround(box.w)));
  Entry& e = cache_[key];
  e.used = frame_;
  const std::uint32_t rgb = pack_rgb(q.color);
  // A new entry has size 0 and so differs from a request, whose size is at least 4; that triggers
  // the first layout.
  if (e.text != q.text || e.rich != q.rich || e.size != size || e.width != width || e.rgb != rgb ||
      e.align != q.align) {
    e.text.assign(q.text);
    e.rich = q.rich;
    e.size = size;
    e.width = width;
    e.rgb = rgb;
    e.align = q.align;
    layout(r, q, size, width, e);
  }
  if (!e.texture) return;
  // The texture normally matches the box's width. One 300 wide, centred on a box of 200, starts 50
  // pixels to its left.
  float x = box.x;
  if (e.w > width) {  // a word wider than the box: keep the alignment about the box
    if (q.align == UiAlign::Center)
      x -= (e.w - width) / 2.f;
    else if (q.align == UiAlign::Right)
      x -= static_cast<float>(e.w - width);
  }
  float y = box.y;
  if (q.valign == UiVAlign::Middle)
    y += (box.h - e.h) / 2;
  else if (q.valign == UiVAlign::Bottom)
    y += box.h - e.h;
  // Whole pixels, since linear filtering would blur text placed between them.
  const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(e.w),
                      static_cast<float>(e.h)};
  SDL_SetTextureAlphaMod(e.texture, static_cast<Uint8>(std::clamp(q.color.a, 0.f, 1.f) * 255));
  SDL_RenderCopyF(r, e.texture, nullptr, &dst);
}

// Meant to run once per frame, as it advances the clock that ages the cache. With a sweep every
// 120 frames and a limit of 240, a label's texture goes 241 to 360 frames after its last draw.
void TextRenderer::end_frame() {
  ++frame_;
  if (frame_ % 120 != 0) return;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.used > 240) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace gf
