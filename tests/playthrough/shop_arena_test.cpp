// The shop arena played from its recorded run: a chest opened by its key pays for a heart, a
// story unlocks the talking vendor, whose shop sells the heart, the ruins merchant's dearer shop
// stops the game and refuses, and the red glow brings out the gem that ends the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/ui_text.hpp"
#include "flow/GameManager.hpp"
#include "flow/Statics.hpp"
#include "playthrough_fixture.hpp"
#include "support/run_binary.hpp"
#include "support/story.hpp"

namespace gf::game::test {
namespace {

constexpr const char* kArena = "ArenaTienda";

TEST(PlaythroughShopArena, TheRecordedRunBuysAHeartWithTheChestsCoins) {
  SaveFolder save;
  const gf::test::Outcome r =
      gf::test::run_gemfall(std::string("run --headless --scene ") + kArena + " --replay " +
                            replay_path("arena-tienda") + " --save-dir " + save.path());
  ASSERT_EQ(r.status, 0) << r.out;
  std::vector<std::string> lines = gf::test::story_of(r.out);
  // The hint writes its line at every report while it is touched; the sign stops the game, so
  // once.
  const auto hint = std::count(lines.begin(), lines.end(),
                               std::string("Aparece Texto de ayuda como usar el escudo"));
  const auto sign =
      std::count(lines.begin(), lines.end(), std::string("Se muestra el texto del letrero"));
  EXPECT_GT(hint, 1);
  EXPECT_EQ(sign, 1);
  std::erase(lines, "Aparece Texto de ayuda como usar el escudo");
  std::erase(lines, "Se muestra el texto del letrero");
  const std::vector<std::string> expected = {
      "Se Recogio1Monedas", "Se Recogio1Monedas", "Se Recogio1Monedas",
      "Se Recogio10Monedas",  // the chest's coins
      // Through the spikes.
      "Jugador herido. Su vida actual es:4", "Quitar vida",
      // The heart from the vendor's shop.
      "Jugador recibio vida. Su vida actual es:5",
      // The ruins merchant's dearer heart, with three coins left.
      "No Tienes Monedas Suficientes", "Inicar efecto rojo y aparicion del ruby"};
  EXPECT_EQ(lines, expected) << r.out;
}

class ShopArenaScene : public PlaythroughTest {};

TEST_F(ShopArenaScene, TheShopPanelShowsThePurchaseAndTheVendorWaitsForTheStory) {
  start(kArena);
  std::string error;
  ASSERT_TRUE(rt().start_replay(replay_path("arena-tienda"), &error)) << error;
  bool vendor_open_before_story = false, shop_seen = false, ruins_refused_while_stopped = false;
  std::string hearts_after_purchase;
  while (!rt().replay_finished()) {
    frames(1);
    // The vendor's talk never opens while the storyteller still stands.
    if (exists("ActivadorHistoria") && active("CanvasDialogosVendedor"))
      vendor_open_before_story = true;
    if (active("CorazonesComprado") && active("MenuVendedor")) {
      shop_seen = true;
      hearts_after_purchase = get<UiText>("CorazonesTienda").text();
    }
    if (active("MenuComprasRuinas") && active("NoQuedanMonedas") && world().time_scale() == 0)
      ruins_refused_while_stopped = true;
  }
  ASSERT_TRUE(rt().replay_fault().empty()) << rt().replay_fault();
  EXPECT_FALSE(vendor_open_before_story);
  EXPECT_TRUE(shop_seen);
  EXPECT_EQ(hearts_after_purchase, "Current Hearts: 5");
  EXPECT_TRUE(ruins_refused_while_stopped);
  EXPECT_EQ(world().time_scale(), 1.0);  // the ruins shop's close control resumed the game
  EXPECT_EQ(GameManager::Coins, 3);      // three loose coins and the chest's ten, less ten
  // The chest's key burst and the storyteller and its box are gone; the gem ended the run.
  EXPECT_FALSE(active("LlaveCofre"));
  EXPECT_FALSE(exists("CajaHistoria"));
  EXPECT_FALSE(exists("ActivadorHistoria"));
  EXPECT_TRUE(active("NivelCompleto"));
}

TEST_F(ShopArenaScene, EveryTextOfTheArenaFollowsTheLanguage) {
  struct Case {
    const char* code;
    bool spanish;
    const char* hearts;
  } cases[] = {{"Espanol", true, "Corazones Actuales: 6"}, {"Ingles", false, "Current Hearts: 6"}};
  // Spanish object, English object: hint, sign, both dialogues, the shop and the panels.
  const char* const pairs[][2] = {{"TextoDeAyudaEscudo", "TextHelpShield"},
                                  {"TextoPeligro", "TextDanger"},
                                  {"DialogmanagerEsp", "DialogmanagerEng"},
                                  {"DialogoVendedorEsp", "DialogoVendedorEng"},
                                  {"TextoTienda", "TextShop"},
                                  {"TextoGastaTusMonedas", "TextSpendYourCoins"},
                                  {"TextoNoQuedanMonedas", "TextYouHaveNoCoins"},
                                  {"TextoVidaLlena", "TextFullLife"},
                                  {"TextoCorazonesComprado", "TextHeartPurchased"},
                                  {"AlexEstaMuerta", "AlexIsDead"},
                                  {"TextoRevivirPor25", "TextRevivefor25"},
                                  {"TextoNivelCompleto", "TextLevelComplete"},
                                  {"TextoControles", "TextoControls"},
                                  {"TextoCargando", "TextLoading"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    start(kArena);
    statics.IdiomaSeleccionado = c.code;
    statics.IdiomaSeleccionadoGM = c.code;
    frames(3);
    for (const auto& pair : pairs) {
      EXPECT_EQ(obj(pair[0]).active_self(), c.spanish) << pair[0];
      EXPECT_EQ(obj(pair[1]).active_self(), !c.spanish) << pair[1];
    }
    EXPECT_EQ(get<UiText>("CorazonesTienda").text(), c.hearts);
  }
}

}  // namespace
}  // namespace gf::game::test
