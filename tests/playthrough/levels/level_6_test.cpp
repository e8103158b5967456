// Level 6, the portcullis, from its recorded run: a lever raises the gate on the way and the
// barracks' one and a second lets both down, a platform drops once crossed, a chained bridge
// gives way, the floor crumbles behind the running hero, the soldiers' pool crosses the
// courtyard, a key opens the chest, and the hidden-heart areas weigh health and coins. The
// pilot at the end writes the replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/EnemyPatrol.hpp"
#include "playthrough/level_replay.hpp"
#include "playthrough/mechanism_pilot.hpp"

namespace gf::game::test {
namespace {

constexpr int kLevel = 6;
constexpr int kCoins = 27;  // seventeen loose coins and the chest's ten

TEST(Level6, TheRecordedRunWorksEveryMechanismAndFinishesTheLevel) {
  SaveFolder save;
  const LevelRun run = run_level_replay(save, kLevel);
  expect_finished_unhurt(run, kLevel, kCoins);
  EXPECT_TRUE(in_order(run.story,
                       {
                           // The first hidden-heart area: five coins, full health.
                           "Las monedas actulaes de DD son5",
                           "Las Corazones actulaes de DD son6",
                           "Funka",  // the platform's switch
                           "la platafroma se cae",
                           "El jugador tomo la llave",
                           "Enemigo Murio",        // a soldier met in the courtyard
                           "Se Recogio10Monedas",  // the chest's coins
                           "Interstitial ad not ready at the moment! Please try again "
                           "later!",
                       }))
      << run.outcome.out;
}

// The same run in-process, watched frame by frame.
class Level6Run : public Pilot {
 protected:
  bool gone(const std::string& name) { return !exists(name) || !active(name); }
  // How far the gate's panel stands raised, in world units.
  float raised(std::string_view gate) { return obj(gate).find_child("Panel")->local_position().y; }
};

TEST_F(Level6Run, TheGatesRiseAndFallAndWhatGivesWayIsGoneAtTheGem) {
  bool both_up = false, both_down_after = false, revived_walk = false, heart_for_unhurt = false;
  bool first_heart_kept_hidden = true;
  play_replay("level6", kLevel - 1, [&] {
    if (scene() != "Nivel6") return;
    if (raised("Reja1") > 0.45f && raised("Reja2") > 0.45f) both_up = true;
    if (both_up && raised("Reja1") < 0.01f && raised("Reja2") < 0.01f) both_down_after = true;
    for (const Object* o : obj("CuartelDeSoldados").children())
      if (o->active_self() && o->get<EnemyPatrol>()->speed == 0.5f) revived_walk = true;
    // At full health and with few coins, the first area leaves its heart hidden; the
    // stand-alone one, knowing no health before the first hit, shows its own.
    if (exists("CorazonOculto1") && active("CorazonOculto1")) first_heart_kept_hidden = false;
    if (exists("CorazonOculto3") && active("CorazonOculto3")) heart_for_unhurt = true;
    if (active("NivelCompleto")) {
      // Fallen pieces are removed, or switched off by the pits' fall zones on the way down.
      EXPECT_TRUE(gone("PlataformaQueCae"));
      for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(gone("BloquePuente" + std::to_string(i))) << i;
      for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(gone("CuboCascada" + std::to_string(k))) << k;
      EXPECT_TRUE(gone("LlaveDelCofre"));  // burst in the chest
      // The shut barracks keeps its soldiers on their ledge, over the way under it.
      for (const Object* o : obj("CuartelDeSoldados").children())
        if (o->active_self()) {
          EXPECT_GT(o->position().y, 1.7f);
        }
    }
  });
  EXPECT_TRUE(both_up);
  EXPECT_TRUE(both_down_after);
  EXPECT_TRUE(revived_walk);
  EXPECT_TRUE(first_heart_kept_hidden);
  EXPECT_TRUE(heart_for_unhurt);
}

// Writes data/replays/level6.replay (run by hand, see the level conventions of the README).
class Level6Writer : public MechanismPilot {
 protected:
  // Whether a soldier of the pool stands ahead of the hero, closer than `tiles`, on its floor.
  bool soldier_within(float tiles) {
    for (const Object* o : obj("CuartelDeSoldados").children()) {
      if (!o->active_self()) continue;
      const float dx = o->position().x / kTileSize - hero_x();
      const float dy = o->position().y / kTileSize - hero_y();
      if (dx > 0 && dx < tiles && dy > -1.f && dy < 1.f) return true;
    }
    return false;
  }
};

TEST_F(Level6Writer, DISABLED_Level6) {
  save_.write(kLevel - 1, 0);
  from_the_menu(kLevel);
  // The lever that raises both gates, and through the first.
  walk_to(8.6f);
  hold(Key::E, 20, 10);
  ASSERT_TRUE(
      until([&] { return obj("Reja1").find_child("Panel")->local_position().y > 0.4f; }, 400));
  // The lighthouse, the dropping platform, the spikes, the bridge and the cascade, running.
  walk_to(40.f);
  leap(40.2f);
  walk_to(52.f);
  // The lever that lets the gates down and shuts the barracks; the key; over the courtyard's
  // pit; the soldiers met with the sword; under the barracks to the chest, and its coins.
  walk_to(73.6f);
  hold(Key::E, 20, 10);
  leap(77.2f);
  ASSERT_TRUE(until(
      [&] {
        if (soldier_within(1.4f)) {
          key(Key::Right, false);
          tap(Key::J);
          frames(24);
          key(Key::Right, true);
        }
        return hero_x() >= 90.f;
      },
      3000));
  walk_to(102.f);
  ASSERT_TRUE(until([&] { return shown("MonedasDelCofre"); }, 400));
  frames(30);
  walk_to(100.5f);
  walk_to(108.f);
  finish();
  save(
      "level6",
      {"Level 6, the portcullis, from program start on a save of 5 finished levels and no coins:",
       "the lever that raises both gates (the way on and the barracks'), the first lighthouse,",
       "the platform that drops once crossed, the spikes, the chained bridge, the crumbling floor,",
       "the second lighthouse, the lever that lets the gates down, the chest's key carried over "
       "the",
       "courtyard's pit, a soldier of the pool met with the sword, under the barracks to the "
       "chest,",
       "its ten coins, the gem (no interstitial ready), the continue button and the menu.",
       "Run: gemfall run --headless --replay data/replays/level6.replay --save-dir DIR",
       "Ends with DIR/datos.dat holding 6 finished levels and 27 coins.",
       "Written by the pilot Level6Writer of tests/playthrough/levels/level_6_test.cpp."});
}

}  // namespace
}  // namespace gf::game::test
