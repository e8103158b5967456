#if GEMFALL_HAVE_FRONTEND
// Tile layers as the window draws them, from cached chunks cut into pieces, drawn by a software
// renderer that needs no display.
#include "frontend/scene_renderer.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/render/light.hpp"
#include "engine/render/screen.hpp"

namespace gf {
namespace {

struct Canvas {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ~Canvas() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  SDL_Color at(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), 255};
  }
};

std::string describe(const ChunkPiece& p) {
  return std::to_string(p.col0) + "-" + std::to_string(p.col1) + "x" + std::to_string(p.row0) +
         "-" + std::to_string(p.row1) + (p.opaque ? "#" : "~");
}

// Cells of 2 x 2 pixels: '#' covers, '~' is see-through, '.' is clear, 'o' covers but for one
// clear pixel.
TEST(ChunkPieces, RunsOfOneKindInARowAndRowsAlikeMerged) {
  struct Case {
    std::vector<std::string> cells;
    std::vector<std::string> pieces;
    bool binary;
  };
  const Case cases[] = {
      {{"###", "###"}, {"0-3x0-2#"}, true},
      {{"...", "..."}, {}, true},
      {{"#.#", "#.#"}, {"0-1x0-2#", "2-3x0-2#"}, true},
      {{"##~", "###"}, {"0-2x0-1#", "2-3x0-1~", "0-3x1-2#"}, false},
      {{"#o#"}, {"0-1x0-1#", "1-2x0-1~", "2-3x0-1#"}, true},
      {{"~~", "~~", "##"}, {"0-2x0-2~", "0-2x2-3#"}, false},
      {{"#.", ".#", "#."}, {"0-1x0-1#", "1-2x1-2#", "0-1x2-3#"}, true},
  };
  Canvas canvas;
  ASSERT_NE(canvas.renderer, nullptr) << SDL_GetError();
  SDL_Renderer* r = canvas.renderer;
  for (const Case& c : cases) {
    const int w = static_cast<int>(c.cells.front().size()) * 2;
    const int h = static_cast<int>(c.cells.size()) * 2;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    ASSERT_NE(t, nullptr) << SDL_GetError();
    SDL_SetRenderTarget(r, t);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    for (std::size_t row = 0; row < c.cells.size(); ++row)
      for (std::size_t col = 0; col < c.cells[row].size(); ++col) {
        const char k = c.cells[row][col];
        SDL_SetRenderDrawColor(r, 200, 100, 50, k == '.' ? 0 : k == '~' ? 128 : 255);
        const SDL_Rect cell{static_cast<int>(col) * 2, static_cast<int>(row) * 2, 2, 2};
        SDL_RenderFillRect(r, &cell);
        if (k == 'o') {
          SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
          SDL_RenderDrawPoint(r, cell.x, cell.y);
        }
      }
    std::vector<ChunkPiece> pieces{{9, 9, 9, 9, true}};  // another chunk's, kept
    SceneRenderer::PieceRange range;
    bool binary = !c.binary;
    EXPECT_TRUE(SceneRenderer::find_pieces(r, w, h, 2, 2, pieces, range, &binary));
    std::vector<std::string> found;
    for (std::uint32_t i = 0; i < range.count; ++i)
      found.push_back(describe(pieces[range.first + i]));
    EXPECT_EQ(range.first, 1u);
    EXPECT_EQ(describe(pieces.front()), "9-9x9-9#");
    EXPECT_EQ(found, c.pieces) << c.cells.front();
    EXPECT_EQ(binary, c.binary) << c.cells.front();
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(t);
  }
}

// A tileset of three 4 x 4 tiles: red covering, blue at half alpha, green covering with a clear
// top-left pixel.
std::string write_tileset() {
  namespace fs = std::filesystem;
  // One folder per test: the tests may run at once, in processes of their own.
  const fs::path dir = fs::temp_directory_path() /
                       ("gemfall-scene-renderer-" +
                        std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  const Uint32 colors[] = {0xffff0000u, 0x800000ffu, 0xff00ff00u};
  for (int frame = 0; frame < 3; ++frame) {
    const SDL_Rect cell{frame * 4, 0, 4, 4};
    SDL_FillRect(s, &cell, colors[frame]);
  }
  const SDL_Rect hole{8, 0, 1, 1};
  SDL_FillRect(s, &hole, 0);
  IMG_SavePNG(s, (dir / "tiles.png").string().c_str());
  SDL_FreeSurface(s);
  std::ofstream(dir / "tiles.json")
      << R"({"frame": [4, 4], "pivot": [0, 0], "ppu": 4, "columns": 3, "frames": ["a", "b", "c"]})";
  return dir.string();
}

// The default view shows x -8..8 and y -4.5..4.5, 80 pixels a unit: a layer whose corner is at
// (-8, 4.5) puts cell (col, row) at pixels (col * 80, row * 80).
std::string layer(const std::string& rows, const std::string& more = "") {
  return R"({"type": "TileLayer", "tileset": "tiles", "rows": [)" + rows + "]" + more + "}";
}

struct Drawn {
  Canvas canvas;
  SpriteTextures sprites;
  SceneRenderer scene;
  World world;
  void draw(const std::string& objects) {
    std::vector<std::string> problems;
    std::string error;
    ASSERT_TRUE(sprites.load(canvas.renderer, write_tileset(), &problems, &error)) << error;
    ASSERT_TRUE(scene.open(canvas.renderer, &error)) << error;
    ASSERT_TRUE(world.load_scene_text(R"({"objects": [)" + objects + "]}", "test.json", "T"));
    scene.draw(canvas.renderer, world, sprites);
  }
  // The colour at a cell's pixel (dx, dy).
  SDL_Color cell(int col, int row, int dx = 40, int dy = 40) const {
    return canvas.at(col * 80 + dx, row * 80 + dy);
  }
};

void expect_near(SDL_Color got, int r, int g, int b, const std::string& what) {
  EXPECT_NEAR(got.r, r, 2) << what;
  EXPECT_NEAR(got.g, g, 2) << what;
  EXPECT_NEAR(got.b, b, 2) << what;
}

// The frame's clear colour when no camera rig says otherwise.
constexpr int kBgR = 20, kBgG = 20, kBgB = 36;

TEST(SceneRendererTiles, CoveringSeeThroughAndClearCellsShowWhatIsBeneath) {
  Drawn d;
  // Ten columns: two chunks across.
  d.draw(R"({"id": 1, "name": "Layer", "position": [-8, 4.5], "components": [)" +
         layer(R"("0.1.2.0000", "0011200..2")") + "]}");
  expect_near(d.cell(0, 0), 255, 0, 0, "covering");
  expect_near(d.cell(1, 0), kBgR, kBgG, kBgB, "clear");
  expect_near(d.cell(2, 0), kBgR * 127 / 255, kBgG * 127 / 255, 128 + kBgB * 127 / 255,
              "see-through");
  expect_near(d.cell(4, 0), 0, 255, 0, "covering with a hole");
  expect_near(d.cell(4, 0, 5, 5), kBgR, kBgG, kBgB, "the hole");
  expect_near(d.cell(9, 0), 255, 0, 0, "second chunk");
  expect_near(d.cell(7, 1), kBgR, kBgG, kBgB, "second chunk, clear");
  expect_near(d.cell(9, 1), 0, 255, 0, "second chunk, last cell");
  expect_near(d.cell(0, 2), kBgR, kBgG, kBgB, "below the layer");
}

TEST(SceneRendererTiles, ASeeThroughTintBlendsCoveringCellsToo) {
  Drawn d;
  d.draw(R"({"id": 1, "name": "Layer", "position": [-8, 4.5], "components": [)" +
         layer(R"("0.2")", R"(, "color": [1, 1, 1, 0.5])") + "]}");
  expect_near(d.cell(0, 0), (255 + kBgR) / 2, kBgG / 2, kBgB / 2, "half red");
  expect_near(d.cell(2, 0), kBgR / 2, (255 + kBgG) / 2, kBgB / 2, "half green");
}

TEST(SceneRendererTiles, StackedLayersShowTheLowerThroughTheUpper) {
  Drawn d;
  // Both layers only cover or are clear, so they are drawn as one stack.
  d.draw(R"({"id": 1, "name": "Lower", "position": [-8, 4.5], "components": [)" +
         layer(R"("000", "0..")") + R"(]}, {"id": 2, "name": "Upper", "position": [-8, 4.5],
         "components": [)" +
         layer(R"(".2.", "2.2")", R"(, "order": -99)") + "]}");
  expect_near(d.cell(0, 0), 255, 0, 0, "lower only");
  expect_near(d.cell(1, 0), 0, 255, 0, "upper over lower");
  expect_near(d.cell(1, 0, 5, 5), 255, 0, 0, "lower through the upper's hole");
  expect_near(d.cell(0, 1), 0, 255, 0, "upper over lower, second row");
  expect_near(d.cell(1, 1), kBgR, kBgG, kBgB, "neither");
  expect_near(d.cell(2, 1), 0, 255, 0, "upper only");
  expect_near(d.cell(2, 1, 5, 5), kBgR, kBgG, kBgB, "upper's hole over nothing");
}

// The darkness layer: copied from the light map where a light reaches, a plain fill of the
// ambient colour elsewhere; the two meet without a seam.
TEST(SceneRendererLights, TheMapIsLaidWhereLightsReachAndTheAmbientElsewhere) {
  Drawn d;
  std::string rows;
  for (int row = 0; row < 10; ++row)
    rows += std::string(row ? ", " : "") + "\"" + std::string(17, '0') + "\"";
  d.draw(R"({"id": 1, "name": "Layer", "position": [-8, 4.5], "components": [)" + layer(rows) +
         R"(]}, {"id": 2, "name": "Ambient", "components": [{"type": "Light", "global": true,
         "intensity": 0.25}]}, {"id": 3, "name": "Candle", "position": [0.5, 0.5],
         "components": [{"type": "Light", "color": [1, 1, 1], "radius": 1.5}]})");
  const int cx = 680, cy = 320;  // the candle on the screen
  EXPECT_GT(d.canvas.at(cx, cy).r, 200) << "at the flame";
  EXPECT_EQ(d.canvas.at(cx, cy).g, 0) << "the tile's colour, lit";
  for (const auto& [x, y] : {std::pair{5, 5}, {1275, 715}, {cx, 700}, {100, cy}})
    EXPECT_NEAR(d.canvas.at(x, y).r, 64, 1) << "no light reaches " << x << "," << y;
  // The same at the same distance on either side (pixels cx + s and cx - 1 - s are as far from
  // the flame), and out from it the light only falls, down to the ambient, whichever way it is
  // drawn.
  for (const int step : {20, 50, 80, 110}) {
    EXPECT_NEAR(d.canvas.at(cx + step, cy).r, d.canvas.at(cx - 1 - step, cy).r, 2) << step;
    EXPECT_NEAR(d.canvas.at(cx, cy + step).r, d.canvas.at(cx, cy - 1 - step).r, 2) << step;
  }
  for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
    int last = d.canvas.at(cx, cy).r;
    for (int step = 1; step < 300; ++step) {
      const int v = d.canvas.at(cx + dx * step, cy + dy * step).r;
      ASSERT_LE(v, last + 1) << dx << "," << dy << " step " << step;
      last = v;
    }
    EXPECT_NEAR(last, 64, 1);
  }
  // The next frame, the candle carried away and a second one lit next to where it was: nothing
  // of the first frame's map is left.
  d.world.find("Candle")->set_position({-5, -2});
  Object& second = d.world.create_object("Second");
  second.set_position({1.6f, 0.5f});
  Light& l = second.add<Light>();
  l.radius = 0.5f;
  d.scene.draw(d.canvas.renderer, d.world, d.sprites);
  EXPECT_NEAR(d.canvas.at(cx, cy).r, 64, 1) << "where the candle was";
  EXPECT_NEAR(d.canvas.at(cx - 60, cy).r, 64, 1);
  EXPECT_NEAR(d.canvas.at(708, cy).r, 64, 1) << "lit block, out of the second light's reach";
  EXPECT_GT(d.canvas.at(768, 320).r, 200) << "the second light";
  EXPECT_GT(d.canvas.at(280, 520).r, 200) << "the candle in its new place";
  // A light whose reach ends just short of the view's first pixel centres lights nothing.
  second.set_active(false);
  d.world.find("Candle")->set_position({-9.535f, 0});
  d.scene.draw(d.canvas.renderer, d.world, d.sprites);
  for (const auto& [x, y] : {std::pair{0, 360}, {1, 359}, {640, 360}})
    EXPECT_NEAR(d.canvas.at(x, y).r, 64, 1) << x << "," << y;
}

}  // namespace
}  // namespace gf
#endif
