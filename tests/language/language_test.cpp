// The language selector and the answer family through inline scenes: the English default, the
// buttons, the exchange with the game manager, the pairs every member switches and the coin
// message only the level members send.
#include <string>
#include <vector>

#include "engine/core/registry.hpp"
#include "flow/BotonSilenciarJuegoScript.hpp"
#include "flow/GameManager.hpp"
#include "language/RespuestaDelSelector.hpp"
#include "language/SelectorDeIdioma.hpp"
#include "support/scene_fixture.hpp"

namespace gf::game::test {
namespace {

using gf::test::SceneFixture;

// Adds nothing to SceneFixture; it gives the scene tests below their suite name. The last test in
// this file needs no scene and uses a plain TEST.
class Language : public SceneFixture {};

// The selector with the mute button on the music object and the video button.
constexpr const char* kSelector = R"(
  {"id": 1, "name": "GameManager", "components": [{"type": "GameManager", "SelectorDeIdioma": 2}]},
  {"id": 2, "name": "SelectorDeIdioma", "components": [{"type": "SelectorDeIdioma",
     "MainCameraSound": 3, "TieneUnVideoAd": true, "AdmanagerParaElVideoReward": 4}]},
  {"id": 3, "name": "Musica", "components": [{"type": "BotonSilenciarJuegoScript",
     "SelectorDeIdioma": 2, "ImegenMusic": 5, "ImegenMute": 6}]},
  {"id": 5, "name": "IconoMusica"}, {"id": 6, "name": "IconoMute", "active": false},
  {"id": 4, "name": "AdsManager", "components": [{"type": "AdsManager"}]})";

// The counts are taken after one frame and again after a second one, which separates what the
// selector does at once from what reaches the game manager a frame later.
TEST_F(Language, WithoutACodeTheSelectorAppliesEnglishAndTellsTheVideoButtonAtOnce) {
  load(kSelector);
  frames(1);
  EXPECT_EQ(SelectorDeIdioma::IdiomaSeleccionado, "Ingles");
  ASSERT_EQ(count("TextoDelBotonVideoRewar"), 1);
  const auto codes = heard("IdiomaElegidoRecibidorAdReward");
  // An assertion that stops the test, because the next check reads codes[0] and an empty list has
  // no such element.
  ASSERT_EQ(codes.size(), 1u) << "step 4 sent nothing: no code yet";
  EXPECT_EQ(codes[0].text, "Ingles");
  EXPECT_EQ(GameManager::IdiomaSeleccionadoGM, std::nullopt) << "the game manager hears it next";
  frames(1);
  EXPECT_EQ(GameManager::IdiomaSeleccionadoGM, "Ingles");
  EXPECT_EQ(count("TextoDelBotonVideoRewar"), 1) << "the default is applied once";
  EXPECT_TRUE(logged("Recibio el selector el idiomaIngles"));
}

TEST_F(Language, ASavedCodeWinsOverTheDefaultAndTheMuteStateGoesToTheMusic) {
  // Both statics are set before the load: they outlive a scene and the selector looks at them on
  // its first frame, so this stands in for what an earlier scene left behind.
  GameManager::IdiomaSeleccionadoGM = "Espanol";
  SelectorDeIdioma::ElJuegoEstaMuteado = true;
  load(kSelector);
  frames(2);
  EXPECT_EQ(SelectorDeIdioma::IdiomaSeleccionado, "Espanol");
  EXPECT_EQ(GameManager::IdiomaSeleccionadoGM, "Espanol");
  // The previous scene's mute state reached this scene's button on the selector's first frame,
  // and the button hands it back every frame.
  ASSERT_EQ(count("RecibidorDeMute"), 1);
  EXPECT_TRUE(heard("RecibidorDeMute")[0].flag);
  EXPECT_TRUE(get<BotonSilenciarJuegoScript>("Musica").ElJuegoEstaMuteado);
  EXPECT_TRUE(active("IconoMute"));
  EXPECT_FALSE(active("IconoMusica"));
  EXPECT_TRUE(rt().audio().paused());
  EXPECT_TRUE(SelectorDeIdioma::ElJuegoEstaMuteado);
  // Twice pressed: the sound is back with the music icon.
  get<BotonSilenciarJuegoScript>("Musica").SilenciarJuego();
  get<BotonSilenciarJuegoScript>("Musica").SilenciarJuego();
  frames(1);
  // The scene began muted, so two presses with no frame between them end where they started, with
  // the audio paused. The third press is the one that brings the sound back.
  EXPECT_TRUE(rt().audio().paused());
  get<BotonSilenciarJuegoScript>("Musica").SilenciarJuego();
  frames(1);
  EXPECT_FALSE(rt().audio().paused());
  EXPECT_TRUE(active("IconoMusica"));
  EXPECT_FALSE(SelectorDeIdioma::ElJuegoEstaMuteado);
}

TEST_F(Language, AButtonStoresTheCodeFirstAndRewritesTheVideoCaption) {
  load(kSelector);
  // Two frames let the English default travel all the way to the game manager, so the press has an
  // old code to overcome. Clearing the heard messages then makes the counts of 1 below belong to
  // the press alone.
  frames(2);
  clear_heard();
  get<SelectorDeIdioma>("SelectorDeIdioma").IdiomaEspanol();
  // Checked with no frame in between: the call itself stores the code and sends both video
  // messages, without waiting for an update.
  EXPECT_EQ(SelectorDeIdioma::IdiomaSeleccionado, "Espanol");
  ASSERT_EQ(count("IdiomaElegidoRecibidorAdReward"), 1);
  EXPECT_EQ(heard("IdiomaElegidoRecibidorAdReward")[0].text, "Espanol");
  EXPECT_EQ(count("TextoDelBotonVideoRewar"), 1);
  frames(1);
  EXPECT_EQ(GameManager::IdiomaSeleccionadoGM, "Espanol") << "not pushed back to English";
  // One more frame, because a stale code handed back by the game manager would only show in the
  // selector after the exchange has run again.
  frames(1);
  EXPECT_EQ(SelectorDeIdioma::IdiomaSeleccionado, "Espanol");
}

TEST_F(Language, TheSelectorRunsBeforeTheGameManagerWhateverTheSceneOrder) {
  // The game manager comes first in the file; the type's order still puts the selector first.
  load(kSelector);
  frames(2);
  // Written straight into the static, past the buttons, so only the exchange within the frame can
  // carry it. Both sides held "Ingles" before; if the game manager ran first, its old code could
  // overwrite the new one.
  SelectorDeIdioma::IdiomaSeleccionado = "Espanol";
  frames(1);
  EXPECT_EQ(GameManager::IdiomaSeleccionadoGM, "Espanol");
  EXPECT_EQ(SelectorDeIdioma::IdiomaSeleccionado, "Espanol");
  EXPECT_LT(registry().find("SelectorDeIdioma")->update_order,
            registry().find("GameManager")->update_order);
}

// One member of the family on the answer object, with two pairs and a game-manager stand-in.
std::string member_scene(const std::string& type, const std::string& es1, const std::string& en1,
                         bool coin_field) {
  // The scene starts in its English look, ES hidden and EN shown, so a switch to Spanish changes
  // both. With "DialogmanagerEsp", "DialogmanagerEng" and coin_field true, the component gets
  // these two names as references to 11 and 12, and "GameManager" as a reference to 10.
  return R"({"id": 10, "name": "Recibidor"},
    {"id": 11, "name": "ES", "active": false}, {"id": 12, "name": "EN"},
    {"id": 20, "name": "RespuestaDelSelectorActivador", "components": [{"type": ")" +
         type + R"(", ")" + es1 + R"(": 11, ")" + en1 + R"(": 12)" +
         (coin_field ? R"(, "GameManager": 10)" : "") + "}]}";
}

TEST_F(Language, EveryMemberSwitchesItsPairsAndOnlyLevelMembersSendTheCoinMessage) {
  const struct {
    const char* type;
    const char* es;
    const char* en;
    bool coins;
  } members[] = {
      {"ActivadorDeDialogos", "Jugar", "Play", false},
      {"RespuestaParaOpciones", "TextoErrorEsp", "TextoErrorEng", false},
      {"ActivadorDeDialosM1N1", "TextoCargando", "TextLoading", true},
      {"RespuestaParaElNivelM1N5", "DialogmanagerEsp", "DialogmanagerEng", true},
      {"RespuestaParaElNivelM2N8", "TextoSoltarObjeto", "TextDropObject", true},
      {"RespuestaParaElNivelM2N14", "TextoSoltarObjeto", "TextDropObject", true},
  };
  for (const auto& m : members) {
    SCOPED_TRACE(m.type);
    // Every row loads the same ids and names, so the scene of the row before has to go first.
    restart();
    load(member_scene(m.type, m.es, m.en, m.coins));
    frames(2);
    EXPECT_FALSE(active("ES")) << "no code: as the scene built it";
    EXPECT_TRUE(active("EN"));
    gf::send(obj("RespuestaDelSelectorActivador"), Name("IdiomaElegidoRecibidor"), "Espanol");
    frames(1);
    EXPECT_TRUE(active("ES"));
    EXPECT_FALSE(active("EN"));
    // Object 10 has no components, so this count is 0 for members with the "GameManager" field as
    // well. The effect on a real game manager is checked in the next test.
    EXPECT_EQ(count("CambioDeIdiomaCoinsEspanol"), 0) << "the stand-in answers nothing";
    // Switched off by other code, a paired label shows again on the next frame.
    obj("ES").set_active(false);
    // The pair is applied on every frame and not just when the code changes, so hiding a paired
    // label from elsewhere lasts no longer than one frame.
    frames(1);
    EXPECT_TRUE(active("ES"));
    gf::send(obj("RespuestaDelSelectorActivador"), Name("IdiomaElegidoRecibidor"), "Frances");
    frames(1);
    EXPECT_TRUE(active("ES")) << "an unknown code switches nothing";
    gf::send(obj("RespuestaDelSelectorActivador"), Name("IdiomaElegidoRecibidor"),
             Arg::absent_string());
    // The field holds "Frances" although that code switched nothing: an unknown code is still
    // stored, while an absent string leaves the stored one alone.
    EXPECT_EQ(get<RespuestaDelSelector>("RespuestaDelSelectorActivador").idiomaQueSeVaAMostar,
              "Frances")
        << "a message without a code keeps the last one";
  }
}

TEST_F(Language, TheLevelMembersSetTheCounterPrefixesOfTheGameManager) {
  // The code is set in the scene itself, so the Spanish prefixes are due after the first frame
  // without any message.
  load(R"({"id": 1, "name": "GameManager", "components": [{"type": "GameManager"}]},
    {"id": 2, "name": "RespuestaDelSelectorActivador", "components": [
      {"type": "RespuestaParaElNivelM1N2", "GameManager": 1, "idiomaQueSeVaAMostar": "Espanol"}]})");
  frames(1);
  // A reference, not a copy: the checks after the second frame must see the strings as the message
  // changed them.
  const GameManager& gm = get<GameManager>("GameManager");
  EXPECT_EQ(gm.CoinsString, "Monedas: ");
  EXPECT_EQ(gm.HeartsStringActualesVendedor, "Corazones Actuales: ");
  gf::send(obj("RespuestaDelSelectorActivador"), Name("IdiomaElegidoRecibidor"), "Ingles");
  frames(1);
  EXPECT_EQ(gm.CoinsString, "Coins: ");
  EXPECT_EQ(gm.CoinsStringActuales, "Total Coins: ");
}

// Reads only the registry, which main fills before the tests run. Adding or removing a pair in a
// member means changing its number in this table.
TEST(LanguageFamily, EachMemberIsRegisteredWithItsOwnPairFields) {
  const struct {
    const char* type;
    std::size_t pairs;
    bool coins;
  } members[] = {{"ActivadorDeDialogos", 20, false},     {"ActivadorDeDialosM1N1", 27, true},
                 {"RespuestaParaOpciones", 18, false},   {"RespuestaParaElNivelM1N1", 4, true},
                 {"RespuestaParaElNivelM1N2", 1, true},  {"RespuestaParaElNivelM1N5", 2, true},
                 {"RespuestaParaElNivelM1N7", 1, true},  {"RespuestaParaElNivelM2N8", 4, true},
                 {"RespuestaParaElNivelM2N9", 1, true},  {"RespuestaParaElNivelM2N10", 1, true},
                 {"RespuestaParaElNivelM2N11", 1, true}, {"RespuestaParaElNivelM2N12", 1, true},
                 {"RespuestaParaElNivelM2N13", 1, true}, {"RespuestaParaElNivelM2N14", 1, true}};
  for (const auto& m : members) {
    const TypeInfo* t = registry().find(m.type);
    ASSERT_NE(t, nullptr) << m.type;
    // Each pair takes two fields, the language code one, and the game manager reference one more
    // where there is one. ActivadorDeDialosM1N1 has 2 * 27 + 1 + 1 = 56 fields,
    // ActivadorDeDialogos 2 * 20 + 1 = 41.
    EXPECT_EQ(t->fields.size(), 2 * m.pairs + 1 + (m.coins ? 1 : 0)) << m.type;
    EXPECT_EQ(t->field("GameManager") != nullptr, m.coins) << m.type;
    // The tests above reach a member by sending this name, so each type has to register it as an
    // operation.
    EXPECT_NE(t->operation(Name("IdiomaElegidoRecibidor")), nullptr) << m.type;
  }
}

}  // namespace
}  // namespace gf::game::test
