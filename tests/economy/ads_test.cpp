// The rewarded video and the interstitial through an inline menu and the scripted advertising
// provider: captions in each language, finished, skipped, failed and unready videos, the reward
// panel, the sixth reward, the loading screen's timer and the coin sounds.
#include "support/scene_fixture.hpp"

#include "economy/AdsManager.hpp"
#include "economy/RecompensaCanvasSwitchScript.hpp"
#include "economy/TiempoParaPantallaCargandoAnuncio.hpp"
#include "flow/GameManager.hpp"

namespace gf::game::test {
namespace {

using gf::test::SceneFixture;

// Fixture for the rewarded video. The scene is wired by id, so a changed id must also change in
// each field that refers to it. Tests act through messages, presses and elapsed time, then read
// the button, the panels, the log and the scripted provider.
class Ads : public SceneFixture {
 public:
  Ads() : SceneFixture({.scene_name = "Menu"}) {}
  void SetUp() override {
    // Object 5 carries both the points label and the reward script, so "Puntos" is the name used
    // to reach either one. The loading, error, reward and unavailable objects start inactive and
    // the selector starts active, so a later check shows that the code under test switched them.
    load(R"({"id": 1, "name": "GameManager", "components": [{"type": "GameManager"}]},
      {"id": 2, "name": "AdsManager", "components": [{"type": "AdsManager", "BotonRecompensa": 3,
         "TxtPoint": 5, "PantallaCarganoAnuncio": 6, "PantallaErrorAnuncio": 7}]},
      {"id": 3, "name": "BotonVideo", "components": [{"type": "UiButton", "target": 2,
         "component": "AdsManager", "operation": "ClickParaMostarAnuncio"}]},
      {"id": 4, "name": "Titulo", "parent": 3, "components": [{"type": "UiText", "text": "Video"}]},
      {"id": 5, "name": "Puntos", "components": [{"type": "UiText", "text": "0"},
         {"type": "RecompensaCanvasSwitchScript", "CanvasRecompesa": 8, "Monedas": "Monedas",
          "CnvasSelectorDeNiveles": 10, "BotonVideoRecompensa": 3,
          "BotonRecompensaNoDisponible": 11}]},
      {"id": 6, "name": "Cargando", "active": false, "components": [
         {"type": "TiempoParaPantallaCargandoAnuncio", "TiempoDeVida": 13, "SoloDesactivar": true}]},
      {"id": 7, "name": "Error", "active": false},
      {"id": 8, "name": "Recompensa", "active": false},
      {"id": 10, "name": "Selector"},
      {"id": 11, "name": "NoDisponible", "active": false})");
    // One frame passes before the test body, so whatever the components do in their first frame is
    // done before a message or press arrives.
    frames(1);
  }
  AdsManager& ads() { return get<AdsManager>("AdsManager"); }
  std::string caption() { return get<UiText>("Titulo").text(); }
  bool can_press() { return get<UiButton>("BotonVideo").interactable; }
  // Two messages in a fixed order: the first hands over the language, the second redraws the
  // caption from it. The second alone leaves the caption as built, as the first test checks.
  void language(const char* code) {
    gf::send(obj("AdsManager"), Name("IdiomaElegidoRecibidorAdReward"), code);
    gf::send(obj("AdsManager"), Name("TextoDelBotonVideoRewar"));
  }
  // A press, then the 0.1 s before the show and a frame for the reports.
  void watch(AdResult outcome) {
    // Readiness is set before the press. Without it the provider shows nothing and the button
    // stays in its loading state.
    rt().ads().set_ready("Rewarded_Android", true);
    rt().ads().set_outcome(outcome);
    press("BotonVideo");
    seconds(0.15);
  }
};

TEST_F(Ads, CaptionsFollowTheLanguageAndStayAsBuiltWithoutOne) {
  gf::send(obj("AdsManager"), Name("TextoDelBotonVideoRewar"));
  EXPECT_EQ(caption(), "Video") << "no language yet";
  language("Ingles");
  EXPECT_EQ(caption(), "Watch This Video to Earn 50 Coins");
  language("Espanol");
  EXPECT_EQ(caption(), "Ver video para ganar 50 monedas");
  EXPECT_TRUE(rt().ads().initialised());
  // Compared with the runtime's own settings and not with a literal, so a changed game id does not
  // break the test.
  EXPECT_EQ(rt().ads().game_id(), rt().settings().ads.game_id);
}

// Spells out the steps of watch() so that the state between the press and the show can be checked
// as well.
TEST_F(Ads, AFinishedVideoOpensTheRewardPanelOnceThenTheLoadingCaptionGoes) {
  language("Ingles");
  // No outcome is scripted here, so the reward checks below rest on the provider's default outcome
  // being a finished video.
  rt().ads().set_ready("Rewarded_Android", true);
  press("BotonVideo");
  EXPECT_FALSE(can_press());
  EXPECT_EQ(caption(), "Loading Video Ad");
  EXPECT_TRUE(active("Cargando"));
  seconds(0.15);
  EXPECT_TRUE(logged("El usuario termino de ver el anuncio y recibio la recompensa"));
  EXPECT_TRUE(can_press());
  // The caption after a finished video is worded differently from the one the language message
  // sets, "Watch This Video to Earn 50 Coins". The two strings are not interchangeable.
  EXPECT_EQ(caption(), "Watch video to win 50 coins");
  EXPECT_FALSE(active("Cargando"));
  // The end of the video closed the loading screen long before its own 13 seconds ran out, and the
  // configured time is still intact.
  EXPECT_FLOAT_EQ(get<TiempoParaPantallaCargandoAnuncio>("Cargando").TiempoDeVida, 13.f);
  EXPECT_TRUE(active("Recompensa"));
  EXPECT_FALSE(active("Selector"));
  // Opening the panel does not touch the points label. The coins are credited by a separate call,
  // which the sixth-reward test makes itself.
  EXPECT_EQ(get<UiText>("Puntos").text(), "0");
  EXPECT_EQ(clones("Monedas"), 1);
  EXPECT_EQ(get<RecompensaCanvasSwitchScript>("Puntos").AnunRepe, 1);
  // Ten more frames would expose a panel that opens again on each frame after the report.
  frames(10);
  EXPECT_EQ(clones("Monedas"), 1) << "one video, one panel";
  // The clone is counted after one more frame, which leaves room for a removal that takes effect
  // at the end of a frame.
  get<RecompensaCanvasSwitchScript>("Puntos").EliminarMonedas();
  frames(1);
  EXPECT_EQ(clones("Monedas"), 0);
}

TEST_F(Ads, ASkippedVideoComesBackWithoutAReward) {
  language("Espanol");
  watch(AdResult::Skipped);
  EXPECT_TRUE(logged("El usuario cerro el video"));
  EXPECT_TRUE(can_press());
  EXPECT_EQ(caption(), "Ver video para ganar 50 monedas");
  EXPECT_FALSE(active("Recompensa"));
  EXPECT_EQ(clones("Monedas"), 0);
}

TEST_F(Ads, AFailedVideoKeepsTheButtonLoadingAndShowsTheErrorOnce) {
  language("Ingles");
  watch(AdResult::Failed);
  EXPECT_TRUE(logged("Error al cargar el anuncio"));
  EXPECT_FALSE(can_press());
  EXPECT_EQ(caption(), "Loading Video Ad");
  EXPECT_TRUE(active("Error"));
  // Hidden by hand, so that a second failure that showed it again would be noticed.
  obj("Error").set_active(false);
  // The button is still not interactable after the failure, so the operation is called on the
  // component directly. The readiness and the Failed outcome set by watch() still hold for this
  // second try.
  gf::call(ads(), Name("ClickParaMostarAnuncio"));
  seconds(0.15);
  EXPECT_EQ(log_count("Error al cargar el anuncio"), 2);
  EXPECT_FALSE(active("Error")) << "the error screen shows on the first failure only";
  // Still 1 after two failures: the value marks that the error screen was shown and does not count
  // the failures.
  EXPECT_EQ(ads().ContadorParaError, 1);
}

TEST_F(Ads, AVideoThatIsNotReadyIsLoggedAndTheButtonWaits) {
  language("Ingles");
  press("BotonVideo");
  seconds(0.15);
  EXPECT_TRUE(logged("Rewarded video is not ready at the moment! Please try again later!"));
  EXPECT_FALSE(can_press());
  EXPECT_EQ(caption(), "Loading Video Ad");
  // The provider was not asked to show anything; the refusal comes before the show.
  EXPECT_EQ(rt().ads().shows(), 0);
}

TEST_F(Ads, TheSixthRewardRetiresTheVideoButton) {
  for (int n = 1; n <= 6; ++n) {
    watch(AdResult::Finished);
    // An ASSERT, because the checks below compare against n and mean nothing once the reward count
    // has drifted from it.
    ASSERT_EQ(get<RecompensaCanvasSwitchScript>("Puntos").AnunRepe, n);
    // The test makes these two calls itself, first the payment and then the check that may retire
    // the button. After round 5 the video button is still there for the next press; after round 6
    // the unavailable one replaces it.
    get<GameManager>("GameManager").Agregar50MonedasRewarVideo();
    get<RecompensaCanvasSwitchScript>("Puntos").DesabilitarBotonRecompensa();
    EXPECT_EQ(active("BotonVideo"), n < 6) << n;
    EXPECT_EQ(active("NoDisponible"), n == 6) << n;
  }
  // Six rewards of 50 coins. The count is static and adds up over the rounds.
  EXPECT_EQ(GameManager::Coins, 300);
}

TEST_F(Ads, TheLoadingScreenHidesItselfAfterItsTime) {
  obj("Cargando").set_active(true);
  // Stops 0.1 s short of the 13 s lifetime; the 0.2 s that follow bring the total to 13.1 s.
  seconds(12.9);
  EXPECT_TRUE(active("Cargando"));
  seconds(0.2);
  EXPECT_FALSE(active("Cargando"));
  obj("Cargando").set_active(true);
  seconds(20);
  EXPECT_TRUE(active("Cargando")) << "a later showing starts no new timer";
  // The timer can still be started by hand on a later showing, and it then runs its full 13
  // seconds.
  gf::call(get<TiempoParaPantallaCargandoAnuncio>("Cargando"), Name("DesactivarTiempo"));
  seconds(13.1);
  EXPECT_FALSE(active("Cargando"));
}

class Interstitial : public SceneFixture {};

TEST_F(Interstitial, ShownWhenReadyElseLogged) {
  load(R"({"id": 1, "name": "AdManagerNiveles", "components": [{"type": "AdManagerNiveles"}]})");
  frames(1);
  // No placement has been made ready yet, so this request ends in the log. It also adds nothing to
  // the show count, which is 1 after the second request.
  gf::send(obj("AdManagerNiveles"), Name("ShowInterstitial"));
  EXPECT_TRUE(logged("Interstitial ad not ready at the moment! Please try again later!"));
  rt().ads().set_ready(gf::Ads::kDefaultPlacement, true);
  gf::send(obj("AdManagerNiveles"), Name("ShowInterstitial"));
  EXPECT_EQ(rt().ads().shows(), 1);
}

class CoinSounds : public SceneFixture {};

TEST_F(CoinSounds, ThreeCoinsPointFourSecondsApart) {
  load(R"({"id": 1, "name": "Lluvia", "components": [{"type": "SonidoMonedasDeRecompensa",
            "SonidoMoneda": "CoinSound"}]})");
  frames(1);
  EXPECT_EQ(clones("SonidoMoneda"), 1);
  // The first coin sounds at the start and the others at 0.4 s and 0.8 s. Each wait of 0.41 s
  // passes the next one by a small margin, 0.82 s in total after both.
  seconds(0.41);
  EXPECT_EQ(rt().audio().count_played("coin"), 2u);
  seconds(0.41);
  EXPECT_EQ(rt().audio().count_played("coin"), 3u);
  // Two seconds would hold five more intervals, so a routine that did not stop at three coins
  // would be heard.
  seconds(2);
  EXPECT_EQ(rt().audio().count_played("coin"), 3u);
}

}  // namespace
}  // namespace gf::game::test
