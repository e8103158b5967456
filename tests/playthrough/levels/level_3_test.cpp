// Level 3, the great hall: its recorded playthrough from the menu, and the pilot that writes it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/Messages.hpp"
#include "mechanisms/Palancas.hpp"
#include "player/PlayerHealth.hpp"
#include "playthrough/level_replay.hpp"
#include "playthrough/pilot.hpp"

namespace gf::game::test {
namespace {

TEST(Level3Replay, TheKeyOpensTheHallDoorAndTheLevelIsWon) {
  SaveFolder save;
  const LevelRun run = run_level_replay(save, 3);
  ASSERT_EQ(run.outcome.status, 0) << run.outcome.out;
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
  for (const std::string& line : story)
    EXPECT_NE(line, "Quitar vida") << "never hurt";
  ASSERT_TRUE(run.saved);
  EXPECT_EQ(run.saved->nivelesDesbloqueados, 3);
  EXPECT_EQ(run.saved->Coins, 21);
}

// After a fall into the shuttle's pit the hero comes back on the near bank, maybe with the
// shuttle on the far side or halfway: the bank's own hold lever moves it, as the one aboard does.
class Level3Shuttle : public Pilot {};

TEST_F(Level3Shuttle, TheBankLeverMovesTheShuttleAlongItsTrack) {
  save_.write(2, 0);
  start("Nivel3");
  seconds(8);
  Object& shuttle = obj("Lanzadera");
  const float x0 = shuttle.position().x;
  obj("Player").set_position({51.f * kTileSize, 1.76f});
  frames(10);
  walk_to(52.2f);
  key(Key::E, true);
  ASSERT_TRUE(run_until([&] { return obj("PalancaOrillaCerca").get<Palanca>()->busy(); }, 1,
                        "the bank lever pulled"));
  key(Key::E, false);
  seconds(2.5);
  EXPECT_NEAR(shuttle.position().x - x0, 1.f, 0.05f) << "2 s at half a unit a second";
  const float x1 = shuttle.position().x;
  seconds(1);
  EXPECT_EQ(shuttle.position().x, x1) << "and stands until the next pull";
}

// A hurt hero who walks through a hidden heart's area finds the heart there; a hero at full health
// does not, and the area is spent.
TEST_F(Level3Shuttle, AHiddenHeartShowsForAHurtHeroOnly) {
  const struct {
    const char* heart;
    float from;  // tiles: just before the heart's area
    float floor;
    int health;
    bool shown;
  } cases[] = {{"CorazonOculto1", 47.4f, 1.75f, 2, true},
               {"CorazonOculto1", 47.4f, 1.75f, 6, false},
               {"CorazonOculto2", 73.3f, 1.75f, 2, true},
               {"CorazonOculto2", 73.3f, 1.75f, 6, false}};
  save_.write(2, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.heart) + (c.shown ? " hurt" : " unhurt"));
    start("Nivel3");
    seconds(8);
    Object& hero = obj("Player");
    hero.set_position({c.from * kTileSize, c.floor + 0.01f});
    gf::send(hero, msg::AddDamage, 6 - c.health);
    frames(5);
    ASSERT_EQ(hero.get<PlayerHealth>()->Health, c.health);
    ASSERT_FALSE(active(c.heart));
    walk_to(c.from + 3.f);
    EXPECT_EQ(active(c.heart), c.shown);
    if (c.shown) continue;
    gf::send(hero, msg::AddDamage, 4);
    walk_to(c.from + 0.25f);
    walk_to(c.from + 3.f);
    EXPECT_FALSE(active(c.heart)) << "spent at the first passage";
  }
}

// Writes data/replays/level3.replay:
//   GEMFALL_REPLAY_OUT=$PWD/data/replays build/gemfall_tests --gtest_also_run_disabled_tests
//     --gtest_filter='Level3Writer.*'
class Level3Writer : public Pilot {
 protected:
  void interact() {
    key(Key::E, true);
    frames(4);
    key(Key::E, false);
    frames(2);
  }
  LeverCycle& lever(const char* name) { return *obj(name).get<LeverCycle>(); }
  // Holds the interact key until the lever is busy.
  void pull(const std::function<bool()>& busy) {
    key(Key::E, true);
    ASSERT_TRUE(until(busy, 60));
    frames(2);
    key(Key::E, false);
    frames(2);
  }
};

TEST_F(Level3Writer, DISABLED_GreatHall) {
  save_.write(2, 0);
  from_the_menu(3);
  // The look lever: the camera shows the locked door at the hall's end while the hero waits.
  walk_to(10.6f);
  interact();
  frames(200);
  // Under the bat to the trapdoor's lever; the two plates swing down and the hero drops into
  // the cellar.
  walk_to(21.6f);
  pull([&] { return lever("PalancaBisagras").busy(); });
  frames(80);
  walk_to(27.f);
  ASSERT_TRUE(until([&] { return grounded() && hero_y() < 3.5f; }, 120));
  // The spike lever; the spikes sink into the floor; over them and up the step.
  walk_to(29.6f);
  pull([&] { return lever("PalancaPinchos").busy(); });
  frames(110);
  key(Key::Right, true);
  jump_at(43.9f);
  jump_at(45.8f);
  // The lighthouse, the shot of where the key lies.
  walk_to(52.f);
  frames(400);
  // Onto the shuttle beside its hold lever: two pulls take it over the pit.
  walk_to(55.f);
  Palanca& hold = *obj("Lanzadera/PalancaDeLaLanzadera").get<Palanca>();
  pull([&] { return hold.busy(); });
  ASSERT_TRUE(until([&] { return !hold.busy(); }, 600));
  frames(10);
  pull([&] { return hold.busy(); });
  ASSERT_TRUE(until([&] { return !hold.busy(); }, 600));
  frames(10);
  walk_to(66.4f);
  // The swinging platform over the chasm: on at its near end, off at its far end.
  Object& board = obj("Columpio/Brazo/Tabla");
  float last = board.position().x;
  ASSERT_TRUE(until(
      [&] {
        const bool coming = board.position().x < last && board.position().x < 17.25f;
        last = board.position().x;
        return coming;
      },
      600));
  key(Key::Right, true);
  ASSERT_TRUE(until([&] { return obj("Player").parent() != nullptr && grounded(); }, 120))
      << "on the swing";
  ASSERT_TRUE(until([&] { return obj("Player").position().x >= board.position().x; }, 60));
  key(Key::Right, false);
  ASSERT_TRUE(until([&] { return board.position().x > 17.9f; }, 600));
  key(Key::Right, true);
  tap(Key::Space);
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
