// The castle levels' hidden hearts: a hero who walks through a dynamic-difficulty area at three
// hearts or fewer (and, from level 6 on, short of coins: a fresh save has none) finds its heart
// there; a healthier one does not, and the area, settled at the first passage, stays spent when
// he comes back through it hurt.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "flow/Messages.hpp"
#include "flow/Statics.hpp"
#include "player/PlayerHealth.hpp"
#include "playthrough/pilot.hpp"

namespace gf::game::test {
namespace {

struct HiddenHeart {
  int level;
  const char* area;
  const char* heart;
  float from;   // tiles: just before the area, on its floor
  float floor;  // world units
};

void PrintTo(const HiddenHeart& h, std::ostream* os) {
  *os << "Nivel" << h.level << " " << h.area;
}

const HiddenHeart kHearts[] = {
    {1, "DificultadDinamica2", "CorazonDificultad2", 46.2f, 1.25f},
    {3, "DificultadSotano", "CorazonOculto1", 47.4f, 1.75f},
    {3, "DificultadAbismo", "CorazonOculto2", 73.3f, 1.75f},
    {4, "DificultadAplastadores", "CorazonOculto1", 27.5f, 1.25f},
    {4, "DificultadBarca", "CorazonOculto2", 61.6f, 1.75f},
    {4, "DificultadFinal", "CorazonOculto3", 73.1f, 1.75f},
    {7, "DificultadDinamica1", "CorazonOculto1", 18.4f, 1.f},
    {7, "DificultadDinamica2", "CorazonOculto2", 44.4f, 1.f},
    {7, "DificultadDinamica3", "CorazonOculto3", 97.4f, 1.f},
};

class HiddenHearts : public Pilot, public ::testing::WithParamInterface<HiddenHeart> {};

TEST_P(HiddenHearts, ShowOnlyToAHeroAtThreeHeartsOrFewer) {
  const HiddenHeart& c = GetParam();
  save_.write(c.level - 1, 0);
  for (const int damage : {0, 2, 3, 4, 5}) {
    const bool shows = 6 - damage <= 3;
    SCOPED_TRACE("health " + std::to_string(6 - damage));
    start("Nivel" + std::to_string(c.level));
    statics.EsElMenu = false;  // as if come from the menu: no logo, the level fades in at once
    frames(5);
    Object& hero = obj("Player");
    hero.set_position({c.from * kTileSize, c.floor + 0.01f});
    if (damage > 0) gf::send(hero, msg::AddDamage, damage);
    frames(5);
    ASSERT_EQ(hero.get<PlayerHealth>()->Health, 6 - damage);
    ASSERT_FALSE(active(c.heart));
    walk_to(c.from + 3.f);
    EXPECT_EQ(active(c.heart), shows);
    if (shows) continue;
    gf::send(hero, msg::AddDamage, 4 - damage);
    walk_to(c.from + 0.25f);
    walk_to(c.from + 3.f);
    EXPECT_FALSE(active(c.heart)) << "spent at the first passage";
  }
}

INSTANTIATE_TEST_SUITE_P(CastleLevels, HiddenHearts, ::testing::ValuesIn(kHearts),
                         [](const auto& info) {
                           return "Nivel" + std::to_string(info.param.level) + "_" +
                                  info.param.area;
                         });

}  // namespace
}  // namespace gf::game::test
