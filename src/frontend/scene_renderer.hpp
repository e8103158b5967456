// Draws the world into the logical screen: tile layers and sprites in sorting order as the live
// camera rig frames them, then the darkness layer of the 2D lights over them.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/light_map.hpp"
#include "engine/render/screen.hpp"
#include "frontend/sprite_textures.hpp"

namespace gf {

class World;
class Object;
class Sprite;
class TileLayer;
class Light;
class CameraRig;
struct TypeInfo;

// Cells per side of a cached tile chunk: small enough that empty parts of a layer are skipped,
// large enough for a few dozen chunks per view.
inline constexpr int kChunkTiles = 8;

// A rectangle of a tile chunk's cells drawn with one copy from the chunk's texture: a run of
// cells of one kind in a row, rows alike merged. Cells with nothing to show are left out, so that
// a sparse layer fills only where it has tiles, and covering cells are drawn without blending.
struct ChunkPiece {
  std::uint8_t col0, col1, row0, row1;  // cells of the chunk, the ends excluded
  bool opaque;                          // every pixel covers
};

class SceneRenderer {
 public:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer() { close(); }

  // Creates the light map's texture.
  bool open(SDL_Renderer* r, std::string* error);
  void close();

  // Draws into the current render target, which is the logical screen.
  void draw(SDL_Renderer* r, const World& world, SpriteTextures& sprites);

  // What the last draw showed (for tests of the frontend and for pointer mapping).
  const CameraView& view() const { return view_; }
  int sprites_drawn() const { return sprites_drawn_; }
  int lights_drawn() const { return lights_drawn_; }

  // Where a chunk's pieces are in its cache's list.
  struct PieceRange {
    std::uint32_t first = 0, count = 0;
  };
  // The pieces of the chunk texture that is the render target (w x h pixels, cells of
  // cell_w x cell_h), from its pixels read back: appended to `pieces`, their place in `range`;
  // `binary` (when given) tells whether every pixel either covers or is clear. False when the
  // pixels cannot be read; then the whole chunk is one blended piece.
  static bool find_pieces(SDL_Renderer* r, int w, int h, int cell_w, int cell_h,
                          std::vector<ChunkPiece>& pieces, PieceRange& range, bool* binary);

 private:
  struct Item {
    int order;
    std::uint32_t sequence;
    const void* component;
    bool tiles;
  };
  void collect(const Object& o);
  void draw_sprite(SDL_Renderer* r, const Sprite& s, SpriteTextures& sprites,
                   const WorldToScreen& m);
  // A tile layer as textures of kChunkTiles x kChunkTiles cells, drawn once from the tileset
  // and made again when the layer's cells, tileset or cell size change.
  struct TileCache {
    std::string tileset;
    std::vector<std::string> rows;
    float cell_size = 0;
    const SheetTexture* sheet = nullptr;
    SDL_Texture* sheet_texture = nullptr;
    int chunk_columns = 0, chunk_rows = 0;
    std::vector<SDL_Texture*> chunks;  // row by row; null where a chunk has no tile
    std::vector<bool> made;
    std::vector<bool> binary;  // every pixel either covers or is clear: it can be stacked
    std::vector<PieceRange> chunk_pieces;
    std::vector<ChunkPiece> pieces;
    std::uint64_t generation = 0;  // counts the times the textures were dropped
    std::uint64_t used = 0;
  };
  // Layers next to each other in the drawing order, on one grid, drawn as one: their chunks
  // stacked into one texture per chunk (one fill of the screen instead of one per layer). Only
  // where the result is the same picture: no see-through tint, and every pixel either covers or
  // is clear.
  struct StackCache {
    std::vector<const TileLayer*> layers;
    std::vector<std::uint64_t> generations;
    std::vector<std::uint32_t> tints;
    int chunk_columns = 0, chunk_rows = 0;
    int cell_w = 0, cell_h = 0;  // texture pixels of a cell
    std::vector<SDL_Texture*> chunks;
    std::vector<bool> made, stacked;  // stacked: false where the layers are drawn apart
    std::vector<PieceRange> chunk_pieces;
    std::vector<ChunkPiece> pieces;
    std::uint64_t used = 0;
  };
  struct Run {
    std::size_t first, count;  // items; more than one: a stack of tile layers
  };
  TileCache* tile_cache(SDL_Renderer* r, const TileLayer& t, SpriteTextures& sprites);
  void make_chunk(SDL_Renderer* r, const TileLayer& t, TileCache& c, int chunk);
  void drop(TileCache& c);
  void prepare_tiles(SDL_Renderer* r, const TileLayer& t, SpriteTextures& sprites,
                     const WorldToScreen& m);
  // Only the chunk at (only_x, only_y) when they are given.
  void draw_tiles(SDL_Renderer* r, const TileLayer& t, SpriteTextures& sprites,
                  const WorldToScreen& m, int only_x = -1, int only_y = -1);
  void find_runs(SpriteTextures& sprites);
  StackCache* stack_cache(SDL_Renderer* r, const Run& run, SpriteTextures& sprites);
  void make_stack_chunk(SDL_Renderer* r, StackCache& s, int chunk);
  void prepare_stack(SDL_Renderer* r, const Run& run, SpriteTextures& sprites,
                     const WorldToScreen& m);
  void draw_stack(SDL_Renderer* r, const Run& run, SpriteTextures& sprites, const WorldToScreen& m);
  void drop(StackCache& c);
  const TileLayer& layer_of(std::size_t item) const {
    return *static_cast<const TileLayer*>(items_[item].component);
  }
  // The light map is made as pixels before the frame and laid over the frame at its end.
  bool make_light_map(const WorldToScreen& m);
  void apply_light_map(SDL_Renderer* r);
  void warn_missing(const std::string& sheet);

  const TypeInfo* sprite_type_ = nullptr;
  const TypeInfo* tiles_type_ = nullptr;
  const TypeInfo* light_type_ = nullptr;
  const TypeInfo* rig_type_ = nullptr;

  std::vector<Item> items_;
  std::vector<const Light*> lights_;
  const CameraRig* rig_ = nullptr;
  CameraView view_;
  std::uint32_t sequence_ = 0;
  int sprites_drawn_ = 0, lights_drawn_ = 0;

  std::unordered_map<const TileLayer*, TileCache> tile_caches_;
  std::unordered_map<const TileLayer*, StackCache> stack_caches_;  // by the stack's first layer
  std::vector<Run> runs_;
  std::vector<const TileLayer*> key_layers_;  // stack_cache's buffers
  std::vector<std::uint64_t> key_generations_;
  std::vector<std::uint32_t> key_tints_;
  std::uint64_t frame_ = 0;

  LightMap light_pixels_;
  SDL_Texture* light_map_ = nullptr;
  std::unordered_set<std::string> warned_;
};

}  // namespace gf
