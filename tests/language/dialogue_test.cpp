// Dialogue boxes: the activator opens the box and freezes the player, sentences type letter by
// letter (whole letters, accents included), the continue button waits for the whole sentence,
// and the end of a story or of the vendor's dialogue leaves the world as it should.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/utf8.hpp"
#include "engine/ui/ui_text.hpp"
#include "flow/Messages.hpp"
#include "flow/Statics.hpp"
#include "language/Dialogos.hpp"
#include "support/message_stub.hpp"
#include "support/scene_fixture.hpp"

namespace gf::game::test {
namespace {

// One physics step per frame, so that timings count in 0.02 s.
class DialogueTest : public gf::test::SceneFixture {
 public:
  DialogueTest() : SceneFixture({.frame_seconds = World::kFixedStep}) {}
  void SetUp() override {
    restart();
    reset_statics();
    log().clear();
    gf::test::MessageStub::answer({msg::PlayerFreezeGeneral, msg::PlayerFreezeGeneralReanudar,
                                   msg::FinalizaDialogoPlayer, msg::ActivaElBoxVendedor});
  }
  const std::string& label() { return get<UiText>("Texto").text(); }
};

std::string sentences_json(const std::vector<std::string>& sentences) {
  std::string out = "[";
  for (std::size_t i = 0; i < sentences.size(); ++i)
    out += (i ? ", \"" : "\"") + sentences[i] + "\"";
  return out + "]";
}

// The player (its interaction area left of the speaker), the activator at the origin, the box
// with its label, continue button and a story dialogue, and the vendor's two areas.
std::string story_scene(const std::vector<std::string>& sentences, double speed) {
  return R"({"id": 5, "name": "Jugador", "position": [-6, 0], "components": [
      {"type": "MessageStub"}]},
    {"id": 6, "name": "AreaInteractuar", "tag": "Interactuar", "parent": 5, "components": [
      {"type": "Body", "body_type": "kinematic"}, {"type": "BoxShape", "size": [0.4, 0.4]}]},
    {"id": 10, "name": "Activador", "components": [
      {"type": "BoxShape", "size": [1, 2], "is_trigger": true},
      {"type": "ActivadorDialogo", "Dialogo": 20, "player": 5}]},
    {"id": 20, "name": "CajaDialogo", "active": false, "components": [
      {"type": "UiRect"}, {"type": "UiPanel"}]},
    {"id": 21, "name": "Texto", "parent": 20, "components": [
      {"type": "UiRect"}, {"type": "UiText", "rich": true}]},
    {"id": 22, "name": "Continuar", "parent": 20, "active": false, "components": [
      {"type": "UiRect"}, {"type": "UiButton", "target": 23, "component": "Dialogos",
       "operation": "NextSentence"}]},
    {"id": 23, "name": "DialogoEsp", "parent": 20, "components": [
      {"type": "Dialogos", "textDisplay": 21, "sentences": )" +
         sentences_json(sentences) + R"(, "typingSpeed": )" + std::to_string(speed) + R"(,
       "continueButton": 22, "Player": 5, "EsteDialogo": 20, "BoxActivador": 10,
       "Vendedor": 30, "VendedorBoxHijo": 31}]},
    {"id": 30, "name": "Vendedor", "position": [8, 0], "components": [{"type": "MessageStub"}]},
    {"id": 31, "name": "VendedorHijo", "parent": 30, "components": [{"type": "MessageStub"}]})";
}

TEST_F(DialogueTest, AOneSentenceStoryEndsOnTheFirstPressAndLeavesNothingToOpen) {
  load(story_scene({"Hola"}, 0.1));
  frames(2);
  EXPECT_FALSE(active("CajaDialogo"));
  obj("Jugador").set_position({0, 0});
  frames(1);
  EXPECT_TRUE(active("CajaDialogo"));
  EXPECT_EQ(heard("PlayerFreezeGeneral", "Jugador").size(), 1u);
  // Four letters, 0.1 s apart: whole after 0.3 s, and only then the button.
  EXPECT_TRUE(run_until([&] { return label() == "Hola"; }, 1.0, "the sentence typed"));
  EXPECT_FALSE(active("Continuar"));  // the next frame's check shows it
  frames(1);
  EXPECT_TRUE(active("Continuar"));

  press("Continuar");  // its frame ends with the removals
  EXPECT_EQ(heard("PlayerFreezeGeneralReanudar", "Jugador").size(), 1u);
  const auto unlocks = heard("ActivaElBoxVendedor");
  ASSERT_EQ(unlocks.size(), 2u);
  EXPECT_EQ(unlocks[0].receiver, "Vendedor");
  EXPECT_EQ(unlocks[1].receiver, "VendedorHijo");
  EXPECT_FALSE(exists("CajaDialogo"));
  EXPECT_FALSE(exists("DialogoEsp"));
  EXPECT_FALSE(exists("Activador"));
  // Walking back to the speaker opens nothing.
  obj("Jugador").set_position({-6, 0});
  frames(2);
  obj("Jugador").set_position({0, 0});
  frames(2);
  EXPECT_EQ(count("PlayerFreezeGeneral"), 1);
}

TEST_F(DialogueTest, AccentedLettersTypeOneStepEachAndTheWholeLabelEqualsTheSentence) {
  const std::string sentence = "¡Ñandú, qué día! <b>sí</b>";
  load(story_scene({sentence, "Adiós"}, 0.1));
  obj("CajaDialogo").set_active(true);
  // The first letter at once, then one more every 0.1 s (five frames).
  std::vector<std::string> shown;
  const std::size_t letters = utf8_length(sentence);
  for (std::size_t i = 0; i < letters; ++i) {
    frames(i == 0 ? 1 : 5);
    shown.push_back(label());
    if (i + 1 < letters) {
      EXPECT_FALSE(active("Continuar")) << "at letter " << i;
    }
  }
  // Each step added one whole letter: the labels are the sentence cut at code-point edges.
  std::size_t at = 0;
  for (std::size_t i = 0; i < letters; ++i) {
    at = utf8_next(sentence, at);
    EXPECT_EQ(shown[i], sentence.substr(0, at)) << "step " << i;
  }
  EXPECT_EQ(label(), sentence);
  frames(1);
  EXPECT_TRUE(active("Continuar"));

  press("Continuar");
  EXPECT_FALSE(active("Continuar"));
  EXPECT_EQ(get<Dialogos>("DialogoEsp").sentence_index(), 1);
  EXPECT_EQ(label(), "A");  // cleared, and the next sentence's first letter at once
  EXPECT_TRUE(run_until([&] { return active("Continuar"); }, 1.0, "the second sentence"));
  EXPECT_EQ(label(), "Adiós");
  EXPECT_EQ(count("PlayerFreezeGeneralReanudar"), 0);
}

TEST_F(DialogueTest, AnEmptySentenceShowsTheButtonAtOnceAndNoSentencesIsRefused) {
  load(story_scene({""}, 0.1));
  obj("CajaDialogo").set_active(true);
  frames(1);
  EXPECT_TRUE(active("Continuar"));

  // A dialogue with no sentence at all never starts.
  std::string scene = story_scene({"x"}, 0.1);
  scene.replace(scene.find("[\"x\"]"), 5, "[]");
  EXPECT_FALSE(world().load_scene_text("{\"objects\": [" + scene + "]}", "test.json", "Nivel1"));
  EXPECT_NE(gf::test::last_log_line().find("at least one sentence"), std::string::npos)
      << gf::test::last_log_line();
}

TEST_F(DialogueTest, TheVendorsDialogueOpensTheShopAndIsOnlySwitchedOff) {
  load(R"({"id": 5, "name": "Jugador", "components": [{"type": "MessageStub"}]},
    {"id": 20, "name": "CanvasDialogos", "components": [{"type": "UiRect"}, {"type": "UiPanel"}]},
    {"id": 21, "name": "Texto", "parent": 20, "components": [{"type": "UiRect"}, {"type": "UiText"}]},
    {"id": 22, "name": "Continuar", "parent": 20, "active": false, "components": [
      {"type": "UiRect"}, {"type": "UiButton", "target": 23, "component": "DialogosM1N1",
       "operation": "NextSentence"}]},
    {"id": 23, "name": "DialogoVendedor", "parent": 20, "components": [
      {"type": "DialogosM1N1", "textDisplay": 21, "sentences": ["Hola", "Compra"],
       "typingSpeed": 0.02, "BotonContinuar": 22, "CanvasDialogos": 20, "Player": 5,
       "VendedorReal": 30, "EsteObjeto": 23, "CanvasMenuVendedro": 31, "GridMenuVendedro": 32,
       "Coins": 33, "Health": 34}]},
    {"id": 30, "name": "VendedorReal", "active": false},
    {"id": 31, "name": "MenuVendedor", "active": false},
    {"id": 32, "name": "GridVendedor", "active": false},
    {"id": 33, "name": "HUDMonedas"}, {"id": 34, "name": "HUDVida"})");
  for (int sentence = 0; sentence < 2; ++sentence) {
    EXPECT_TRUE(run_until([&] { return active("Continuar"); }, 1.0, "the sentence typed"));
    press("Continuar");
  }
  EXPECT_FALSE(active("CanvasDialogos"));
  EXPECT_FALSE(active("Continuar"));
  EXPECT_EQ(heard("FinalizaDialogoPlayer", "Jugador").size(), 1u);
  for (const char* shown : {"VendedorReal", "MenuVendedor", "GridVendedor"})
    EXPECT_TRUE(active(shown)) << shown;
  for (const char* hidden : {"HUDMonedas", "HUDVida", "DialogoVendedor"})
    EXPECT_FALSE(active(hidden)) << hidden;
  EXPECT_TRUE(exists("DialogoVendedor"));
  // Shown again it keeps its place and types nothing by itself.
  obj("CanvasDialogos").set_active(true);
  obj("DialogoVendedor").set_active(true);
  frames(10);
  EXPECT_EQ(get<DialogosM1N1>("DialogoVendedor").sentence_index(), 1);
  EXPECT_EQ(get<UiText>("Texto").text(), "");
}

}  // namespace
}  // namespace gf::game::test
