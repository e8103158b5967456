// Level 5, the dark dungeon, from its recorded run: the prisoner's story unlocks the vendor, the
// sign warns of the acid, the well drops the hero into the dark, and the four light zones hand
// the dungeon's lights on part by part to the gem. The pilot at the end writes the replay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/light.hpp"
#include "flow/GameManager.hpp"
#include "playthrough/level_replay.hpp"
#include "playthrough/mechanism_pilot.hpp"

namespace gf::game::test {
namespace {

constexpr int kLevel = 5;
constexpr int kCoins = 18;  // all but three of the coins over the jumps

TEST(Level5, TheRecordedRunTellsTheStoryGoesDarkAndFinishesTheLevel) {
  SaveFolder save;
  const LevelRun run = run_level_replay(save, kLevel);
  expect_finished_unhurt(run, kLevel, kCoins);
  EXPECT_TRUE(in_order(run.story,
                       {
                           "Se Recogio1Monedas",
                           // The vendor's shop, open once the story is told.
                           "No Tienes Monedas Suficientes",
                           "Se muestra el texto del letrero",
                           "Enciendo Luz",
                           "Enciendo Luz",
                           "Interstitial ad not ready at the moment! Please try again "
                           "later!",
                       }))
      << run.outcome.out;
  // The sign stops the game while it is read and stays shut once closed.
  EXPECT_EQ(count_of(run.story, "Se muestra el texto del letrero"), 1);
}

// The same run in-process, watched frame by frame: the lights of each part of the dungeon.
class Level5Run : public Pilot {};

TEST_F(Level5Run, TheDungeonsLightsFollowTheHeroPartByPart) {
  bool vendor_before_story = false, dark_with_hero_light = false, frozen_dim = false;
  bool first_part_lit = false, last_part_with_shared = false, shared_out_at_the_gem = false;
  bool sign_stopped_the_game = false;
  float darkest = 1.f;
  play_replay("level5", kLevel - 1, [&] {
    if (scene() != "Nivel5") return;
    if (exists("Prisionero") && active("CanvasDialogosVendedor")) vendor_before_story = true;
    if (exists("AcidoParte1") && active("SimplesCandlesParte1")) first_part_lit = true;
    if (active("LetreroUI"))
      sign_stopped_the_game = sign_stopped_the_game || world().time_scale() == 0;
    if (!exists("LuzGlobalMazmorra")) return;
    const Light& global = get<Light>("LuzGlobalMazmorra");
    if (exists("AcidoParte2")) darkest = std::min(darkest, global.intensity);
    if (active("LuzDelPlayer") && global.intensity < 0.2f) dark_with_hero_light = true;
    if (!exists("AcidoParte2") && active("AcidoParte3") && active("AcidoSeguTer"))
      last_part_with_shared = true;
    if (active("NivelCompleto")) {
      shared_out_at_the_gem = !active("AcidoSeguTer") && active("ChandeliersParte3");
      // The darkening stopped part-way (4 s in), short of its last, blacker look.
      frozen_dim = global.intensity > 0.06f && global.intensity < 0.2f;
    }
  });
  EXPECT_FALSE(vendor_before_story);
  EXPECT_TRUE(first_part_lit);
  EXPECT_TRUE(sign_stopped_the_game);
  EXPECT_TRUE(dark_with_hero_light);
  EXPECT_TRUE(last_part_with_shared);
  EXPECT_TRUE(shared_out_at_the_gem);
  EXPECT_TRUE(frozen_dim) << darkest;
}

// Writes data/replays/level5.replay (run by hand, see the level conventions of the README).
class Level5Writer : public MechanismPilot {};

TEST_F(Level5Writer, DISABLED_Level5) {
  save_.write(kLevel - 1, 0);
  from_the_menu(kLevel);
  // The prisoner's story (three sentences).
  walk_to(7.7f);
  hold(Key::E, 20, 10);
  for (int i = 0; i < 3; ++i)
    next("ContinuarHistoriaEng");
  // The vendor, unlocked by the story: its talk, then its shop (a full-life hero buys nothing).
  walk_to(12.7f);
  hold(Key::E, 20, 10);
  for (int i = 0; i < 2; ++i)
    next("ContinuarVendedorEng");
  ASSERT_TRUE(until([&] { return shown("MenuVendedor"); }, 120));
  frames(30);
  press("Agregar1Corazon");
  frames(60);
  press("CerrarTienda");
  frames(20);
  // The danger sign.
  walk_to(19.7f);
  hold(Key::E, 20, 10);
  ASSERT_TRUE(until([&] { return shown("LetreroUI"); }, 120));
  frames(90);
  press("CerrarLetrero");
  frames(20);
  // Over the acid trough, past the lighthouse and down the well.
  leap(20.2f);
  walk_to(33.f);
  // The dungeon's pools and the acid lake's stepping stones.
  leap(41.2f);
  leap(49.2f);
  leap(53.2f);
  leap(59.2f);
  leap(63.2f);
  leap(67.2f);
  // The second lighthouse, the planks over the moat, the pit, the gem.
  leap(85.4f);
  leap(88.4f);
  leap(92.4f);
  leap(96.4f);
  leap(103.2f);
  walk_to(118.f);
  finish();
  save(
      "level5",
      {"Level 5, the dark dungeon, from program start on a save of 4 finished levels and no coins:",
       "the prisoner's story, the vendor it unlocks (its shop refuses: too few coins), the danger",
       "sign, the acid trough, the first lighthouse, the fall down the well into the dark, the",
       "pools and the acid lake, the second lighthouse, the planks over the moat, the pit, the gem",
       "(no interstitial ready), the continue button and the menu; 18 of the 21 coins taken.",
       "Run: gemfall run --headless --replay data/replays/level5.replay --save-dir DIR",
       "Ends with DIR/datos.dat holding 5 finished levels and 18 coins.",
       "Written by the pilot Level5Writer of tests/playthrough/levels/level_5_test.cpp."});
}

}  // namespace
}  // namespace gf::game::test
