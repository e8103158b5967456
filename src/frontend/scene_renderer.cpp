/*
 * Draws the world's active sprites and tile layers in order, then multiplies the picture by a
 * light map. draw() walks the object tree into lists, groups neighbouring tile layers into runs,
 * fills missing tile textures, then paints. Tile layers are painted from cached chunk textures,
 * and runs of alike layers from chunks stacked into one. Both caches are checked against the
 * layers each frame and dropped after going unused for a while. open() must come before draw(),
 * and close() before the renderer is destroyed, because the textures belong to it.
 */
#include "frontend/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/render/light.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/tile_layer.hpp"

namespace gf {

namespace {
// Frames a layer that is no longer drawn keeps its textures (a scene load frees them).
constexpr std::uint64_t kCacheFrames = 120;

// Rounds to the nearest byte: 0.5 gives 127.5 + 0.5, so 128. The clamp keeps values outside 0 to 1
// from wrapping round.
Uint8 to_byte(float v) {
  return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// Whether the chunk whose first cell is (col0, row0) holds any tile of the tileset's `frames`.
bool chunk_has_tiles(const TileLayer& t, int col0, int row0, int frames) {
  // Chunks on the right and bottom edges may be cut short by the end of the layer.
  const int col1 = std::min(col0 + kChunkTiles, t.columns());
  const int row1 = std::min(row0 + kChunkTiles, t.rows_count());
  for (int row = row0; row < row1; ++row)
    for (int col = col0; col < col1; ++col) {
      // Numbers outside the tileset's frames count as empty cells, here and wherever tiles are
      // drawn.
      const int tile = t.tile(col, row);
      if (tile >= 0 && tile < frames) return true;
    }
  return false;
}

// A cleared see-through texture for a chunk, made the render target; null (the target left as
// it was) when none can be made.
SDL_Texture* start_chunk_texture(SDL_Renderer* r, int w, int h, SDL_ScaleMode scale) {
  SDL_Texture* texture =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!texture) return nullptr;
  SDL_SetTextureScaleMode(texture, scale);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // The caller must have noted the previous target and has to set it again when it is done
  // drawing.
  SDL_SetRenderTarget(r, texture);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  return texture;
}

// Where a layer's cells land on the logical screen: on whole logical pixels, as each tile would
// land on its own.
struct CellEdges {
  const WorldToScreen& m;
  Vec2 origin;  // top-left corner of the grid
  float cell;
  // A tile's width is the distance between two floored edges, so neighbours meet without gap or
  // overlap. With cells 16.4 pixels wide the edges fall on 0, 16, 32 and 49, and the tiles are 16,
  // 16 and 17 wide.
  float x(int col) const { return std::floor(m.to_screen({origin.x + col * cell, 0}).x); }
  // Rows count downwards from the top while world y grows upwards, hence the minus.
  float y(int row) const { return std::floor(m.to_screen({0, origin.y - row * cell}).y); }
};

// Draws the pieces of the chunk whose first cell is (col0, row0); `blend_all` for a layer drawn
// see-through, whose covering cells blend too.
void draw_pieces(SDL_Renderer* r, SDL_Texture* texture, const ChunkPiece* pieces,
                 std::uint32_t count, int cell_w, int cell_h, int col0, int row0,
                 const CellEdges& at, bool blend_all) {
  for (std::uint32_t i = 0; i < count; ++i) {
    const ChunkPiece& p = pieces[i];
    // A fully covering piece can be copied without blending, which costs less and looks the same
    // as long as the layer itself is opaque.
    SDL_SetTextureBlendMode(texture,
                            p.opaque && !blend_all ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Piece bounds are cells within the chunk: scaled by the cell's pixel size they give the
    // source, and offset by col0 and row0 the place on the screen.
    const SDL_Rect src{p.col0 * cell_w, p.row0 * cell_h, (p.col1 - p.col0) * cell_w,
                       (p.row1 - p.row0) * cell_h};
    const float x0 = at.x(col0 + p.col0), y0 = at.y(row0 + p.row0);
    const SDL_FRect dst{x0, y0, at.x(col0 + p.col1) - x0, at.y(row0 + p.row1) - y0};
    SDL_RenderCopyF(r, texture, &src, &dst);
  }
}
}  // namespace

// Splits the chunk that is the current render target into rectangles of cells that are all
// covering or all see-through, leaving empty cells out. Pieces are appended to a vector shared by
// the cache's chunks; `range` keeps an index and a count because pointers would break when it
// grows. `binary`, when asked for, tells whether every pixel is either fully opaque or fully
// clear.
bool SceneRenderer::find_pieces(SDL_Renderer* r, int w, int h, int cell_w, int cell_h,
                                std::vector<ChunkPiece>& pieces, PieceRange& range, bool* binary) {
  range.first = static_cast<std::uint32_t>(pieces.size());
  const int cols = w / cell_w, rows = h / cell_h;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) {
    // When the pixels cannot be read, one blended piece over the whole chunk still draws
    // correctly, just more slowly. The false `binary` also keeps the chunk out of stacks.
    pieces.push_back(
        {0, static_cast<std::uint8_t>(cols), 0, static_cast<std::uint8_t>(rows), false});
    range.count = 1;
    if (binary) *binary = false;
    return false;
  }
  if (binary)
    *binary = std::all_of(pixels.begin(), pixels.end(),
                          [](std::uint32_t p) { return (p >> 24) == 0xff || (p >> 24) == 0; });
  enum Kind : std::uint8_t { kEmpty, kSeeThrough, kCovering };
  const auto kind_of = [&](int col, int row) {
    bool any = false, all = true;
    for (int y = row * cell_h; y < (row + 1) * cell_h; ++y)
      for (int x = col * cell_w; x < (col + 1) * cell_w; ++x) {
        const std::uint32_t alpha = pixels[static_cast<std::size_t>(y) * w + x] >> 24;
        any |= alpha != 0;
        all &= alpha == 0xff;
      }
    // Covering needs every pixel opaque; a single pixel that is not fully clear is enough for
    // see-through.
    return all ? kCovering : any ? kSeeThrough : kEmpty;
  };
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols;) {
      const Kind kind = kind_of(col, row);
      int end = col + 1;
      // Cells of one kind are joined along the row. Covering, covering, empty, covering gives the
      // pieces 0 to 2 and 3 to 4, with the end not included.
      while (end < cols && kind_of(end, row) == kind)
        ++end;
      if (kind != kEmpty) {
        // Bounds are stored in single bytes, so a chunk's side must not exceed 255 cells.
        const ChunkPiece run{static_cast<std::uint8_t>(col), static_cast<std::uint8_t>(end),
                             static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(row + 1),
                             kind == kCovering};
        // The same run in the row above grows down instead of starting a piece.
        auto above =
            std::find_if(pieces.begin() + range.first, pieces.end(), [&](const ChunkPiece& p) {
              // Just a piece that ends exactly at this row, with the same columns and kind, may
              // grow; anything else would cover cells it was not checked for. The search starts at
              // range.first to leave other chunks' pieces alone.
              return p.row1 == row && p.col0 == run.col0 && p.col1 == run.col1 &&
                     p.opaque == run.opaque;
            });
        if (above != pieces.end())
          above->row1 = run.row1;
        else
          pieces.push_back(run);
      }
      col = end;
    }
  range.count = static_cast<std::uint32_t>(pieces.size()) - range.first;
  return true;
}

// Closes first, so opening again does not leak the earlier textures.
bool SceneRenderer::open(SDL_Renderer* r, std::string* error) {
  close();
  light_map_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 LightMap::kWidth, LightMap::kHeight);
  if (!light_map_) {
    *error = std::string("light map: ") + SDL_GetError();
    return false;
  }
  // The map multiplies what is already drawn: white leaves a pixel as it is, and darker values dim
  // it.
  SDL_SetTextureBlendMode(light_map_, SDL_BLENDMODE_MOD);
  // The map is coarser than the screen, so it is smoothed as it is scaled up.
  SDL_SetTextureScaleMode(light_map_, SDL_ScaleModeLinear);
  return true;
}

void SceneRenderer::close() {
  for (auto& [layer, cache] : stack_caches_)
    drop(cache);
  stack_caches_.clear();
  for (auto& [layer, cache] : tile_caches_)
    drop(cache);
  tile_caches_.clear();
  if (light_map_) SDL_DestroyTexture(light_map_);
  light_map_ = nullptr;
}

// An inactive object hides its whole subtree. The walk is depth first with parents before
// children, and `sequence` records it, so items of equal order are later drawn in tree order.
void SceneRenderer::collect(const Object& o) {
  if (!o.active()) return;
  for (const auto& c : o.components()) {
    if (!c->live()) continue;
    // Types are compared by the address of their TypeInfo, which is what makes the static casts
    // below valid.
    const TypeInfo* t = &c->type();
    if (t == sprite_type_) {
      const auto& s = static_cast<const Sprite&>(*c);
      if (s.visible && !s.sheet.empty()) items_.push_back({s.order, sequence_++, &s, false});
    } else if (t == tiles_type_) {
      const auto& l = static_cast<const TileLayer&>(*c);
      items_.push_back({l.order, sequence_++, &l, true});
    } else if (t == light_type_) {
      lights_.push_back(static_cast<const Light*>(c.get()));
    } else if (t == rig_type_ && !rig_ && c->enabled()) {
      // A level that brings its own rig switches the common one off.
      rig_ = static_cast<const CameraRig*>(c.get());
    }
  }
  for (const Object* child : o.children())
    collect(*child);
}

// insert() reports true just the first time a name goes in, so a missing sheet prints one line
// instead of one per frame.
void SceneRenderer::warn_missing(const std::string& sheet) {
  if (warned_.insert(sheet).second)
    std::fprintf(stderr, "gemfall: no sprite sheet '%s' in data/art\n", sheet.c_str());
}

void SceneRenderer::draw_sprite(SDL_Renderer* r, const Sprite& s, SpriteTextures& sprites,
                                const WorldToScreen& m) {
  const SheetTexture* sheet = sprites.find(s.sheet);
  if (!sheet) return warn_missing(s.sheet);
  // A frame number outside the sheet draws nothing, and without a warning.
  if (s.frame < 0 || s.frame >= sheet->frames) return;
  const Object& o = s.object();
  // The transform without its mirror (a mirror is drawn as a flipped texture): its first column
  // gives the turn and the x scale, the second the y scale.
  const Affine w = o.world_matrix();
  // A negative determinant means the axes are mirrored. Negating the first column takes the mirror
  // out of the angle: for a scale of (-1, 1) it turns (-1, 0) into (1, 0), a turn of 0 rather than
  // 180 degrees.
  const bool transform_mirrored = w.determinant() < 0;
  const Vec2 ax = transform_mirrored ? Vec2{-w.a, -w.b} : Vec2{w.a, w.b};
  const float ppu = m.pixels_per_unit();
  // Screen pixels per texture pixel. A sheet of 16 pixels per unit at scale 1, on a screen showing
  // 32 pixels per unit, gives 2.
  const float kx = ax.length() * ppu / sheet->ppu;
  const float ky = Vec2{w.c, w.d}.length() * ppu / sheet->ppu;
  const bool mirrored = s.drawn_mirrored();
  // A flipped picture has its pivot as far from the right edge as it was from the left: width 32
  // and pivot 10 give 22.
  SDL_FPoint pivot{(mirrored ? sheet->width - sheet->pivot.x : sheet->pivot.x) * kx,
                   sheet->pivot.y * ky};
  const Vec2 at = m.to_screen({w.tx, w.ty});
  // Whole logical pixels keep the art from shimmering as the camera glides.
  const SDL_FRect dst{std::round(at.x - pivot.x), std::round(at.y - pivot.y),
                      std::round(sheet->width * kx), std::round(sheet->height * ky)};
  // A turned sprite can reach outside its unturned rectangle, so the test for being off screen
  // leaves a margin taken from the longer side.
  const float reach = std::max(dst.w, dst.h);
  if (dst.x > m.width + reach || dst.y > m.height + reach || dst.x + 2 * reach < 0 ||
      dst.y + 2 * reach < 0)
    return;
  const SDL_Rect src = sheet->frame_rect(s.frame);
  // The sheet's texture is shared, and its tint stays from the last draw, so both colour and alpha
  // are set each time.
  SDL_SetTextureColorMod(sheet->texture, to_byte(s.color.r), to_byte(s.color.g),
                         to_byte(s.color.b));
  SDL_SetTextureAlphaMod(sheet->texture, to_byte(s.color.a));
  const double turn = std::atan2(ax.y, ax.x) * kRadToDeg;  // counter-clockwise, y up
  // Unturned and unmirrored sprites take the plain copy.
  if (std::abs(turn) < 1e-3 && !mirrored) {
    SDL_RenderCopyF(r, sheet->texture, &src, &dst);
  } else {
    // SDL turns clockwise, so the counter-clockwise angle is negated.
    SDL_RenderCopyExF(r, sheet->texture, &src, &dst, -turn, &pivot,
                      mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }
  ++sprites_drawn_;
}

// Empties the cache but keeps its entry. The new generation tells any stack built from these
// chunks that its picture is out of date.
void SceneRenderer::drop(TileCache& c) {
  for (SDL_Texture* t : c.chunks)
    if (t) SDL_DestroyTexture(t);
  c.chunks.clear();
  c.made.clear();
  c.chunk_pieces.clear();
  c.pieces.clear();
  ++c.generation;
}

void SceneRenderer::drop(StackCache& c) {
  for (SDL_Texture* t : c.chunks)
    if (t) SDL_DestroyTexture(t);
  c.chunks.clear();
  c.made.clear();
  c.chunk_pieces.clear();
  c.pieces.clear();
}

// Finds or refreshes the chunk cache of one layer; chunks themselves are made later, when they
// come into view. Gives null, and the layer is not drawn, when the tileset is missing or the cell
// size is not above zero. The negated test also catches a NaN.
SceneRenderer::TileCache* SceneRenderer::tile_cache(SDL_Renderer* r, const TileLayer& t,
                                                    SpriteTextures& sprites) {
  (void)r;
  const SheetTexture* sheet = sprites.find(t.tileset);
  if (!sheet) {
    warn_missing(t.tileset);
    return nullptr;
  }
  if (!(t.cell_size > 0)) return nullptr;
  // Keyed by the layer's address. A new layer that lands on an old one's address is caught by the
  // comparison below if it shows anything different.
  TileCache& c = tile_caches_[&t];
  c.used = frame_;
  // The layer's fields are open to the game: what the textures show is checked every frame.
  if (c.sheet != sheet || c.sheet_texture != sheet->texture || c.cell_size != t.cell_size ||
      c.tileset != t.tileset || c.rows != t.rows) {
    drop(c);
    c.sheet = sheet;
    c.sheet_texture = sheet->texture;
    c.cell_size = t.cell_size;
    c.tileset = t.tileset;
    c.rows = t.rows;
    // Rounded up, so kChunkTiles + 1 columns need two chunks.
    c.chunk_columns = (t.columns() + kChunkTiles - 1) / kChunkTiles;
    c.chunk_rows = (t.rows_count() + kChunkTiles - 1) / kChunkTiles;
    c.chunks.assign(static_cast<std::size_t>(c.chunk_columns * c.chunk_rows), nullptr);
    c.made.assign(c.chunks.size(), false);
    c.binary.assign(c.chunks.size(), false);
    c.chunk_pieces.assign(c.chunks.size(), {});
  }
  return &c;
}

// Paints one chunk's tiles into its own texture, unscaled and untinted, and records its pieces.
// The sheet's blend mode and the render target are put back before it returns.
void SceneRenderer::make_chunk(SDL_Renderer* r, const TileLayer& t, TileCache& c, int chunk) {
  // Set before anything can fail: an empty chunk or a failed texture is not tried again until the
  // cache is dropped.
  c.made[chunk] = true;
  const SheetTexture& sheet = *c.sheet;
  // Chunks are numbered row by row: with 3 chunk columns, chunk 4 is column 1, row 1.
  const int col0 = chunk % c.chunk_columns * kChunkTiles;
  const int row0 = chunk / c.chunk_columns * kChunkTiles;
  const int cols = std::min(kChunkTiles, t.columns() - col0);
  const int rows = std::min(kChunkTiles, t.rows_count() - row0);
  // Leaves the texture null; the drawing code checks for tiles again to tell this case from a
  // failed texture.
  if (!chunk_has_tiles(t, col0, row0, sheet.frames)) return;
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  SDL_GetTextureScaleMode(sheet.texture, &scale);
  SDL_Texture* target = SDL_GetRenderTarget(r);
  SDL_Texture* texture = start_chunk_texture(r, cols * sheet.width, rows * sheet.height, scale);
  if (!texture) return;  // drawn tile by tile instead
  // The tiles' own pixels, alpha included: the layer's tint and blend apply when it is drawn.
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(sheet.texture, &blend);
  // Without blending the tile's pixels, alpha included, replace the cleared ones; blending would
  // change half-clear pixels. Tint and alpha are reset because an earlier draw may have left its
  // own on the shared sheet.
  SDL_SetTextureBlendMode(sheet.texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(sheet.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(sheet.texture, 255);
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col) {
      const int tile = t.tile(col0 + col, row0 + row);
      if (tile < 0 || tile >= sheet.frames) continue;
      const SDL_Rect src = sheet.frame_rect(tile);
      const SDL_Rect dst{col * sheet.width, row * sheet.height, sheet.width, sheet.height};
      SDL_RenderCopy(r, sheet.texture, &src, &dst);
    }
  SDL_SetTextureBlendMode(sheet.texture, blend);
  bool binary = false;
  // Must run while the chunk is still the render target, since it reads the pixels back from
  // there.
  find_pieces(r, cols * sheet.width, rows * sheet.height, sheet.width, sheet.height, c.pieces,
              c.chunk_pieces[chunk], &binary);
  c.binary[chunk] = binary;
  SDL_SetRenderTarget(r, target);
  c.chunks[chunk] = texture;
}

namespace {

// The cells of a layer the view shows, as a range of columns and rows (empty when c1 < c0).
struct CellRange {
  int c0, c1, r0, r1;
};

// Floors the view's edges into cells and clamps them to the layer. With the origin at x 0 and
// cells of 1, a view from 2.5 to 5.5 shows columns 2 to 5. A layer wholly off the view ends with
// its last cell before its first, which callers test for. Rows count down from the top, so the
// view's upper edge gives the first row.
CellRange visible_cells(const TileLayer& t, const WorldToScreen& m) {
  const Vec2 origin = t.object().position();  // top-left corner of the grid
  const Vec2 lo = m.world_min(), hi = m.world_max();
  return {
      std::max(0, static_cast<int>(std::floor((lo.x - origin.x) / t.cell_size))),
      std::min(t.columns() - 1, static_cast<int>(std::floor((hi.x - origin.x) / t.cell_size))),
      std::max(0, static_cast<int>(std::floor((origin.y - hi.y) / t.cell_size))),
      std::min(t.rows_count() - 1, static_cast<int>(std::floor((origin.y - lo.y) / t.cell_size)))};
}

}  // namespace

// Makes the chunks that draw_tiles() will want this frame, while the render target can still be
// switched freely.
void SceneRenderer::prepare_tiles(SDL_Renderer* r, const TileLayer& t, SpriteTextures& sprites,
                                  const WorldToScreen& m) {
  TileCache* c = tile_cache(r, t, sprites);
  if (!c) return;
  const CellRange v = visible_cells(t, m);
  if (v.c1 < v.c0 || v.r1 < v.r0) return;
  for (int cy = v.r0 / kChunkTiles; cy <= v.r1 / kChunkTiles; ++cy)
    for (int cx = v.c0 / kChunkTiles; cx <= v.c1 / kChunkTiles; ++cx) {
      const int chunk = cy * c->chunk_columns + cx;
      if (!c->made[chunk]) make_chunk(r, t, *c, chunk);
    }
}

// Draws the visible part of a layer. With only_x negative that is every visible chunk; otherwise
// just the chunk (only_x, only_y), which draw_stack() uses where a stack could not be made.
void SceneRenderer::draw_tiles(SDL_Renderer* r, const TileLayer& t, SpriteTextures& sprites,
                               const WorldToScreen& m, int only_x, int only_y) {
  TileCache* c = tile_cache(r, t, sprites);
  if (!c) return;
  const SheetTexture* sheet = c->sheet;
  const CellRange v = visible_cells(t, m);
  if (v.c1 < v.c0 || v.r1 < v.r0) return;
  const CellEdges at{m, t.object().position(), t.cell_size};
  const Uint8 cr = to_byte(t.color.r), cg = to_byte(t.color.g), cb = to_byte(t.color.b);
  const Uint8 ca = to_byte(t.color.a);
  for (int cy = v.r0 / kChunkTiles; cy <= v.r1 / kChunkTiles; ++cy)
    for (int cx = v.c0 / kChunkTiles; cx <= v.c1 / kChunkTiles; ++cx) {
      if (only_x >= 0 && (cx != only_x || cy != only_y)) continue;
      const int chunk = cy * c->chunk_columns + cx;
      // Mostly done by now, but make_stack_chunk() stops at the first layer it cannot stack and
      // may leave the chunks of later layers unmade.
      if (!c->made[chunk]) make_chunk(r, t, *c, chunk);
      const int col0 = cx * kChunkTiles, row0 = cy * kChunkTiles;
      const int col1 = std::min(col0 + kChunkTiles, t.columns());
      const int row1 = std::min(row0 + kChunkTiles, t.rows_count());
      if (SDL_Texture* texture = c->chunks[chunk]) {
        // Tint and alpha are applied here rather than painted into the chunk, so a layer can
        // change colour without its chunks being made again.
        SDL_SetTextureColorMod(texture, cr, cg, cb);
        SDL_SetTextureAlphaMod(texture, ca);
        const PieceRange& p = c->chunk_pieces[chunk];
        draw_pieces(r, texture, c->pieces.data() + p.first, p.count, sheet->width, sheet->height,
                    col0, row0, at, ca != 255);
        continue;
      }
      if (c->made[chunk] && c->chunks[chunk] == nullptr) {
        // No texture: either nothing to draw, or none could be made; then tile by tile.
        if (!chunk_has_tiles(t, col0, row0, sheet->frames)) continue;
      }
      SDL_SetTextureColorMod(sheet->texture, cr, cg, cb);
      SDL_SetTextureAlphaMod(sheet->texture, ca);
      // Just the cells that lie both in this chunk and in the view are copied one by one.
      for (int row = std::max(row0, v.r0); row < std::min(row1, v.r1 + 1); ++row) {
        const float y0 = at.y(row), y1 = at.y(row + 1);
        for (int col = std::max(col0, v.c0); col < std::min(col1, v.c1 + 1); ++col) {
          const int tile = t.tile(col, row);
          if (tile < 0 || tile >= sheet->frames) continue;
          const float x0 = at.x(col);
          const SDL_Rect src = sheet->frame_rect(tile);
          const SDL_FRect dst{x0, y0, at.x(col + 1) - x0, y1 - y0};
          SDL_RenderCopyF(r, sheet->texture, &src, &dst);
        }
      }
    }
}

// Cuts the sorted items into runs to be drawn as one. Tile layers A and B, a sprite, then layer C
// give {0, 2}, {2, 1} and {3, 1}: a sprite in between ends a run, because it has to be drawn
// between the layers.
void SceneRenderer::find_runs(SpriteTextures& sprites) {
  runs_.clear();
  for (std::size_t i = 0; i < items_.size();) {
    std::size_t n = 1;
    if (items_[i].tiles) {
      const TileLayer& first = layer_of(i);
      const SheetTexture* a = sprites.find(first.tileset);
      const Vec2 at = first.object().position();
      const auto fits = [&](const TileLayer& t) {
        const SheetTexture* b = sprites.find(t.tileset);
        const Vec2 p = t.object().position();
        // Layers can share a texture when their grids coincide and their tiles have the same pixel
        // size. They must also be opaque as a whole, since a layer's alpha is not painted into a
        // stack.
        return a && b && a->width == b->width && a->height == b->height && p.x == at.x &&
               p.y == at.y && t.cell_size == first.cell_size && to_byte(t.color.a) == 255;
      };
      // A first layer that fails its own test, such as a half-clear one, stays a run of one.
      if (fits(first))
        while (i + n < items_.size() && items_[i + n].tiles && fits(layer_of(i + n)))
          ++n;
    }
    runs_.push_back({i, n});
    i += n;
  }
}

// Finds or refreshes the cache for a run of layers. The layers, their caches' generations and
// their tints together tell whether the stacked pictures still hold; a change in any of them
// discards all of the stack's chunks.
SceneRenderer::StackCache* SceneRenderer::stack_cache(SDL_Renderer* r, const Run& run,
                                                      SpriteTextures& sprites) {
  // What the stack's textures show, gathered in kept buffers: nothing is allocated per frame.
  std::vector<const TileLayer*>& layers = key_layers_;
  std::vector<std::uint64_t>& generations = key_generations_;
  std::vector<std::uint32_t>& tints = key_tints_;
  layers.clear();
  generations.clear();
  tints.clear();
  int columns = 0, rows = 0;
  const SheetTexture* cells = nullptr;  // a run's layers share their tiles' size
  for (std::size_t i = run.first; i < run.first + run.count; ++i) {
    const TileLayer& t = layer_of(i);
    // Refreshing the layer's own cache first makes the generation read below current, and marks
    // that cache as used although the layer is drawn through the stack.
    TileCache* c = tile_cache(r, t, sprites);
    // One layer without a usable cache breaks up the stack; draw_stack() then draws the layers one
    // at a time.
    if (!c) return nullptr;
    if (!cells) cells = c->sheet;
    layers.push_back(&t);
    generations.push_back(c->generation);
    // Tints belong to the key because they are painted into the stack, unlike in a single layer's
    // chunks. Red 255, green 128, blue 0 packs to 0xff8000.
    tints.push_back(std::uint32_t{to_byte(t.color.r)} << 16 |
                    std::uint32_t{to_byte(t.color.g)} << 8 | to_byte(t.color.b));
    // Layers may differ in extent, so the stack spans the largest of them.
    columns = std::max(columns, c->chunk_columns);
    rows = std::max(rows, c->chunk_rows);
  }
  // The bottom layer names the stack; a different set of layers above it shows up in the
  // comparison below.
  StackCache& s = stack_caches_[layers.front()];
  s.used = frame_;
  if (s.layers != layers || s.generations != generations || s.tints != tints) {
    drop(s);
    s.layers = layers;
    s.generations = generations;
    s.tints = tints;
    s.chunk_columns = columns;
    s.chunk_rows = rows;
    s.cell_w = cells->width;
    s.cell_h = cells->height;
    s.chunks.assign(static_cast<std::size_t>(columns * rows), nullptr);
    s.made.assign(s.chunks.size(), false);
    s.stacked.assign(s.chunks.size(), false);
    s.chunk_pieces.assign(s.chunks.size(), {});
  }
  return &s;
}

// Paints the chunks of the layers over one another into one texture. Two outcomes matter to
// draw_stack(): `stacked` false means the layers must be drawn apart, while `stacked` true with a
// null texture means there is nothing here to draw.
void SceneRenderer::make_stack_chunk(SDL_Renderer* r, StackCache& s, int chunk) {
  s.made[chunk] = true;
  const int cx = chunk % s.chunk_columns, cy = chunk / s.chunk_columns;
  std::vector<std::pair<SDL_Texture*, std::uint32_t>> parts;
  int w = 0, h = 0;
  for (std::size_t i = 0; i < s.layers.size(); ++i) {
    const TileLayer& t = *s.layers[i];
    TileCache& c = tile_caches_[&t];
    // A smaller layer has no chunk at this place.
    if (cx >= c.chunk_columns || cy >= c.chunk_rows) continue;
    // The index is worked out per layer, since each has its own number of chunk columns.
    const int k = cy * c.chunk_columns + cx;
    if (!c.made[k]) make_chunk(r, t, c, k);
    if (!c.chunks[k]) {
      // Either no tile here or no texture could be made: the layers are drawn apart then.
      if (chunk_has_tiles(t, cx * kChunkTiles, cy * kChunkTiles, c.sheet->frames)) return;
      continue;
    }
    if (!c.binary[k]) return;  // see-through pixels blend differently when stacked
    int tw = 0, th = 0;
    // Chunks at a layer's edge are smaller; the stack takes the largest width and height among its
    // parts.
    SDL_QueryTexture(c.chunks[k], nullptr, nullptr, &tw, &th);
    w = std::max(w, tw);
    h = std::max(h, th);
    parts.emplace_back(c.chunks[k], s.tints[i]);
  }
  s.stacked[chunk] = true;
  if (parts.empty()) return;
  SDL_Texture* target = SDL_GetRenderTarget(r);
  SDL_Texture* texture = start_chunk_texture(r, w, h, SDL_ScaleModeNearest);
  if (!texture) {
    // Taken back, so the layers are drawn apart instead of vanishing.
    s.stacked[chunk] = false;
    return;
  }
  for (const auto& [part, tint] : parts) {
    int tw = 0, th = 0;
    SDL_QueryTexture(part, nullptr, nullptr, &tw, &th);
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(part, &scale);
    SDL_SetTextureScaleMode(texture, scale);
    SDL_SetTextureColorMod(part, tint >> 16 & 0xff, tint >> 8 & 0xff, tint & 0xff);
    SDL_SetTextureAlphaMod(part, 255);
    // draw_pieces() may have left the part set to copy without blending, which would let its clear
    // pixels wipe out the layers below.
    SDL_SetTextureBlendMode(part, SDL_BLENDMODE_BLEND);
    const SDL_Rect dst{0, 0, tw, th};
    SDL_RenderCopy(r, part, nullptr, &dst);
  }
  // Reads the stack back before the target is restored, as in make_chunk().
  find_pieces(r, w, h, s.cell_w, s.cell_h, s.pieces, s.chunk_pieces[chunk], nullptr);
  SDL_SetRenderTarget(r, target);
  s.chunks[chunk] = texture;
}

namespace {

// The cells the view shows of any layer of a run.
CellRange visible_cells_of(const std::vector<const TileLayer*>& layers, const WorldToScreen& m) {
  // An empty range, with ends before starts, which is what callers get when no layer is in view.
  CellRange v{1, 0, 1, 0};
  bool any = false;
  for (const TileLayer* t : layers) {
    const CellRange c = visible_cells(*t, m);
    if (c.c1 < c.c0 || c.r1 < c.r0) continue;
    // Grows to the smallest range holding both; the first visible layer replaces the empty start
    // value, which must not be mixed in.
    v = any ? CellRange{std::min(v.c0, c.c0), std::max(v.c1, c.c1), std::min(v.r0, c.r0),
                        std::max(v.r1, c.r1)}
            : c;
    any = true;
  }
  return v;
}

}  // namespace

// Does for a run what prepare_tiles() does for a single layer.
void SceneRenderer::prepare_stack(SDL_Renderer* r, const Run& run, SpriteTextures& sprites,
                                  const WorldToScreen& m) {
  StackCache* s = stack_cache(r, run, sprites);
  if (!s) return;
  const CellRange v = visible_cells_of(s->layers, m);
  if (v.c1 < v.c0 || v.r1 < v.r0) return;
  for (int cy = v.r0 / kChunkTiles; cy <= v.r1 / kChunkTiles; ++cy)
    for (int cx = v.c0 / kChunkTiles; cx <= v.c1 / kChunkTiles; ++cx) {
      const int chunk = cy * s->chunk_columns + cx;
      if (!s->made[chunk]) make_stack_chunk(r, *s, chunk);
    }
}

// Draws a run chunk by chunk. Chunks do not overlap, so stacked and separately drawn ones can be
// mixed within one run without upsetting the order of the layers.
void SceneRenderer::draw_stack(SDL_Renderer* r, const Run& run, SpriteTextures& sprites,
                               const WorldToScreen& m) {
  StackCache* s = stack_cache(r, run, sprites);
  if (!s) {
    for (std::size_t i = run.first; i < run.first + run.count; ++i)
      draw_tiles(r, layer_of(i), sprites, m);
    return;
  }
  const TileLayer& first = *s->layers.front();
  const CellRange v = visible_cells_of(s->layers, m);
  if (v.c1 < v.c0 || v.r1 < v.r0) return;
  // The first layer's position and cell size stand for all, since find_runs() admits just layers
  // that share them.
  const CellEdges at{m, first.object().position(), first.cell_size};
  for (int cy = v.r0 / kChunkTiles; cy <= v.r1 / kChunkTiles; ++cy)
    for (int cx = v.c0 / kChunkTiles; cx <= v.c1 / kChunkTiles; ++cx) {
      const int chunk = cy * s->chunk_columns + cx;
      if (!s->made[chunk]) make_stack_chunk(r, *s, chunk);
      if (!s->stacked[chunk]) {
        // From the bottom layer up, confined to this chunk.
        for (const TileLayer* t : s->layers)
          draw_tiles(r, *t, sprites, m, cx, cy);
        continue;
      }
      SDL_Texture* texture = s->chunks[chunk];
      if (!texture) continue;
      const PieceRange& p = s->chunk_pieces[chunk];
      // No blend_all is needed, because the layers of a run are opaque as a whole.
      draw_pieces(r, texture, s->pieces.data() + p.first, p.count, s->cell_w, s->cell_h,
                  cx * kChunkTiles, cy * kChunkTiles, at, false);
    }
}

// Computes this frame's light and sends it to the texture. False means there are no lights and the
// scene keeps its full brightness; true without a point light means that the ambient colour alone
// is applied and nothing needs sending.
bool SceneRenderer::make_light_map(const WorldToScreen& m) {
  if (lights_.empty() || !light_map_) return false;
  light_pixels_.begin(lights_);
  for (const Light* l : lights_)
    if (light_pixels_.add(*l, m)) ++lights_drawn_;
  if (!light_pixels_.any_point_light()) return true;
  // The pass reads the texture only in the lit blocks and the pixels around them: only their
  // bounds are sent.
  constexpr int kB = LightMap::kBlock;
  const LightMap::BlockBounds lit = light_pixels_.lit_bounds();
  if (lit.col1 < lit.col0) return true;  // lights just off the view, reaching no pixel's centre
  // One pixel more on each side, because smooth scaling also reads the neighbours of the lit
  // pixels. Lit columns 2 to 3 send x from 2 * kB - 1 up to 4 * kB + 1, clamped to the map.
  const int x0 = std::max(0, lit.col0 * kB - 1);
  const int x1 = std::min(LightMap::kWidth, (lit.col1 + 1) * kB + 1);
  const int y0 = std::max(0, lit.row0 * kB - 1);
  const int y1 = std::min(LightMap::kHeight, (lit.row1 + 1) * kB + 1);
  const SDL_Rect sent{x0, y0, x1 - x0, y1 - y0};
  // The pointer starts at the first pixel sent, while the pitch stays that of a whole map row, so
  // the rows between are stepped over correctly.
  SDL_UpdateTexture(light_map_, &sent, light_pixels_.pixels() + y0 * LightMap::kWidth + x0,
                    LightMap::kWidth * static_cast<int>(sizeof(std::uint32_t)));
  return true;
}

// Multiplies the finished scene by the light. It covers the screen in rectangles, taking lit ones
// from the map's texture and filling the others with the ambient colour.
void SceneRenderer::apply_light_map(SDL_Renderer* r) {
  const LightMap& map = light_pixels_;
  const std::uint32_t a = map.ambient();
  const bool white = (a & 0xffffffu) == 0xffffffu;  // multiplying by it changes nothing
  // This mode is for the fills; the light texture has its own, set in open().
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_MOD);
  SDL_SetRenderDrawColor(r, static_cast<Uint8>(a >> 16), static_cast<Uint8>(a >> 8),
                         static_cast<Uint8>(a), 255);
  if (!map.any_point_light()) {
    if (!white) SDL_RenderFillRect(r, nullptr);
    return;
  }
  // Where no light reaches, the map is the ambient colour: a plain fill is the same picture at a
  // fraction of the cost of scaling the map smoothly. Runs of blocks alike in a row are laid at
  // once, and rows alike as one band.
  constexpr int kB = LightMap::kBlock, kD = LightMap::kDivisor;
  constexpr int kColumns = LightMap::kBlockColumns, kRows = LightMap::kBlockRows;
  const auto rows_alike = [&](int a_row, int b_row) {
    for (int col = 0; col < kColumns; ++col)
      if (map.lit_block(col, a_row) != map.lit_block(col, b_row)) return false;
    return true;
  };
  // Each band starts at the first row not yet covered and takes in the following rows with the
  // same pattern, so every block is multiplied exactly once.
  for (int row = 0; row < kRows;) {
    int end = row + 1;
    while (end < kRows && rows_alike(row, end))
      ++end;
    // The last block may stick out past the map and is cut to its edge.
    const int y0 = row * kB, y1 = std::min(LightMap::kHeight, end * kB);
    for (int col = 0; col < kColumns;) {
      const bool lit = map.lit_block(col, row);
      // A row of unlit, unlit, lit, unlit becomes three rectangles, two of them fills.
      int stop = col + 1;
      while (stop < kColumns && map.lit_block(stop, row) == lit)
        ++stop;
      const int x0 = col * kB, x1 = std::min(LightMap::kWidth, stop * kB);
      // Map pixels become logical pixels: each stands for a square of kD by kD.
      const SDL_Rect dst{x0 * kD, y0 * kD, (x1 - x0) * kD, (y1 - y0) * kD};
      if (lit) {
        const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderCopy(r, light_map_, &src, &dst);
      } else if (!white) {
        SDL_RenderFillRect(r, &dst);
      }
      col = stop;
    }
    row = end;
  }
}

void SceneRenderer::draw(SDL_Renderer* r, const World& world, SpriteTextures& sprites) {
  // The registry is asked once, at the first draw; collect() then compares pointers.
  if (!sprite_type_) {
    sprite_type_ = registry().find(typeid(Sprite));
    tiles_type_ = registry().find(typeid(TileLayer));
    light_type_ = registry().find(typeid(Light));
    rig_type_ = registry().find(typeid(CameraRig));
  }
  // The lists keep their memory from frame to frame but are filled anew, so no pointer to a
  // component of an earlier frame is drawn.
  items_.clear();
  lights_.clear();
  rig_ = nullptr;
  sequence_ = 0;
  sprites_drawn_ = lights_drawn_ = 0;
  for (const Object* root : world.roots())
    collect(*root);
  // Without a rig the scene is still drawn, with the default view and a fixed background colour.
  view_ = rig_ ? rig_->view() : CameraView{};
  const WorldToScreen m{view_, kLogicalWidth, kLogicalHeight};

  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    // Lower orders are drawn first and so lie beneath; the sequence settles ties, which keeps
    // equal items from swapping between frames.
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  find_runs(sprites);
  // Tile chunks the view needs are made before the frame starts, so that drawing into them
  // does not break into the frame's own drawing.
  ++frame_;
  for (const Run& run : runs_) {
    if (run.count > 1)
      prepare_stack(r, run, sprites, m);
    else if (items_[run.first].tiles)
      prepare_tiles(r, layer_of(run.first), sprites, m);
  }
  // Runs after the caches in use were marked above. It touches just the cache entries and not the
  // layers, whose addresses may no longer be valid by now. A cache last used on frame 100 goes on
  // frame 221.
  for (auto it = stack_caches_.begin(); it != stack_caches_.end();) {
    if (frame_ - it->second.used > kCacheFrames) {
      drop(it->second);
      it = stack_caches_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = tile_caches_.begin(); it != tile_caches_.end();) {
    if (frame_ - it->second.used > kCacheFrames) {
      drop(it->second);
      it = tile_caches_.erase(it);
    } else {
      ++it;
    }
  }
  // Uploaded before the frame's drawing starts; it is applied at the very end.
  const bool lit = make_light_map(m);
  const Color bg = rig_ ? rig_->background : Color{0.08f, 0.08f, 0.14f, 1};
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, to_byte(bg.r), to_byte(bg.g), to_byte(bg.b), 255);
  SDL_RenderClear(r);

  // Painted in the sorted order, each run whole before the next.
  for (const Run& run : runs_) {
    const Item& it = items_[run.first];
    if (run.count > 1)
      draw_stack(r, run, sprites, m);
    else if (it.tiles)
      draw_tiles(r, *static_cast<const TileLayer*>(it.component), sprites, m);
    else
      draw_sprite(r, *static_cast<const Sprite*>(it.component), sprites, m);
  }
  // Comes last so the light falls on sprites and tiles alike.
  if (lit) apply_light_map(r);
}

}  // namespace gf
