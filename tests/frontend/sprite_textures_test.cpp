/*
 * Each test loads a folder of PNG sheets with their JSON layouts into SpriteTextures through an
 * off-screen SDL renderer, once with the shipped art and once with a temporary folder holding one
 * good sheet and two broken ones.
 */
#if GEMFALL_HAVE_FRONTEND
// The PNG sheets as the window loads them, drawn by a software renderer that needs no display.
#include "frontend/sprite_textures.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace gf {
namespace {

// The surface is declared first because the renderer's initialiser reads it; if either creation
// fails, renderer stays null.
struct SoftwareRenderer {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ~SoftwareRenderer() {
    // The renderer goes first, since it draws into the surface.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

TEST(SpriteTextures, LoadsEveryShippedSheetFromItsPng) {
  // Declared before the textures so that it outlives them: SDL textures belong to their renderer.
  SoftwareRenderer sw;
  ASSERT_NE(sw.renderer, nullptr) << SDL_GetError();
  SpriteTextures textures;
  std::vector<std::string> problems;
  std::string error;
  ASSERT_TRUE(textures.load(sw.renderer, std::string(GEMFALL_DATA_DIR) + "/art", &problems, &error))
      << error;
  // The message is evaluated only on failure, so front() is never called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_GE(textures.size(), 20u);
  const SheetTexture* hero = textures.find("hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->width, 16);
  EXPECT_FLOAT_EQ(hero->ppu, 64);
  int w = 0, h = 0;
  SDL_QueryTexture(hero->texture, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, hero->columns * hero->width);
  EXPECT_EQ(textures.resolve("hero:jump").frame, 6);
}

TEST(SpriteTextures, AMissingOrTooSmallPngIsLeftOutWithItsReason) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "gemfall-sprite-textures";
  // Clears what a run stopped by a failed ASSERT left behind.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string art = std::string(GEMFALL_DATA_DIR) + "/art";
  fs::copy_file(art + "/coin.png", dir / "coin.png");
  fs::copy_file(art + "/coin.json", dir / "coin.json");
  fs::copy_file(art + "/coin.png", dir / "big.png");  // too small for its layout
  std::ofstream(dir / "big.json") << R"({"frame": [64, 64], "frames": ["a"]})";
  std::ofstream(dir / "gone.json") << R"({"frame": [8, 8], "frames": ["a"]})";
  SoftwareRenderer sw;
  SpriteTextures textures;
  std::vector<std::string> problems;
  std::string error;
  // A bad sheet does not fail the load: it only adds an entry to problems.
  ASSERT_TRUE(textures.load(sw.renderer, dir.string(), &problems, &error)) << error;
  EXPECT_EQ(textures.size(), 1u);
  EXPECT_NE(textures.find("coin"), nullptr);
  // Must stop here on a mismatch, as the entries are indexed below, big before gone.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("big.png: 32 x 8 pixels, too small"), std::string::npos)
      << problems[0];
  EXPECT_NE(problems[1].find("gone.png"), std::string::npos) << problems[1];
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gf
#endif
