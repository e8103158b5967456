// The hazards' arena played from its recorded run: the crusher slams over the hero and breaks
// the hanging wall, the bridge and the crumbling row come down behind the hero, and the rock
// drops behind it; the hero reaches the far end unhurt.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/sprite.hpp"
#include "playthrough_fixture.hpp"
#include "support/run_binary.hpp"
#include "support/story.hpp"

namespace gf::game::test {
namespace {

constexpr const char* kArena = "ArenaPeligros";

// Whether `wanted` appears in `lines` in this order (other lines may come between).
bool in_order(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  std::size_t next = 0;
  for (const std::string& l : lines)
    if (next < wanted.size() && l == wanted[next]) ++next;
  return next == wanted.size();
}

TEST(PlaythroughHazards, TheRecordedRunMeetsEachHazardInOrderAndSurvives) {
  SaveFolder save;
  const gf::test::Outcome r =
      gf::test::run_gemfall(std::string("run --headless --scene ") + kArena + " --replay " +
                            replay_path("arena-peligros") + " --save-dir " + save.path());
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<std::string> lines = gf::test::story_of(r.out);
  EXPECT_TRUE(
      in_order(lines, {"Crusher Arrasa", "Elcrusher choco con la pared", "El Crusher se Detubo",
                       "la platafroma se cae", "las piedras caen y matan al primer blue"}))
      << r.out;
  for (const char* once : {"Crusher Arrasa", "Elcrusher choco con la pared", "El Crusher se Detubo",
                           "la platafroma se cae"})
    EXPECT_EQ(std::count(lines.begin(), lines.end(), once), 1) << once;
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.starts_with("Jugador herido"); }),
            0)
      << r.out;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "murio el playa"), 0);
}

class HazardsArena : public PlaythroughTest {};

TEST_F(HazardsArena, EveryPieceFadesThroughTranslucentAndIsGoneByTheEnd) {
  start(kArena);
  std::string error;
  ASSERT_TRUE(rt().start_replay(replay_path("arena-peligros"), &error)) << error;
  const std::vector<std::string> pieces = {"PiedraDeMuro0", "PiedraDeMuro3", "BloquePuente1",
                                           "BloquePuente5", "Cadena0",       "CadenaB2",
                                           "CuboCae0",      "CuboCae4",      "Roca"};
  std::vector<std::string> seen_translucent;
  float furthest_crusher = 0;
  while (!rt().replay_finished()) {
    frames(1);
    ASSERT_TRUE(obj("Player").active()) << "frame " << world().frame_count();
    furthest_crusher = std::max(furthest_crusher, obj("Crusher").position().x);
    for (const std::string& name : pieces) {
      Object* p = find_any(name);
      if (!p) continue;
      const float a = p->get<Sprite>()->color.a;
      if (a > 0 && a < 1 &&
          std::find(seen_translucent.begin(), seen_translucent.end(), name) ==
              seen_translucent.end())
        seen_translucent.push_back(name);
    }
  }
  EXPECT_EQ(furthest_crusher, 5.25f) << "struck to its point";
  EXPECT_EQ(obj("Crusher").position().x, 3.f) << "and came back";
  for (const std::string& name : pieces) {
    EXPECT_FALSE(find_any(name) && find_any(name)->active()) << name << " still there";
    // The bridge and the row fall into the pits, where the fall zone may switch them off first.
    if (!name.starts_with("Bloque") && !name.starts_with("Cadena") && !name.starts_with("Cubo")) {
      EXPECT_NE(std::find(seen_translucent.begin(), seen_translucent.end(), name),
                seen_translucent.end())
          << name << " never seen fading";
    }
  }
  EXPECT_GT(obj("Player").position().x, 11.f);
  EXPECT_FALSE(shown("CanvasGameOver"));
}

}  // namespace
}  // namespace gf::game::test
