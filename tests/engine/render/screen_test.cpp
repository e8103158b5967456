/*
 * Checks the mappings between window, logical screen and world, and the rules for touch controls.
 * Pointer and touch positions go through a fitted Letterbox, which yields nothing for points in
 * the bars or outside the window. World points go through a separate mapping onto the same 1280 x
 * 720 logical screen, where y runs downwards.
 */
#include <gtest/gtest.h>

#include "engine/render/screen.hpp"

namespace gf {
namespace {

// The scale is the smaller of ww / 1280 and wh / 720, and the rest is split evenly: 640 x 480
// gives 0.5 and bars of (480 - 360) / 2 = 60. A window without width gives an empty area with
// scale 1.
TEST(Letterbox, FitsTheLogicalScreenWithBars) {
  struct Case {
    int ww, wh;
    Letterbox want;
  };
  const Case cases[] = {
      {1280, 720, {0, 0, 1280, 720, 1}},
      {1920, 1080, {0, 0, 1920, 1080, 1.5f}},
      {1920, 720, {320, 0, 1280, 720, 1}},   // wider: bars left and right
      {1280, 1000, {0, 140, 1280, 720, 1}},  // taller: bars top and bottom
      {640, 480, {0, 60, 640, 360, 0.5f}},
      {801, 451, {0, 0, 801, 451, 801.f / 1280}},  // rounding never leaves the window
      {0, 720, {0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    const Letterbox b = Letterbox::fit(c.ww, c.wh);
    EXPECT_EQ(b.x, c.want.x) << c.ww << "x" << c.wh;
    EXPECT_EQ(b.y, c.want.y) << c.ww << "x" << c.wh;
    EXPECT_EQ(b.w, c.want.w) << c.ww << "x" << c.wh;
    EXPECT_EQ(b.h, c.want.h) << c.ww << "x" << c.wh;
    EXPECT_NEAR(b.scale, c.want.scale, 1e-3) << c.ww << "x" << c.wh;
  }
}

TEST(Letterbox, MapsPointerAndTouchIntoTheLogicalScreen) {
  const Letterbox b = Letterbox::fit(1920, 1200);  // scale 1.5, bars of 60 px top and bottom
  ASSERT_EQ(b.y, 60);
  // Turns a miss into (-1, -1), which no point inside the area maps to, so it fails the
  // comparison.
  auto at = [](std::optional<Vec2> p) { return p.value_or(Vec2{-1, -1}); };
  EXPECT_EQ(at(b.window_to_logical({0, 60})), (Vec2{0, 0}));
  EXPECT_EQ(at(b.window_to_logical({960, 600})), (Vec2{640, 360}));
  EXPECT_EQ(at(b.window_to_logical({1919, 1139})), (Vec2{1919 / 1.5f, 1079 / 1.5f}));
  EXPECT_FALSE(b.window_to_logical({960, 30}));    // top bar
  // The far edge is exclusive: the picture covers rows 60 to 1139.
  EXPECT_FALSE(b.window_to_logical({960, 1140}));  // bottom bar
  EXPECT_FALSE(b.window_to_logical({-1, 600}));

  // Touch positions come as fractions of the window.
  EXPECT_EQ(at(b.touch_to_logical({0.5f, 0.5f}, 1920, 1200)), (Vec2{640, 360}));
  // 0.01 * 1200 = 12 px, inside the top bar.
  EXPECT_FALSE(b.touch_to_logical({0.5f, 0.01f}, 1920, 1200));
  EXPECT_FALSE(b.touch_to_logical({1.5f, 0.5f}, 1920, 1200));
  EXPECT_FALSE(Letterbox::fit(0, 0).window_to_logical({0, 0}));
}

TEST(WorldToScreen, CentresTheViewWithYUp) {
  WorldToScreen m{{{10, 5}, 9}};
  EXPECT_FLOAT_EQ(m.pixels_per_unit(), 80);
  EXPECT_EQ(m.to_screen({10, 5}), (Vec2{640, 360}));
  EXPECT_EQ(m.to_screen({11, 6}), (Vec2{720, 280}));  // right and up
  // This point lands at x = -420, off the screen, and still comes back: neither direction clamps.
  EXPECT_EQ(m.to_world(m.to_screen({-3.25f, 7.5f})), (Vec2{-3.25f, 7.5f}));
  EXPECT_EQ(m.world_min(), (Vec2{2, 0.5f}));
  EXPECT_EQ(m.world_max(), (Vec2{18, 9.5f}));
}

// Each axis grows on its own about the button's centre: width 20 becomes 60, so x moves from 100
// to 100 - 20 = 80.
TEST(TouchArea, GrowsSmallButtonsAndNeverShrinks) {
  EXPECT_EQ(touch_area({100, 100, 20, 30}, 60), (Rect{80, 85, 60, 60}));
  EXPECT_EQ(touch_area({100, 100, 200, 30}, 60), (Rect{100, 85, 200, 60}));
  EXPECT_EQ(touch_area({100, 100, 200, 90}, 60), (Rect{100, 100, 200, 90}));
  const Rect small{0, 0, 10, 10};
  const Rect area = touch_area(small, 48);
  // Growing 10 to 48 adds 19 on each side, so the area starts at -19.
  EXPECT_TRUE(area.contains({-18, -18}));
  EXPECT_FALSE(area.contains({-20, 5}));
}

// The last device used decides, but only with the touch build; before any input the controls are
// shown.
TEST(TouchControlsVisibility, HideWhileKeyboardOrPadIsUsed) {
  using D = TouchControlsVisibility::Device;
  TouchControlsVisibility desktop(false);
  desktop.used(D::Touch);
  EXPECT_FALSE(desktop.shown());  // never without the touch build

  TouchControlsVisibility v(true);
  EXPECT_TRUE(v.shown());
  v.used(D::Keyboard);
  EXPECT_FALSE(v.shown());
  v.used(D::Touch);
  EXPECT_TRUE(v.shown());
  v.used(D::Gamepad);
  EXPECT_FALSE(v.shown());
  v.used(D::Mouse);  // on a desktop the mouse plays the finger
  EXPECT_TRUE(v.shown());
  v.used(D::Gamepad);
  EXPECT_FALSE(v.shown());
}

}  // namespace
}  // namespace gf
