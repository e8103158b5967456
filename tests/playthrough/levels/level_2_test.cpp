// Level 2, the ramparts: the sign at the start, a vase struck open, the platform hint, a shuttle,
// a stone rising out of a gap, a loop over the next one, the lever that sends its platform over
// the widest, a vase broken by landing on it, a spike pit, the stars and the gem, then the
// interstitial's refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/EnemyPatrol.hpp"
#include "playthrough/level_replay.hpp"
#include "playthrough/pilot.hpp"

namespace gf::game::test {
namespace {

TEST(Level2, TheReplayCrossesTheRampartsOnEveryPlatformAndFinishesTheLevel) {
  SaveFolder save;
  const LevelRun run = run_level_replay(save, 2);
  expect_finished_unhurt(run, 2, 15);
  EXPECT_TRUE(in_order(
      run.story,
      {"Se muestra el texto del letrero", "Moneda Generada", "Jarron Destruido",
       "Se Recogio1Monedas", "Aparece Texto de ayuda como usar el plataforma",
       "El jugador esta en un aplataform", "Enciendo Luz", "El jugador esta en un aplataform",
       "El jugador esta en un aplataform", "Enciendo Luz", "Moneda Generada",
       "Jarron Destruido Por Saltar Sobre el", "Enemigo Murio", "Se Recogio1Monedas",
       "Interstitial ad not ready at the moment! Please try again later!"}))
      << run.outcome.out;
  EXPECT_EQ(count_of(run.story, "Se muestra el texto del letrero"), 1);
}

class Level2Scene : public Pilot {};

// The recorded run watched frame by frame: the sign stops the game until closed, each platform
// does its own move, the spark on the far side of the lever's gap burns out.
TEST_F(Level2Scene, TheReplaysPlatformsEachMoveTheirOwnWay) {
  const auto x = [&](const char* name) { return obj(name).position().x / kTileSize; };
  float lever_start = 0, stone_low = 0, stone_end = 0, lever_end = 0, other_bank = 0;
  float shuttle_min = 1e9f, shuttle_max = -1e9f, loop_top = -1e9f, loop_high = 0;
  // The lever's platform waits for the hero, who reaches it at x 52.
  bool in_level = false, at_the_end = false, stopped_by_sign = false,
       lever_platform_left_early = false, spark_seen = false, spark_left = true;
  double time_scale = 0;
  play_replay("level2", 1, [&] {
    if (at_the_end || scene() != "Nivel2") return;
    if (!in_level) {
      in_level = true;
      lever_start = x("PlataformaMovediza");
      stone_low = obj("PiedraQueSube").position().y;
      return;
    }
    if (active("LetreroUI") && world().time_scale() == 0) stopped_by_sign = true;
    shuttle_min = std::min(shuttle_min, x("Lanzadera"));
    shuttle_max = std::max(shuttle_max, x("Lanzadera"));
    loop_top = std::max(loop_top, obj("Ronda").position().y);
    if (x("Player") < 52.f && x("PlataformaMovediza") != lever_start)
      lever_platform_left_early = true;
    spark_seen = spark_seen || active("ChispaLlegada");
    if (!shown("NivelCompleto")) return;
    at_the_end = true;
    time_scale = world().time_scale();
    stone_end = obj("PiedraQueSube").position().y;
    loop_high = obj("RondaAlto").position().y;
    lever_end = x("PlataformaMovediza");
    other_bank = x("OtraOrilla");
    spark_left = exists("ChispaLlegada");
  });
  ASSERT_TRUE(at_the_end);
  EXPECT_TRUE(stopped_by_sign);
  EXPECT_EQ(time_scale, 1.0) << "the sign's close button let time run";
  EXPECT_NEAR(shuttle_min, 20.f, 0.05f);
  EXPECT_NEAR(shuttle_max, 24.f, 0.05f);
  EXPECT_NEAR(stone_end - stone_low, 0.75f, 1e-4f) << "risen and stayed";
  EXPECT_NEAR(loop_top, loop_high, 1e-4f);
  EXPECT_FALSE(lever_platform_left_early);
  EXPECT_NEAR(lever_end, other_bank, 1e-3f) << "sent over by its lever";
  EXPECT_TRUE(spark_seen);
  EXPECT_FALSE(spark_left) << "gone after its time";
}

class Level2Writer : public Pilot {
 protected:
  float platform_x(const char* name) { return obj(name).position().x / kTileSize; }
  // Waits on the near edge for the platform to come to `from`, steps on at `on`, rides until it
  // reaches `to`, then walks off to `off`.
  void ride(const char* name, float from, float on, float to, float off) {
    ASSERT_TRUE(until([&] { return platform_x(name) <= from; }, 900)) << name;
    walk_to(on);
    ASSERT_TRUE(until([&] { return platform_x(name) >= to; }, 900)) << name;
    walk_to(off);
  }
  Object* bullet() { return find_any("Bala(Clone)"); }
};

TEST_F(Level2Writer, DISABLED_Level2) {
  save_.write(1, 0);
  from_the_menu(2);
  // The sign, read and closed.
  walk_to(7.2f);
  hold(Key::E, 30);
  ASSERT_TRUE(until([&] { return shown("LetreroUI"); }, 60));
  frames(90);
  press("CerrarLetrero");
  frames(10);
  // The first vase, struck from a step away; its coin and the three after it.
  walk_to(10.6f);
  tap(Key::J);
  ASSERT_TRUE(until([&] { return logged("Jarron Destruido"); }, 60));
  frames(50);
  walk_to(19.f);
  ride("Lanzadera", 20.1f, 20.3f, 23.9f, 26.f);
  // Onto the risen stone and over the rest of the gap; the lighthouse.
  key(Key::Right, true);
  jump_at(29.2f);
  jump_at(33.1f);
  walk_to(39.f);
  ride("Ronda", 40.6f, 40.7f, 44.9f, 46.6f);
  walk_to(52.8f);
  hold(Key::E, 30);
  ASSERT_TRUE(until([&] { return platform_x("PlataformaMovediza") >= 58.9f; }, 900));
  // Off the lever's platform, down onto the second vase, over the spike pit and on to the gem.
  key(Key::Right, true);
  jump_at(60.8f);
  ASSERT_TRUE(until([&] { return logged("Jarron Destruido Por Saltar Sobre el"); }, 90));
  // The shooter: its first bullet on the shield, the second sent back at it.
  ASSERT_TRUE(until([&] { return obj("Tirador").get<EnemyPatrol>()->attacking(); }, 600));
  key(Key::Right, false);
  key(Key::K, true);
  ASSERT_TRUE(until([&] { return bullet() != nullptr; }, 240));
  ASSERT_TRUE(until([&] { return bullet() == nullptr; }, 240));
  key(Key::K, false);
  ASSERT_TRUE(
      until([&] { return bullet() && bullet()->position().x / kTileSize - hero_x() < 1.6f; }, 240));
  tap(Key::J);
  ASSERT_TRUE(until([&] { return logged("Enemigo Murio"); }, 120)) << "the bullet missed";
  frames(30);
  key(Key::Right, true);
  jump_at(72.8f);
  ASSERT_TRUE(until([&] { return shown("Explosion"); }, 900));
  key(Key::Right, false);
  finish();
  save("level2");
}

}  // namespace
}  // namespace gf::game::test
