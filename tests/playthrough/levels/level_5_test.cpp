// Level 5, the dark dungeon, from its recorded run: the prisoner's story unlocks the vendor, the
// sign warns of the acid, the well drops the hero into the dark, and the four light zones hand
// the dungeon's lights on part by part to the gem. The pilot at the end writes the replay.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/light.hpp"
#include "flow/GameManager.hpp"
#include "playthrough/level_replay.hpp"
#include "playthrough/pilot.hpp"

namespace gf::game::test {
namespace {

constexpr int kLevel = 5;
constexpr int kCoins = 18;  // all but three of the coins over the jumps

TEST(Level5, TheRecordedRunTellsTheStoryGoesDarkAndFinishesTheLevel) {
  SaveFolder save;
  const LevelRun run = run_level_replay(save, kLevel);
  ASSERT_EQ(run.outcome.status, 0) << run.outcome.out;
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
  for (const std::string& line : run.story)
    EXPECT_NE(line, "murio el playa") << run.outcome.out;
  ASSERT_TRUE(run.saved);
  EXPECT_EQ(run.saved->nivelesDesbloqueados, kLevel);
  EXPECT_EQ(run.saved->Coins, kCoins);
}

// The same run in-process, watched frame by frame: the lights of each part of the dungeon.
class Level5Run : public PlaythroughTest {
 protected:
  void play_to_the_end(const std::function<void()>& each_frame) {
    save_.write(kLevel - 1, 0);
    start("Menu");
    std::string error;
    ASSERT_TRUE(rt().start_replay(replay_path("level5"), &error)) << error;
    while (!rt().replay_finished() && scene() != "Nivel5")
      frames(1);
    while (!rt().replay_finished() && scene() == "Nivel5") {
      each_frame();
      frames(1);
    }
    ASSERT_TRUE(rt().replay_fault().empty()) << rt().replay_fault();
  }
};

TEST_F(Level5Run, TheDungeonsLightsFollowTheHeroPartByPart) {
  bool vendor_before_story = false, dark_with_hero_light = false, frozen_dim = false;
  bool first_part_lit = false, last_part_with_shared = false, shared_out_at_the_gem = false;
  float darkest = 1.f;
  play_to_the_end([&] {
    if (exists("Prisionero") && active("CanvasDialogosVendedor")) vendor_before_story = true;
    if (exists("AcidoParte1") && active("SimplesCandlesParte1")) first_part_lit = true;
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
  EXPECT_TRUE(dark_with_hero_light);
  EXPECT_TRUE(last_part_with_shared);
  EXPECT_TRUE(shared_out_at_the_gem);
  EXPECT_TRUE(frozen_dim) << darkest;
}

TEST_F(Level5Run, TheLevelsOwnTextsFollowTheLanguage) {
  const char* const pairs[][2] = {{"DialogmanagerEsp", "DialogmanagerEng"},
                                  {"DialogoVendedorEsp", "DialogoVendedorEng"},
                                  {"TextoPeligro", "TextDanger"},
                                  {"TextoTienda", "TextShop"},
                                  {"TextoVidaLlena", "TextFullLife"}};
  for (const char* code : {"Espanol", "Ingles"}) {
    SCOPED_TRACE(code);
    const bool spanish = std::string(code) == "Espanol";
    start("Nivel5");
    statics.IdiomaSeleccionado = code;
    statics.IdiomaSeleccionadoGM = code;
    frames(3);
    for (const auto& pair : pairs) {
      EXPECT_EQ(obj(pair[0]).active_self(), spanish) << pair[0];
      EXPECT_EQ(obj(pair[1]).active_self(), !spanish) << pair[1];
    }
  }
}

// Writes data/replays/level5.replay (run by hand, see the level conventions of the README).
class Level5Writer : public Pilot {
 protected:
  // Holds the interact key long enough for the pose to reach what stands in front.
  void interact() {
    key(Key::E, true);
    frames(20);
    key(Key::E, false);
    frames(10);
  }
  void next(const std::string& button) {
    ASSERT_TRUE(until([&] { return shown(button); }, 900)) << button;
    frames(20);
    press(button);
    frames(5);
  }
  // Puts `lines` as comments under the first line of the written replay.
  static void add_header(const std::string& name, const std::vector<std::string>& lines) {
    const char* dir = std::getenv("GEMFALL_REPLAY_OUT");
    const std::string path =
        (dir ? std::string(dir) : fs::temp_directory_path().string()) + "/" + name + ".replay";
    std::ifstream in(path);
    std::string first;
    std::getline(in, first);
    std::stringstream rest;
    rest << in.rdbuf();
    in.close();
    std::ofstream out(path, std::ios::trunc);
    out << first << "\n";
    for (const std::string& l : lines)
      out << "# " << l << "\n";
    out << rest.str();
  }
  // A jump over a gap from `at`, still walking right.
  void leap(float at) {
    key(Key::Right, true);
    jump_at(at);
  }
};

TEST_F(Level5Writer, DISABLED_Level5) {
  save_.write(kLevel - 1, 0);
  from_the_menu(kLevel);
  // The prisoner's story (three sentences).
  walk_to(7.7f);
  interact();
  for (int i = 0; i < 3; ++i)
    next("ContinuarHistoriaEng");
  // The vendor, unlocked by the story: its talk, then its shop (a full-life hero buys nothing).
  walk_to(12.7f);
  interact();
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
  interact();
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
  save("level5");
  add_header(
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
