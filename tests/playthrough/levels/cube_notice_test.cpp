// Every ruins level's language member switches the cube's cannot-drop notice: the hero takes the
// cube, pushes it against something it cannot be dropped into, presses drop, and the notice shows
// in the chosen language alone, and goes 5 s later. One row per level: where it is staged.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "language/SelectorDeIdioma.hpp"
#include "mechanisms/CuboDeCompania.hpp"
#include "playthrough/levels/ruins_pilot.hpp"

namespace gf::game::test {
namespace {

struct Staging {
  int level;
  enum Start { HeroBesideTheCube, CubeBesideTheHero, Placed } start;
  // With `Placed`, where the cube and the hero start, in tiles.
  Vec2 cube{}, hero{};
  // Once the cube is taken the hero is put at `push_to` (tiles), or walks `walk` frames, to the
  // cube's obstacle.
  std::optional<Vec2> push_to;
  Key walk_key = Key::Right;
  int walk = 0;
};

class CubeNotice : public RuinsPilot, public ::testing::WithParamInterface<Staging> {};

TEST_P(CubeNotice, SpeaksTheChosenLanguageAndGoesFiveSecondsLater) {
  const Staging& s = GetParam();
  const struct {
    bool espanol;
    const char* shown;
    const char* hidden;
  } cases[] = {{true, "TextoSoltarObjeto", "TextDropObject"},
               {false, "TextDropObject", "TextoSoltarObjeto"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    save_.write(s.level - 1, 0);
    start("Nivel" + std::to_string(s.level));
    frames(5);
    SelectorDeIdioma& selector = *obj("SelectorDeIdioma").get<SelectorDeIdioma>();
    c.espanol ? selector.IdiomaEspanol() : selector.IdiomaIngles();
    Object& cube = obj("CuboDeCompania");
    Object& hero = obj("Player");
    switch (s.start) {
      case Staging::HeroBesideTheCube:
        hero.set_position(cube.position() - Vec2(0.2f, 0));
        break;
      case Staging::CubeBesideTheHero:  // behind the hero, who turns to it
        cube.set_position(hero.position() - Vec2(0.2f, 0));
        tap(Key::Left);
        break;
      case Staging::Placed:
        cube.set_position(tiles(s.cube));
        hero.set_position(tiles(s.hero));
        break;
    }
    frames(20);
    hold(Key::E, 4, 10);
    CuboDeCompania& script = *cube.get<CuboDeCompania>();
    ASSERT_TRUE(carrying());
    if (s.push_to) hero.set_position(tiles(*s.push_to));
    if (s.walk > 0) hold(s.walk_key, s.walk);
    frames(10);
    EXPECT_FALSE(active("TextoNoSePuedeSoltar"));
    ASSERT_TRUE(script.TocoPared);
    tap(Key::Q);
    frames(3);
    EXPECT_TRUE(carrying());
    EXPECT_EQ(cube.parent(), &hero);
    EXPECT_TRUE(active("ImagenNoSePuedeSoltar"));
    EXPECT_TRUE(active("TextoNoSePuedeSoltar"));
    EXPECT_TRUE(active(c.shown));
    EXPECT_FALSE(active(c.hidden));
    seconds(5.1);
    EXPECT_FALSE(active("ImagenNoSePuedeSoltar"));
    EXPECT_FALSE(active("TextoNoSePuedeSoltar"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    RuinsLevels, CubeNotice,
    ::testing::Values(
        // The full-height walls of the portal levels: the hero is put against them.
        Staging{9, Staging::HeroBesideTheCube, {}, {}, Vec2{17.f, 3.04f}},
        Staging{10, Staging::HeroBesideTheCube, {}, {}, Vec2{117.f, 3.04f}},
        // A broken column, and the closed lift doors: walked into.
        Staging{8, Staging::Placed, {38.7f, 4.f}, {38.f, 4.05f}, std::nullopt, Key::Right, 40},
        Staging{11, Staging::Placed, {82.7f, 4.f}, {82.f, 4.05f}, std::nullopt, Key::Right, 40},
        Staging{12, Staging::Placed, {94.7f, 4.f}, {94.f, 4.05f}, std::nullopt, Key::Right, 40},
        // The wall behind the start: the hero turns to the cube, takes it and walks back into it.
        Staging{13, Staging::CubeBesideTheHero, {}, {}, std::nullopt, Key::Left, 60},
        Staging{14, Staging::CubeBesideTheHero, {}, {}, std::nullopt, Key::Left, 60}),
    [](const ::testing::TestParamInfo<Staging>& info) {
      return "Nivel" + std::to_string(info.param.level);
    });

}  // namespace
}  // namespace gf::game::test
