// Level 3, the great hall: its recorded playthrough from the menu, and the pilot that writes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playthrough/level_replay.hpp"
#include "playthrough/mechanism_pilot.hpp"

namespace gf::game::test {
namespace {

TEST(Level3Replay, TheKeyOpensTheHallDoorAndTheLevelIsWon) {
  SaveFolder save;
  const LevelRun run = run_level_replay(save, 3);
  expect_finished_unhurt(run, 3, 21);
  const std::vector<std::string>& story = run.story;
  // The hall's mechanisms in the order the hero meets them, then the key, its door and the gem.
  EXPECT_TRUE(
      in_order(story, {"Enciendo Luz", "Iniciar Cinematica donde esta la llave", "Activar Palanca",
                       "Activar Palanca", "El jugador tomo la llave", "Sonido Tomar LLave",
                       "La LLave se introdujo en la puerta", "animacion destruir puerta",
                       "Interstitial ad not ready at the moment! Please try again later!"}))
      << run.outcome.out;
  EXPECT_TRUE(in_order(story, {"Bat salio a volar por cercania con el jugador", "Enciendo Luz",
                               "Bat salio a volar por cercania con el jugador"}));
  EXPECT_EQ(count_of(story, "Quitar vida"), 0) << "never hurt";
}

// After a fall into the shuttle's pit the hero comes back on the near bank, maybe with the
// shuttle on the far side or halfway: the bank's own hold lever moves it, as the one aboard does.
class Level3Shuttle : public MechanismPilot {};

TEST_F(Level3Shuttle, TheBankLeverMovesTheShuttleAlongItsTrack) {
  save_.write(2, 0);
  start("Nivel3");
  seconds(8);
  Object& shuttle = obj("Lanzadera");
  const float x0 = shuttle.position().x;
  obj("Player").set_position({51.f * kTileSize, 1.76f});
  frames(10);
  walk_to(52.2f);
  pull("PalancaOrillaCerca");
  seconds(2.5);
  EXPECT_NEAR(shuttle.position().x - x0, 1.f, 0.05f) << "2 s at half a unit a second";
  const float x1 = shuttle.position().x;
  seconds(1);
  EXPECT_EQ(shuttle.position().x, x1) << "and stands until the next pull";
}

// Writes data/replays/level3.replay:
//   GEMFALL_REPLAY_OUT=$PWD/data/replays build/gemfall_tests --gtest_also_run_disabled_tests
//     --gtest_filter='Level3Writer.*'
class Level3Writer : public MechanismPilot {};

TEST_F(Level3Writer, DISABLED_GreatHall) {
  save_.write(2, 0);
  from_the_menu(3);
  // The look lever: the camera shows the locked door at the hall's end while the hero waits.
  walk_to(10.6f);
  hold(Key::E, 4, 2);
  frames(200);
  // Under the bat to the trapdoor's lever; the two plates swing down and the hero drops into
  // the cellar.
  walk_to(21.6f);
  pull("PalancaBisagras");
  frames(80);
  walk_to(27.f);
  ASSERT_TRUE(until([&] { return grounded() && hero_y() < 3.5f; }, 120));
  // The spike lever; the spikes sink into the floor; over them and up the step.
  walk_to(29.6f);
  pull("PalancaPinchos");
  frames(110);
  key(Key::Right, true);
  jump_at(43.9f);
  jump_at(45.8f);
  // The lighthouse, the shot of where the key lies.
  walk_to(52.f);
  frames(400);
  // Onto the shuttle beside its hold lever: two pulls take it over the pit.
  walk_to(55.f);
  ride_shuttle("Lanzadera/PalancaDeLaLanzadera");
  walk_to(66.4f);
  // The swinging platform over the chasm: on at its near end, off at its far end.
  ride_swing(obj("Columpio/Brazo/Tabla"), 17.25f, 17.9f);
  ASSERT_TRUE(until([&] { return hero_x() >= 74.f && grounded(); }, 600));
  key(Key::Right, false);
  // The key, the bats, the door; wait for it to break, then on to the gem.
  walk_to(83.f);
  frames(260);
  walk_to(88.5f);
  finish();
  save("level3");
}

}  // namespace
}  // namespace gf::game::test
