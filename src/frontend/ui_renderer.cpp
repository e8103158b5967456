/*
 * Draws the UI's item list, and the ad placeholder screen, with SDL. draw() converts each item's
 * box from UI units to window pixels with to_window(), picks a tint from the button or touch
 * state, and hands the parts to fill(), image(), disc() and the text renderer. Later items cover
 * earlier ones, and the focus frame comes last. open() must have made the disc and ring textures
 * before on-screen controls are drawn.
 */
#include "frontend/ui_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ads/local_ad_provider.hpp"
#include "engine/core/object.hpp"

namespace gf {

namespace {
// Rounds to the nearest byte after clamping, so tints above 1 are allowed: 1.2 becomes 255.
Uint8 to_byte(float v) {
  return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

Color mul(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A white disc (or ring) with a soft edge, drawn tinted for the on-screen controls.
SDL_Texture* make_disc(SDL_Renderer* r, bool ring) {
  constexpr int n = 128;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < n; ++y) {
    // Rows are `pitch` bytes apart, which may be more than the width of the pixels.
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < n; ++x) {
      // Measured from pixel centres to the centre of the image, so the disc is symmetrical.
      const float dx = x + 0.5f - n / 2.f, dy = y + 0.5f - n / 2.f;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Alpha falls from 1 to 0 over the last pixel of the radius: at d = 63.4 it is 0.6.
      float a = std::clamp(n / 2.f - d, 0.f, 1.f);
      // Cuts out the middle: nothing up to d = 58, full from 59 to 63.
      if (ring) a *= std::clamp(d - (n / 2.f - 6), 0.f, 1.f);
      // Transparent pixels are white as well, so linear filtering gives the edge no dark fringe.
      row[x] = static_cast<std::uint32_t>(a * 255) << 24 | 0xffffffu;
    }
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  return t;
}
}  // namespace

bool UiRenderer::open(SDL_Renderer* r, std::string* error) {
  close();
  disc_ = make_disc(r, false);
  ring_ = make_disc(r, true);
  // If only one texture was made it stays in its member, and the next close() or open() destroys
  // it.
  if (!disc_ || !ring_) {
    *error = std::string("UI textures: ") + SDL_GetError();
    return false;
  }
  return true;
}

void UiRenderer::close() {
  if (disc_) SDL_DestroyTexture(disc_);
  if (ring_) SDL_DestroyTexture(ring_);
  // Cleared so that a second close() does not destroy them again.
  disc_ = ring_ = nullptr;
}

// UI y grows upwards and window y downwards, so the box's top edge, max.y, gives the window y. In
// a UI 100 units high drawn at scale 2, a max.y of 90 lands 20 pixels below the top of the
// letterbox.
SDL_FRect UiRenderer::to_window(const UiBox& b, const Letterbox& box) {
  const float sx = box.w / kUiWidth, sy = box.h / kUiHeight;
  return {box.x + b.min.x * sx, box.y + (kUiHeight - b.max.y) * sy, (b.max.x - b.min.x) * sx,
          (b.max.y - b.min.y) * sy};
}

void UiRenderer::fill(SDL_Renderer* r, const SDL_FRect& rect, Color c) {
  if (c.a <= 0) return;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a));
  SDL_RenderFillRectF(r, &rect);
}

// The textures are white, so the colour mod sets the colour directly. It stays on the texture
// between calls, hence it is set every time.
void UiRenderer::disc(SDL_Renderer* r, SDL_Texture* t, float cx, float cy, float radius, Color c) {
  SDL_SetTextureColorMod(t, to_byte(c.r), to_byte(c.g), to_byte(c.b));
  SDL_SetTextureAlphaMod(t, to_byte(c.a));
  const SDL_FRect dst{cx - radius, cy - radius, 2 * radius, 2 * radius};
  SDL_RenderCopyF(r, t, nullptr, &dst);
}

void UiRenderer::image(SDL_Renderer* r, const UiImage& img, const SDL_FRect& rect, Vec2 scale,
                       SpriteTextures& sprites, Color look) {
  const Color c = mul(img.color, look);
  const float fill_part = img.fill_amount();
  // An empty bar draws nothing; without this the minimum source width below would still be asked
  // for.
  if (fill_part <= 0) return;
  if (img.sprite.empty()) {
    fill(r, {rect.x, rect.y, rect.w * fill_part, rect.h}, c);
    return;
  }
  const SpriteRef ref = sprites.resolve(img.sprite);
  // A name that does not resolve is shown as a plain coloured rectangle, like an image without a
  // sprite.
  if (!ref) {
    fill(r, {rect.x, rect.y, rect.w * fill_part, rect.h}, c);
    return;
  }
  SDL_Texture* t = ref.sheet->texture;
  // All sprites of a sheet share one texture, so the tint of the previous draw must be replaced.
  SDL_SetTextureColorMod(t, to_byte(c.r), to_byte(c.g), to_byte(c.b));
  SDL_SetTextureAlphaMod(t, to_byte(c.a));
  const SDL_Rect src = ref.sheet->frame_rect(ref.frame);
  const float right = rect.x + rect.w * fill_part;
  if (img.tile.x <= 0) {
    // Stretched; a partial fill shows the left part of the art.
    const SDL_Rect part{src.x, src.y, std::max(1, static_cast<int>(src.w * fill_part)), src.h};
    const SDL_FRect dst{rect.x, rect.y, rect.w * fill_part, rect.h};
    SDL_RenderCopyF(r, t, &part, &dst);
    return;
  }
  // Tiled from one image (the heart strip): whole repeats, the last one cut.
  const float tw = img.tile.x * scale.x;
  // Without a vertical repeat, one row takes the full height.
  const float th = img.tile.y > 0 ? img.tile.y * scale.y : rect.h;
  for (float y = rect.y; y < rect.y + rect.h - 0.01f; y += th) {
    const float h = std::min(th, rect.y + rect.h - y);
    // With repeats 30 wide and `right` at 75, tiles start at 0, 30 and 60, and the last shows half
    // of the art. The 0.01 margin stops float error from adding a sliver.
    for (float x = rect.x; x < right - 0.01f; x += tw) {
      const float w = std::min(tw, right - x);
      const SDL_Rect part{src.x, src.y, std::max(1, static_cast<int>(std::lround(src.w * w / tw))),
                          std::max(1, static_cast<int>(std::lround(src.h * h / th)))};
      // Both edges are rounded, not the width, so neighbours share an edge without gap or overlap.
      // Repeats of 10.4 put edges at 0, 10, 21 and 31.
      const SDL_FRect dst{std::round(x), std::round(y), std::round(x + w) - std::round(x),
                          std::round(y + h) - std::round(y)};
      SDL_RenderCopyF(r, t, &part, &dst);
    }
  }
}

void UiRenderer::draw(SDL_Renderer* r, const World& world, const Ui& ui, const Letterbox& box,
                      SpriteTextures& sprites, TextRenderer& text, const Object* pressed,
                      bool touch_controls) {
  items_drawn_ = 0;
  ui.draw_list(world, items_);
  const float scale = box.w / kUiWidth;
  for (const UiDrawItem& it : items_) {
    if ((it.joystick || it.touch) && !touch_controls) continue;
    SDL_FRect rect = to_window(it.box, box);
    // Text is still drawn in a box without size.
    if (rect.w <= 0 && rect.h <= 0 && !it.text) continue;
    ++items_drawn_;
    Color look{1, 1, 1, 1};
    if (it.button) {
      if (!it.button->can_press()) {
        look = {0.55f, 0.55f, 0.58f, 0.75f};
      } else if (it.object == pressed) {
        look = {0.78f, 0.78f, 0.78f, 1};
        // `rect` itself moves, so the art, plate and label drawn below all shift together.
        rect.y += 2 * scale;  // pushed in
      }
    } else if (it.touch && it.touch->held()) {
      // Brightens the art; channels already at full stay at 255.
      look = {1.2f, 1.2f, 1.2f, 1};
    }
    if (it.panel) fill(r, rect, it.panel->color);
    if (it.image) {
      // A repeat is given in the element's own units: follow its scale (and the window's).
      Vec2 el{scale, scale};
      if (it.rect) {
        const Vec2 own = it.rect->local_box().size(), drawn = it.box.size();
        // The ratio of drawn to own size is the element's scale: 100 units drawn as 150 at window
        // scale 2 give 3 pixels per unit. The test avoids dividing by zero.
        if (own.x > 0) el.x *= drawn.x / own.x;
        if (own.y > 0) el.y *= drawn.y / own.y;
      }
      image(r, *it.image, rect, el, sprites, look);
    } else if (it.button) {
      // A button without art: a plain plate with a darker rim.
      fill(r, rect, mul({0.33f, 0.25f, 0.18f, 1}, look));
      const SDL_FRect inner{rect.x + 3 * scale, rect.y + 3 * scale, rect.w - 6 * scale,
                            rect.h - 6 * scale};
      fill(r, inner, mul({0.93f, 0.84f, 0.64f, 1}, look));
    }
    if (it.joystick) {
      const float cx = rect.x + rect.w / 2, cy = rect.y + rect.h / 2;
      const float rad = it.joystick->radius * scale;
      disc(r, disc_, cx, cy, rad * 1.15f, {0, 0, 0, 0.25f});
      disc(r, ring_, cx, cy, rad * 1.15f, {1, 1, 1, 0.6f});
      const Vec2 k = it.joystick->knob();
      // The knob's y points up, so it is subtracted in window coordinates.
      disc(r, disc_, cx + k.x * rad, cy - k.y * rad, rad * 0.45f, {1, 1, 1, 0.75f});
    }
    if (it.touch && !it.image) {
      const float rad = std::min(rect.w, rect.h) / 2;
      disc(r, disc_, rect.x + rect.w / 2, rect.y + rect.h / 2, rad,
           mul({0.1f, 0.1f, 0.15f, it.touch->held() ? 0.6f : 0.35f}, {1, 1, 1, 1}));
      disc(r, ring_, rect.x + rect.w / 2, rect.y + rect.h / 2, rad, {1, 1, 1, 0.7f});
    }
    if (it.text) {
      TextRequest q;
      q.text = it.text->text();
      q.rich = it.text->rich();
      q.size = it.text->font_size() * scale;
      q.scale = scale;
      const Color c = it.text->color();
      // The label takes only the fading of a disabled button, not its darker tint.
      q.color = {c.r, c.g, c.b, c.a * (look.a < 1 ? look.a : 1)};
      q.align = it.text->align();
      q.valign = it.text->valign();
      text.draw(r, it.text, q, rect);
    }
  }
  // The keyboard and gamepad focus: a bright frame around the button, over everything.
  if (const Object* focus = ui.focused()) {
    for (const UiDrawItem& it : items_) {
      if (it.object != focus) continue;
      // Computed afresh from the item's box, so the frame stays in place while the button is
      // pushed in.
      const SDL_FRect rect = to_window(it.box, box);
      const float w = 4 * scale;
      const Color c{1.f, 0.95f, 0.35f, 1.f};
      // The top and bottom strips are longer by the frame's width at each end and fill the
      // corners; the side strips fit between them.
      fill(r, {rect.x - w, rect.y - w, rect.w + 2 * w, w}, c);
      fill(r, {rect.x - w, rect.y + rect.h, rect.w + 2 * w, w}, c);
      fill(r, {rect.x - w, rect.y, w, rect.h}, c);
      fill(r, {rect.x + rect.w, rect.y, w, rect.h}, c);
    }
  }
}

// Returns the Skip button's rectangle in window pixels, or an empty one while no ad shows or
// skipping is not allowed.
SDL_FRect UiRenderer::draw_ad(SDL_Renderer* r, const AdScreen& ad, const Letterbox& box,
                              TextRenderer& text) {
  if (!ad.showing) return {};
  const float s = box.w / kUiWidth;
  const SDL_FRect all{static_cast<float>(box.x), static_cast<float>(box.y),
                      static_cast<float>(box.w), static_cast<float>(box.h)};
  fill(r, all, {0.03f, 0.03f, 0.06f, 1});
  // A slow band of colour so the placeholder reads as a playing video.
  const float stripe = static_cast<float>(std::fmod(ad.seconds_left, 1.0));
  fill(r, {all.x, all.y + all.h * (0.35f + 0.05f * stripe), all.w, all.h * 0.3f},
       {0.18f, 0.12f, 0.32f, 1});
  TextRequest q;
  q.color = {1, 1, 1, 1};
  q.scale = s;
  q.size = 56 * s;
  q.text = ad.test_mode ? "Test video" : "Video";
  // The addresses of ad_label_key_ serve as cache keys. Each label needs its own, because the text
  // renderer keeps one texture per key.
  text.draw(r, &ad_label_key_[0], q, {all.x, all.y + 200 * s, all.w, 80 * s});
  q.size = 28 * s;
  q.color = {0.8f, 0.8f, 0.9f, 1};
  const std::string placement = ad.placement;
  q.text = placement;
  text.draw(r, &ad_label_key_[1], q, {all.x, all.y + 290 * s, all.w, 40 * s});
  // Rounded up, so 2.3 seconds show as 3 and 0 appears only when the time is over. The string is a
  // named local because q.text is only a view of it.
  const std::string left = std::to_string(static_cast<int>(std::ceil(ad.seconds_left)));
  q.size = 40 * s;
  q.text = left;
  text.draw(r, &ad_label_key_[2], q, {all.x, all.y + 380 * s, all.w, 60 * s});
  if (!ad.skip_allowed) return {};
  // Leaves a margin of 40 UI units on the right (260 - 220) and at the bottom (110 - 70).
  const SDL_FRect skip{all.x + all.w - 260 * s, all.y + all.h - 110 * s, 220 * s, 70 * s};
  fill(r, skip, {0.9f, 0.9f, 0.95f, 1});
  q.size = 30 * s;
  q.color = {0.05f, 0.05f, 0.1f, 1};
  q.text = "Skip \xe2\x96\xb6";
  text.draw(r, &ad_label_key_[3], q, skip);
  return skip;
}

}  // namespace gf
