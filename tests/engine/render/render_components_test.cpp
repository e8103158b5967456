/*
 * Checks that sprites, lights, tile layers and flipbooks take their values from scene JSON, and
 * that the results worked out from them are right. Both tests load the same scene into a World of
 * their own; the first looks at it without running a frame, the second runs frames to let the
 * flipbook drive its sprite. The log lies outside the World, so the test that counts its lines
 * clears it before loading.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/light.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/tile_layer.hpp"

namespace gf {
namespace {

constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "Hero", "components": [{"type": "Sprite", "sheet": "hero", "frame": 2,
     "color": "#ff000080", "order": 5}]},
  {"id": 2, "name": "Mirror", "scale": [-1, 1]},
  {"id": 3, "name": "Child", "parent": 2, "components": [
     {"type": "Sprite", "sheet": "coin", "flip_x": false, "visible": false},
     {"type": "SpriteFlipbook", "first": 4, "count": 3, "fps": 10}]},
  {"id": 4, "name": "Ground", "position": [-2, 3], "components": [{"type": "TileLayer",
     "tileset": "castle", "cell_size": 0.5, "rows": ["..01", "aZ", "9.#"]}]},
  {"id": 5, "name": "Sun", "components": [{"type": "Light", "global": true,
     "color": [1, 0.9, 0.8], "intensity": 0.4}]},
  {"id": 6, "name": "Candle", "components": [{"type": "Light", "radius": 2, "intensity": 2}]}
]})";

TEST(RenderComponents, LoadFromSceneData) {
  log().clear();
  World w;
  ASSERT_TRUE(w.load_scene_text(kScene, "render", "Render"));
  auto& hero = *w.find("Hero")->get<Sprite>();
  EXPECT_EQ(hero.sheet, "hero");
  EXPECT_EQ(hero.frame, 2);
  // The last hex pair is alpha: 80 is 128 of 255.
  EXPECT_EQ(hero.color, (Color{1, 0, 0, 128 / 255.f}));
  EXPECT_EQ(hero.order, 5);
  EXPECT_TRUE(hero.visible);
  EXPECT_FALSE(hero.drawn_mirrored());

  // A negative x scale up the tree mirrors the sprite; flip_x mirrors it back.
  auto& child = *w.find("Child")->get<Sprite>();
  EXPECT_TRUE(child.drawn_mirrored());
  child.flip_x = true;
  EXPECT_FALSE(child.drawn_mirrored());

  auto& sun = *w.find("Sun")->get<Light>();
  EXPECT_TRUE(sun.global);
  EXPECT_FLOAT_EQ(sun.intensity, 0.4f);
  auto& candle = *w.find("Candle")->get<Light>();
  EXPECT_FLOAT_EQ(candle.falloff(0), 2);
  EXPECT_FLOAT_EQ(candle.falloff(1), 1.125f);  // (1 - 0.5^2)^2 * 2
  EXPECT_FLOAT_EQ(candle.falloff(2), 0);
  // Beyond the radius the light must stay at 0; the bare formula would rise again, to (1 -
  // 2.5^2)^2 * 2 = 55.125 here.
  EXPECT_FLOAT_EQ(candle.falloff(5), 0);

  // A character that is no tile is reported once and drawn empty.
  auto& ground = *w.find("Ground")->get<TileLayer>();
  // The longest row sets the width: the rows hold 4, 2 and 3 characters.
  EXPECT_EQ(ground.columns(), 4);
  EXPECT_EQ(ground.rows_count(), 3);
  // Arguments are column, then row, with row 0 the first string. Digits stand for 0 to 9, 'a' is
  // 10 and 'Z' is 61.
  EXPECT_EQ(ground.tile(2, 0), 0);
  EXPECT_EQ(ground.tile(3, 0), 1);
  EXPECT_EQ(ground.tile(0, 1), 10);
  EXPECT_EQ(ground.tile(1, 1), 61);
  EXPECT_EQ(ground.tile(0, 2), 9);
  EXPECT_EQ(ground.tile(0, 0), -1);
  EXPECT_EQ(ground.tile(2, 1), -1);  // past the end of a short row
  EXPECT_EQ(ground.tile(0, 3), -1);
  EXPECT_EQ(ground.tile(-1, 0), -1);
  ASSERT_EQ(log().lines().size(), 1u);
  // The message counts from one, so this is column 2 of row 2 in tile() terms. Dots and short rows
  // are not reported.
  EXPECT_EQ(log().lines()[0],
            "TileLayer on 'Ground': row 3 column 3 holds '#', which is no tile; it stays empty");
}

// The frame is first + floor(time * fps) % count: 0.25 s gives 4 + 2 = 6, and 0.3 s wraps to 4. A
// rate of 0 holds the first frame.
TEST(RenderComponents, FlipbookRunsOnGameTime) {
  EXPECT_EQ(SpriteFlipbook::frame_at(4, 3, 10, 0), 4);
  EXPECT_EQ(SpriteFlipbook::frame_at(4, 3, 10, 0.1), 5);
  EXPECT_EQ(SpriteFlipbook::frame_at(4, 3, 10, 0.25), 6);
  EXPECT_EQ(SpriteFlipbook::frame_at(4, 3, 10, 0.3), 4);
  EXPECT_EQ(SpriteFlipbook::frame_at(4, 1, 10, 7), 4);
  EXPECT_EQ(SpriteFlipbook::frame_at(4, 3, 0, 7), 4);

  World w;
  ASSERT_TRUE(w.load_scene_text(kScene, "render", "Render"));
  auto& child = *w.find("Child")->get<Sprite>();
  w.run_frames(7);  // 7/60 s after the start
  EXPECT_EQ(child.frame, 5);
  w.set_time_scale(0);
  // Had time run on, 67/60 s would give 4 + 11 % 3 = 6, so a 5 shows the hold.
  w.run_frames(60);
  EXPECT_EQ(child.frame, 5);  // held while paused
}

}  // namespace
}  // namespace gf
