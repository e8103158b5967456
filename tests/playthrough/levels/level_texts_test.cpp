// The castle levels' own texts, beyond the level prefab's: of each Spanish and English pair only
// the chosen language's shows, and the labels the game writes speak it too.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/ui_text.hpp"
#include "flow/Statics.hpp"
#include "playthrough/playthrough_fixture.hpp"

namespace gf::game::test {
namespace {

struct Label {
  const char* name;
  const char* spanish;
  const char* english;
};

struct LevelTexts {
  const char* scene;
  std::vector<std::pair<const char*, const char*>> pairs;  // Spanish object, English object
  std::vector<Label> labels;
};

const LevelTexts kLevels[] = {
    // The level prefab's panels and help line, the hints, the vendor's talk, the shop.
    {"Nivel1",
     {{"TituloGameOverEsp", "TituloGameOver"},
      {"TextoRevivir", "BotonRevivir/Texto"},
      {"TextoMenu", "BotonMenuGameOver/Texto"},
      {"TituloNivelCompletoEsp", "TituloNivelCompleto"},
      {"SubtituloNivelCompletoEsp", "SubtituloNivelCompleto"},
      {"TextoContinuarNivel", "BotonContinuar/Texto"},
      {"AyudaEsp", "Ayuda"},
      {"TextoCargandoEsp", "TextoCargando"},
      {"TextoDeAyudaEscudo", "TextHelpShield"},
      {"TextoDeAyudaDevolverBala", "TextHelpReturnBullet"},
      {"TextoUsarEspada", "TextUseSword"},
      {"TextoUsarFaro", "TextUseLantern"},
      {"DialogoVendedorEsp", "DialogoVendedorEng"},
      {"TextoTienda", "TextShop"},
      {"TextoCerrar", "TextClose"},
      {"TextoGastaTusMonedas", "TextSpendYourCoins"},
      {"TextoNoQuedanMonedas", "TextYouHaveNoCoins"},
      {"TextoVidaLlena", "TextFullLife"},
      {"TextoCorazonesComprado", "TextHeartPurchased"}},
     {{"CorazonesTienda", "Corazones Actuales: 6", "Current Hearts: 6"}}},
    // The platform hint, the sign and its close button.
    {"Nivel2",
     {{"TextoDeAyudaPlataforma", "TextHelpPlataform"},
      {"TextoLetreroEsp", "TextoLetreroEng"},
      {"TextoCerrar", "TextClose"}},
     {}},
    // The prisoner's story, the vendor, the danger sign, the shop.
    {"Nivel5",
     {{"DialogmanagerEsp", "DialogmanagerEng"},
      {"DialogoVendedorEsp", "DialogoVendedorEng"},
      {"TextoPeligro", "TextDanger"},
      {"TextoTienda", "TextShop"},
      {"TextoVidaLlena", "TextFullLife"}},
     {}},
};

void PrintTo(const LevelTexts& l, std::ostream* os) {
  *os << l.scene;
}

class LevelTextsFollow : public PlaythroughTest,
                         public ::testing::WithParamInterface<LevelTexts> {};

TEST_P(LevelTextsFollow, TheChosenLanguage) {
  const LevelTexts& level = GetParam();
  for (const bool spanish : {true, false}) {
    const char* code = spanish ? "Espanol" : "Ingles";
    SCOPED_TRACE(code);
    start(level.scene);
    statics.EsElMenu = false;
    statics.IdiomaSeleccionado = code;
    statics.IdiomaSeleccionadoGM = code;
    frames(3);
    for (const auto& [esp, eng] : level.pairs) {
      EXPECT_EQ(obj(esp).active_self(), spanish) << esp;
      EXPECT_EQ(obj(eng).active_self(), !spanish) << eng;
    }
    for (const Label& l : level.labels)
      EXPECT_EQ(get<UiText>(l.name).text(), spanish ? l.spanish : l.english) << l.name;
  }
}

INSTANTIATE_TEST_SUITE_P(CastleLevels, LevelTextsFollow, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace gf::game::test
