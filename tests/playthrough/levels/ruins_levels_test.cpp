// What every ruins level promises the same way, one row per level and place: the hidden hearts a
// struggling hero finds, the cube a pit gives back, the portals that lead back to a cube left
// behind a wall.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/messages.hpp"
#include "playthrough/levels/ruins_pilot.hpp"

namespace gf::game::test {
namespace {

using RuinsLevels = RuinsPilot;

// A hero at low health and short of coins finds each hidden heart on passing its area; at full
// health the area passes and its heart stays hidden.
TEST_F(RuinsLevels, AStrugglingHeroFindsEachHiddenHeart) {
  const struct {
    int level;
    const char* area;
    const char* heart;
  } cases[] = {
      {8, "DificultadDinamica1", "CorazonOculto1"},  {8, "DificultadDinamica2", "CorazonOculto2"},
      {9, "Dificultad1", "CorazonOculto1"},          {9, "Dificultad2", "CorazonOculto2"},
      {10, "Dificultad1", "CorazonOculto1"},         {10, "Dificultad2", "CorazonOculto2"},
      {11, "DificultadDinamica1", "CorazonOculto1"}, {11, "DificultadDinamica2", "CorazonOculto2"},
      {12, "DificultadDinamica1", "CorazonOculto1"}, {12, "DificultadDinamica2", "CorazonOculto2"},
      {13, "CorazonOculto1Area", "CorazonOculto1"},  {13, "CorazonOculto2Area", "CorazonOculto2"},
      {14, "CorazonOculto1Area", "CorazonOculto1"},  {14, "CorazonOculto2Area", "CorazonOculto2"},
  };
  for (const bool struggling : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE("Nivel" + std::to_string(c.level) + " " + c.area +
                   (struggling ? ", struggling" : ", at full health"));
      save_.write(c.level - 1, 0);
      start("Nivel" + std::to_string(c.level));
      frames(5);
      if (struggling) gf::send(obj("Player"), Name("AddDamage"), 4);
      frames(2);
      ASSERT_FALSE(shown(c.heart));
      obj("Player").set_position(obj(c.area).position() - Vec2(0, 0.3f));
      frames(5);
      EXPECT_EQ(shown(c.heart), struggling);
    }
  }
}

// A cube that falls into a pit comes back to the pit's near edge, so the plate can always be
// reached; the hero is not reset.
TEST_F(RuinsLevels, ACubeDroppedIntoAPitComesBackToItsNearEdge) {
  const struct {
    int level;
    float over;     // tiles: where the cube is let fall
    float back_to;  // tiles: where it comes back
  } cases[] = {{9, 29.f, 26.5f}, {9, 43.f, 36.5f}, {9, 81.f, 78.5f}, {10, 97.f, 94.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE("Nivel" + std::to_string(c.level) + " " + std::to_string(c.over));
    start("Nivel" + std::to_string(c.level));
    frames(5);
    Object& cube = obj("CuboDeCompania");
    cube.set_position({c.over * kTileSize, 1.5f});
    const float halfway = (c.over + c.back_to) / 2 * kTileSize;
    ASSERT_TRUE(run_until([&] { return cube.position().x < halfway; }, 2, "back"));
    EXPECT_NEAR(cube.position().x, c.back_to * kTileSize, 0.01f);
    frames(60);
    EXPECT_TRUE(cube.active());
    EXPECT_GT(cube.position().y, 0.7f) << "resting on the ground";
  }
}

// Behind each arrival point a portal leads back to just before the wall, so that a cube left
// behind can be fetched; the cube stays where it lay.
TEST_F(RuinsLevels, APortalBehindEachArrivalLeadsBack) {
  const struct {
    int level;
    const char* beside;           // the way back, the hero put just right of it; or else
    Vec2 from;                    // tiles, on the far side's floor
    float back_to;                // tiles: the arrival point on the near side
    std::optional<float> height;  // tiles: its floor
  } cases[] = {
      {9, nullptr, {21.5f, 3.04f}, 14.5f, 3.f},
      {9, nullptr, {69.5f, 3.04f}, 61.5f, 7.f},
      {13, "VueltaPurpura1", {}, 38.f, std::nullopt},
      {13, "VueltaPurpura2", {}, 56.f, std::nullopt},
      {13, "VueltaPurpura3", {}, 91.f, std::nullopt},
      {13, "VueltaPurpura4", {}, 117.f, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("Nivel" + std::to_string(c.level) + " " + std::to_string(c.back_to));
    save_.write(c.level - 1, 0);
    start("Nivel" + std::to_string(c.level));
    frames(5);
    Object& hero = obj("Player");
    hero.set_position(c.beside ? obj(c.beside).position() + Vec2(0.1f, 0.02f) : tiles(c.from));
    frames(10);
    hold(Key::Left, 20);
    seconds(4);
    EXPECT_NEAR(hero_x(), c.back_to, 0.2f);
    if (c.height) {
      EXPECT_NEAR(hero_y(), *c.height, 0.2f);
    }
    EXPECT_TRUE(hero.active());
    EXPECT_EQ(obj("CuboDeCompania").parent(), nullptr) << "the cube stayed where it lay";
  }
}

}  // namespace
}  // namespace gf::game::test
