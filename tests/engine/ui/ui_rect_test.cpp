// Layout in the 1280x720 reference screen: anchors, pivot, offset and size; nesting, scale; the
// heart strip whose width follows the hearts.
#include "engine/ui/ui_rect.hpp"

#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace gf {
namespace {

// Compares each edge within 0.001, since anchors and pivots are multiplied as floats. `what` tells
// which case of a table failed.
void expect_box(const UiBox& b, UiBox want, const char* what) {
  EXPECT_NEAR(b.min.x, want.min.x, 1e-3f) << what;
  EXPECT_NEAR(b.min.y, want.min.y, 1e-3f) << what;
  EXPECT_NEAR(b.max.x, want.max.x, 1e-3f) << what;
  EXPECT_NEAR(b.max.y, want.max.y, 1e-3f) << what;
}

TEST(UiRect, AnchorsPivotOffsetAndSizePlaceTheElementOnTheReferenceScreen) {
  struct Case {
    const char* what;
    Vec2 anchor_min, anchor_max, pivot, position, size;
    UiBox want;
  };
  // On each axis the anchors mark a span of the screen, the size is added to that span, and the
  // pivot says which point of the box sits at the anchor plus the position. "stretched with
  // margins": 1280 - 40 = 1240 wide about 640, so 20..1260. "top left corner": the anchor is (0,
  // 720), the offset moves the box's top left to (16, 704), and 96x16 reaches to x 112 and down to
  // y 688.
  const Case cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {{540, 310}, {740, 410}}},
      {"moved",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {10, -20},
       {200, 100},
       {{550, 290}, {750, 390}}},
      {"top left corner", {0, 1}, {0, 1}, {0, 1}, {16, -16}, {96, 16}, {{16, 688}, {112, 704}}},
      {"bottom right, pivot there",
       {1, 0},
       {1, 0},
       {1, 0},
       {0, 0},
       {50, 50},
       {{1230, 0}, {1280, 50}}},
      {"stretched full screen", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {{0, 0}, {1280, 720}}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {-40, -20},
       {{20, 10}, {1260, 710}}},
      {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}, {{0, 640}, {1280, 720}}},
  };
  // The objects have no parent, so each is laid out on the screen itself and the cases do not
  // affect one another.
  World world;
  for (const Case& c : cases) {
    Object& o = world.create_object(c.what);
    auto& r = o.add<UiRect>();
    r.anchor_min = c.anchor_min;
    r.anchor_max = c.anchor_max;
    r.pivot = c.pivot;
    r.size = c.size;
    r.set_position(c.position);
    expect_box(r.screen_box(), c.want, c.what);
  }
}

TEST(UiRect, ChildrenAreLaidOutInTheirParentAndFollowItsScale) {
  World world;
  ASSERT_TRUE(world.load_scene_text(R"({"objects": [
    {"id": 1, "name": "Panel", "position": [0, 0], "scale": [2, 2], "components": [
      {"type": "UiRect", "size": [400, 200]}]},
    {"id": 2, "name": "Plain", "parent": 1},
    {"id": 3, "name": "Corner", "parent": 2, "position": [10, 10], "components": [
      {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
       "size": [50, 20]}]}
  ]})",
                                    "rect.json", "Rect"));
  auto& panel = *world.find("Panel")->get<UiRect>();
  auto& corner = *world.find("Corner")->get<UiRect>();
  // The panel, 400x200 about the screen centre, doubled about its pivot.
  expect_box(panel.local_box(), {{440, 260}, {840, 460}}, "panel unscaled");
  // Twice the distance from the pivot (640, 360): 200 to each side becomes 400, and 100 up and
  // down becomes 200.
  expect_box(panel.screen_box(), {{240, 160}, {1040, 560}}, "panel");
  // A child of an object without a rectangle still belongs to the panel.
  expect_box(corner.local_box(), {{450, 270}, {500, 290}}, "corner unscaled");
  // The offset is scaled with the panel: 240 + 2 * 10 = 260 and 160 + 2 * 10 = 180. The 50x20 box
  // becomes 100x40.
  expect_box(corner.screen_box(), {{260, 180}, {360, 220}}, "corner");

  // Moving it to the screen root lays it out on the screen.
  world.find("Corner")->set_parent(nullptr, false);
  // The offset (10, 10) is kept, now counted from the screen's corner, and the panel's scale no
  // longer applies, so the box is 50x20 again.
  expect_box(corner.screen_box(), {{10, 10}, {60, 30}}, "corner at root");
}

TEST(UiRect, HeartStripWidthFollowsTheHearts) {
  World world;
  Object& strip = world.create_object("Hearts");
  auto& r = strip.add<UiRect>();
  // Anchor and pivot share the top left corner, so a change of size moves only the right and
  // bottom edges.
  r.anchor_min = r.anchor_max = r.pivot = {0, 1};
  r.set_position({20, -20});
  // 16 units a heart: 96, 64 and, with no hearts left, an empty strip that still keeps its place.
  for (int hearts : {6, 4, 0}) {
    r.set_size({16.f * hearts, 16.f});
    const UiBox b = r.screen_box();
    EXPECT_FLOAT_EQ(b.size().x, 16.f * hearts);
    EXPECT_FLOAT_EQ(b.min.x, 20.f);  // it shrinks towards its left end
    EXPECT_FLOAT_EQ(b.max.y, 700.f);
  }
}

}  // namespace
}  // namespace gf
