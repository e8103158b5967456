// Hint signs: the lever sign that shows while the player is near, and the line sign whose rays
// show it when the player stands in line and hide it when they meet something else first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite.hpp"
#include "presentation/RayCastSenaletica.hpp"
#include "presentation_fixture.hpp"

namespace gf::game::test {
namespace {

using SenaleticaTest = PresentationTest;

TEST_F(SenaleticaTest, TheLeverSignShowsWhileThePlayerStaysAndAnyLeavingHidesIt) {
  load(R"({"id": 20, "name": "Senal", "position": [5, 0], "components": [
      {"type": "Sprite", "sheet": "sign", "visible": false},
      {"type": "BoxShape", "size": [2, 2], "is_trigger": true},
      {"type": "ActSenaleticaPalanca"}]}, )" +
       stand_in(1, {0, 0}) + ", " + stand_in(2, {0, 0}, "Caja", "Untagged"));
  auto& sprite = get<Sprite>("Senal");
  step();
  move("Caja", {5, 0});  // only the player shows it
  step();
  step();
  EXPECT_FALSE(sprite.visible);
  move("Player", {5, 0});
  step();
  EXPECT_TRUE(sprite.visible);
  // Another shape leaving hides it until the player's next stay report, one step later.
  move("Caja", {0, 0});
  step();
  EXPECT_FALSE(sprite.visible);
  step();
  EXPECT_TRUE(sprite.visible);
  move("Player", {0, 0});
  step();
  EXPECT_FALSE(sprite.visible);
  // Shown by other means, it is hidden by any shape leaving, player or not.
  move("Caja", {5, 0});
  step();
  sprite.visible = true;
  move("Caja", {0, 0});
  step();
  EXPECT_FALSE(sprite.visible);
}

// A line sign at (0, 0.5) set into a post: its rays start inside the post, which they therefore
// do not see (a ray skips the shape holding its origin), and the player cannot stand on the
// origin. A wall 5 to the right; `player` where the stand-in starts.
std::string line_sign(bool left, bool right, Vec2 player, const std::string& player_name = "Player",
                      bool wall = true) {
  std::string s = R"({"id": 20, "name": "Senal", "position": [0, 0.5], "components": [
      {"type": "Sprite", "sheet": "sign", "visible": false},
      {"type": "RayCastSenaletica", "distan": 8, "EsLeft": )" +
                  std::string(left ? "true" : "false") + R"(, "EsRight": )" +
                  (right ? "true" : "false") + R"(}]},
    {"id": 21, "name": "Poste", "layer": 6, "position": [0, 0.5],
     "components": [{"type": "BoxShape", "size": [0.4, 1]}]}, )" +
                  PresentationTest::stand_in(1, player, player_name);
  if (wall)
    s += R"(, {"id": 22, "name": "Muro", "layer": 6, "position": [5.5, 1],
         "components": [{"type": "BoxShape", "size": [1, 3]}]})";
  return s;
}

TEST_F(SenaleticaTest, TheLineSignHidesBehindAWallAndShowsWhenThePlayerStepsIntoTheRay) {
  load(line_sign(false, true, {10, 0}));
  auto& sign = get<RayCastSenaletica>("Senal");
  auto& sprite = get<Sprite>("Senal");
  sprite.visible = true;
  step();
  EXPECT_FALSE(sprite.visible);
  EXPECT_EQ(sign.informador_right.object.get(), &obj("Muro"));
  EXPECT_NEAR(sign.informador_right.distance, 5, 1e-3);
  EXPECT_TRUE(logged("El rayo choco con otra cosa"));
  EXPECT_TRUE(logged("Muro"));

  // Stepped between the sign and the wall: shown in the first frame its ray meets the player.
  move("Player", {2.5, 0});
  int frames_waited = 0;
  while (sign.informador_right.object.get() != &obj("Player") && frames_waited < 3) {
    frames(1);
    ++frames_waited;
    if (sign.informador_right.object.get() != &obj("Player")) {
      EXPECT_FALSE(sprite.visible);
    }
  }
  ASSERT_EQ(sign.informador_right.object.get(), &obj("Player"));
  EXPECT_TRUE(sprite.visible);
  EXPECT_TRUE(logged("El rayo choco con el player right"));
  EXPECT_EQ(log().lines().back(), "Player");

  move("Player", {10, 0});
  step();
  frames(1);
  EXPECT_FALSE(sprite.visible);
}

TEST_F(SenaleticaTest, AMissLeavesTheSignAsItIsAndLetsTheOtherSideCast) {
  struct Case {
    const char* what;
    bool left, right;
    Vec2 player;
    bool wall;
    bool shown_before, shown_after;
  } cases[] = {
      // The left ray meets nothing; the right one is still cast in the same frame.
      {"both sides, the player on the right", true, true, {2.5, 0}, true, false, true},
      {"both sides, the player on the left", true, true, {-2.5, 0}, true, false, false},
      {"left only, the player on the left", true, false, {-2.5, 0}, true, false, true},
      {"nothing in reach: a shown sign stays shown", false, true, {20, 0}, false, true, true},
      {"nothing in reach: a hidden sign stays hidden", true, true, {20, 0}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(line_sign(c.left, c.right, c.player, "Player", c.wall));
    auto& sign = get<RayCastSenaletica>("Senal");
    get<Sprite>("Senal").visible = c.shown_before;
    step();
    frames(1);
    EXPECT_EQ(get<Sprite>("Senal").visible, c.shown_after);
    if (c.left && c.player.x > 0) {
      EXPECT_FALSE(sign.informador_left.object);
    }
    if (c.right && c.player.x > 0 && c.player.x < 5) {
      EXPECT_EQ(sign.informador_right.object.get(), &obj("Player"));
    }
  }
}

TEST_F(SenaleticaTest, AShapeTaggedPlayerButNamedOtherwiseEndsHidden) {
  load(line_sign(false, true, {2.5, 0}, "Pies"));
  get<Sprite>("Senal").visible = true;
  step();
  frames(1);
  EXPECT_FALSE(get<Sprite>("Senal").visible);
  // Both steps ran: the tag's lines, then the name's.
  const std::vector<std::string> want = {"El rayo choco con el player right", "Pies",
                                         "El rayo choco con otra cosa", "Pies"};
  const auto lines = log_lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()), want);
}

TEST_F(SenaleticaTest, TheSignsRaysAreSwitchedOnAndOffByItsOperations) {
  load(line_sign(false, true, {20, 0}, "Player", false));
  auto& sign = get<RayCastSenaletica>("Senal");
  frames(1);
  sign.DesactivaLosRays();
  EXPECT_FALSE(obj("Senal").active());
  EXPECT_FALSE(get<Sprite>("Senal").visible);
  sign.ActivaLosRays();
  EXPECT_TRUE(obj("Senal").active());
  EXPECT_TRUE(get<Sprite>("Senal").visible);
}

}  // namespace
}  // namespace gf::game::test
