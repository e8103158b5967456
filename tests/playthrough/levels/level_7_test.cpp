// Level 7, out of the castle: its recorded playthrough from program start, and the pilot that
// writes it (run by hand when the level changes, see data/replays/level7.replay's header).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/EnemyPatrol.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/render/camera.hpp"
#include "playthrough/level_replay.hpp"
#include "playthrough/pilot.hpp"

namespace gf::game::test {
namespace {

class Level7Writer : public Pilot {
 protected:
  float x_of(const char* name) { return obj(name).position().x / kTileSize; }
  void hold_right() { key(Key::Right, true); }
  void let_go() { key(Key::Right, false); }
};

TEST_F(Level7Writer, DISABLED_OutOfTheCastle) {
  save_.write(6, 0);
  from_the_menu(7);
  // The first lever sinks the trench's spikes while the camera looks at them; the hero waits
  // out the hold.
  walk_to(10.5f);
  hold(Key::E, 20);
  frames(200);
  // Through the trench and its coins, up the far side.
  hold_right();
  jump_at(16.9f);
  // Past the first hidden heart and the lighthouse to the pit's edge: the rocks let go and the
  // blue guard below dies under them; wait for the rocks to fade.
  walk_to(29.3f);
  ASSERT_TRUE(until([&] { return !exists("Blue") && !exists("Roca1"); }, 400))
      << exists("Blue") << hero_x();
  frames(20);
  // Down into the pit and out of it.
  hold_right();
  jump_at(35.2f);
  // The second lever raises the castle's door; the camera shows it.
  walk_to(51.5f);
  hold(Key::E, 20);
  frames(280);
  // Out of the door: the lights, the music and the shot of the chasm ahead (a 6 s hold).
  walk_to(66.f);
  // Over the gap and its arc of coins.
  hold_right();
  jump_at(69.2f);
  walk_to(83.5f);
  // The platform comes: on at the west bank, off at the east one.
  ASSERT_TRUE(until([&] { return x_of("PlataformaQueViene") <= 85.05f; }, 900));
  hold_right();
  ASSERT_TRUE(until([&] { return hero_x() >= x_of("PlataformaQueViene"); }, 300));
  let_go();
  ASSERT_TRUE(until([&] { return x_of("PlataformaQueViene") >= 94.9f; }, 900));
  walk_to(100.f);
  // Onto the fallen block and its coins, on to the last two and the gem.
  hold_right();
  jump_at(102.4f);
  // The last guard: the shield takes its bullet, then the sword.
  ASSERT_TRUE(until([&] { return obj("Guardia").get<EnemyPatrol>()->attacking(); }, 900));
  let_go();
  key(Key::K, true);
  ASSERT_TRUE(until([&] { return exists("Bala(Clone)"); }, 120));
  ASSERT_TRUE(until([&] { return !exists("Bala(Clone)"); }, 240));
  key(Key::K, false);
  hold_right();
  ASSERT_TRUE(until([&] { return x_of("Guardia") - hero_x() <= 0.9f; }, 600));
  let_go();
  tap(Key::J);
  ASSERT_TRUE(until([&] { return logged("Enemigo Murio"); }, 120));
  walk_to(126.5f);
  finish();
  save("level7",
       {"Level 7, out of the castle, from program start on a save of 6 finished levels and",
        "no coins. Run: gemfall run --headless --replay data/replays/level7.replay --save-dir DIR",
        "Ends with DIR/datos.dat holding 7 finished levels and all 17 coins.",
        "Written by Level7Writer in tests/playthrough/levels/level_7_test.cpp (x in tiles).",
        "The lever at x 10.5 sinks the trench's spikes while the camera shows them; the rocks",
        "over the pit (x 30-37) fall as the hero reaches its edge and its guard dies under them;",
        "the lever at x 51.5 raises the castle's door while the camera shows it; past the door",
        "the indoor lights give way to the sun, the ruins' music starts and the camera shows the",
        "chasm ahead (6 s); over the gap at x 70, onto the platform that crosses the chasm",
        "(x 84-96), onto the fallen block; the shield (K) takes the last guard's bullet and the",
        "sword (J) kills it; the gem at x 126.5, its panel and the menu."});
}

TEST(Level7, TheRecordedRunLeavesTheCastleUnhurtAndSavesSevenLevelsAndEveryCoin) {
  SaveFolder save;
  const LevelRun run = run_level_replay(save, 7);
  // The spikes were down, the rocks killed the first guard, the shield took the last's bullet.
  expect_finished_unhurt(run, 7, 17);
  EXPECT_EQ(count_starting(run.story, "murio"), 0);
  EXPECT_TRUE(
      in_order(run.story, {"Se Recogio1Monedas",  // the hall
                           "Enciendo Luz",        // the first lighthouse
                           "Blue por las rocas que caen", "las piedras caen y matan al primer blue",
                           "Efecto FadeOut de las piedras",
                           "Iniciar Cinematica",  // the shot of the chasm at the door
                           "Enciendo Luz",        // the lighthouse outside
                           "El jugador esta en un aplataform",
                           "Interstitial ad not ready at the moment! Please try again "
                           "later!"}))
      << run.outcome.out;
}

// The same run in-process, watched frame by frame for what writes no log line: the spikes, the
// camera's shots, the door, the lights, the music, the clouds and the ride.
class Level7Scene : public Pilot {};

TEST_F(Level7Scene, TheRunSinksTheSpikesRaisesTheDoorAndSwapsLightsAndMusicAtTheDoor) {
  std::vector<int> shots;  // the rig's live shots, in the order they came
  float spikes_from = 0, spikes_low = 1e9f, door_from = 0, door_high = -1e9f, cloud_x = 0;
  bool cloud_wrapped = false, rode = false, notice_shown = false, blue_gone_before_pit = true,
       lights_swapped = false;
  bool music_swapped = false;
  play_replay("level7", 6, [&] {
    if (scene() != "Nivel7" || !exists("Player")) return;
    if (spikes_from == 0) {
      spikes_from = obj("FilaDePinchos").position().y;
      door_from = obj("PuertaCastillo/Panel").position().y;
      cloud_x = obj("Nube1").position().x;
    }
    // Drifting left, and once sent back to the sky's east end by the castle's wall.
    const float cx = obj("Nube1").position().x;
    if (cx > cloud_x + 10) cloud_wrapped = true;
    EXPECT_LT(cx, cloud_x + (cx > cloud_x + 10 ? 20 : 1e-4f));
    cloud_x = cx;
    const int live = obj("RigNivel7").get<CameraRig>()->live;
    if (live != 0 && (shots.empty() || shots.back() != live)) shots.push_back(live);
    spikes_low = std::min(spikes_low, obj("FilaDePinchos").position().y);
    door_high = std::max(door_high, obj("PuertaCastillo/Panel").position().y);
    const Object& hero = obj("Player");
    if (hero.riding() && hero.is_descendant_of(obj("PlataformaQueViene"))) rode = true;
    if (shown("AvisoPlataforma")) notice_shown = true;
    const float hx = hero.position().x;
    if (hero.position().y < 0.9f && hx > 7.5f && hx < 9.25f && exists("Blue"))
      blue_gone_before_pit = false;
    if (!shown("Chandeliers") && !shown("SimplesCandles") && !shown("Adornos") && !shown("Acido") &&
        shown("RayosDeSol1") && shown("RayosDeSol2"))
      lights_swapped = true;
    if (shown("TemaRuinas") && !shown("TemaCastillo") &&
        !obj("MusicaDelNivel").get<SoundSource>()->playing())
      music_swapped = true;
    if (shown("NivelCompleto")) {
      EXPECT_FALSE(shown("AvisoPlataforma")) << "hidden on the far bank";
      EXPECT_GT(hero.position().x, 31.f);
    }
  });
  EXPECT_EQ(shots, (std::vector<int>{2, 1, 3})) << "the spikes, the door, the chasm";
  EXPECT_NEAR(spikes_low, spikes_from - 0.48f, 0.01f);
  EXPECT_NEAR(door_high, door_from + 0.75f, 0.01f);
  EXPECT_TRUE(cloud_wrapped);
  EXPECT_TRUE(rode);
  EXPECT_TRUE(notice_shown);
  EXPECT_TRUE(blue_gone_before_pit);
  EXPECT_TRUE(lights_swapped);
  EXPECT_TRUE(music_swapped);
  EXPECT_EQ(scene(), "Menu");
}

}  // namespace
}  // namespace gf::game::test
