/*
 * Keeps paired Spanish and English objects in step with the chosen language.
 * IdiomaElegidoRecibidor stores the language code, and on_frame reads it each frame and has
 * Mostrar switch one half of each pair on and the other off. The tables below list the pairs,
 * Spanish name first, and each member constant joins one table to a flag for the coin messages.
 * Mostrar takes its slot count from the member's table, which is why check_size limits a table's
 * length.
 */
#include "language/RespuestaDelSelector.hpp"

#include <cstdio>
#include <cstdlib>

#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"

namespace gf::game {
namespace {
// The codes are compared exactly, without accent and with a capital: "espanol" or "Español" would
// match neither constant and switch nothing.
constexpr std::string_view kEspanol = "Espanol";
constexpr std::string_view kIngles = "Ingles";

// The level panels' texts, which the level answers also show where a level has them.
constexpr ParDeTextos kMenu[] = {{"Jugar", "Play"},
                                 {"Opciones", "Options"},
                                 {"Salir", "Exit"},
                                 {"Volver", "Back"},
                                 {"Sonido", "Sound"},
                                 {"TextoMenuPrincipal", "TextoMainMenu"},
                                 {"TextoSelectordeNiveles", "TextoLevelSelector"},
                                 {"TextoRecompensaObtenida", "TextRewardsEarned"},
                                 {"TextoRecompensaVideo", "TextRewardVideo"},
                                 {"TextoRecompensa2", "TextRewards2"},
                                 {"TextoEspera1Minuto", "TextWait1Minut"},
                                 {"CastilloTexto", "CastleText"},
                                 {"TextoInicialCastillo", "TextInitialCastle"},
                                 {"RuinasTexto", "RuinsTexto"},
                                 {"TextoInicialRuinas", "TextoInicialRuins"},
                                 {"PuebloTexto", "Villagetext"},
                                 {"TextoInicialPueblo", "TextInitialVillage"},
                                 {"TextoCargando", "TextoLoading"},
                                 {"TextoEnDesarrollo", "TextinDevelopment"},
                                 {"NivelesEnDesarrollo", "LevelsInDeveloping"}};

// The longest table here: its 27 pairs make Mostrar walk 54 slots, so kMaxPares must be at least
// 27 for check_size to accept it. TextoirAlMenu and TextoIrAlMenu differ only in the case of one
// letter and are two separate entries. TextoCargando pairs with TextLoading here but with
// TextoLoading in kMenu, so a Spanish name alone does not settle its English partner.
constexpr ParDeTextos kPanelesDeNivel[] = {{"AlexEstaMuerta", "AlexIsDead"},
                                           {"TextoirAlMenu", "TextGotoMenu"},
                                           {"TextoRevivirPor25", "TextRevivefor25"},
                                           {"TextoReintentar", "TextRetry"},
                                           {"TextoAceptar", "TextAccept"},
                                           {"TextoNivelCompleto", "TextLevelComplete"},
                                           {"TextoReintentarNC", "TextRetryNC"},
                                           {"TextoPausa", "TextPause"},
                                           {"TextoContinuar", "TextContinue"},
                                           {"TextoReiniciar", "TextRetryCP"},
                                           {"TextoIrAlMenu", "TextGoToMenu"},
                                           {"TextoSonido", "TextSound"},
                                           {"TextoControlesPausa", "TextoControlsPausa"},
                                           {"TextoControles", "TextoControls"},
                                           {"TextoMoverse", "TextoMove"},
                                           {"TextoSaltar", "TextoJump"},
                                           {"TextoEscudo", "TextoShield"},
                                           {"TextoEspada", "TextoSword"},
                                           {"TextoInteractuar", "TextoInteract"},
                                           {"TextoSoltar", "TextoDrop"},
                                           {"TextoCerrar", "TextClose"},
                                           {"TextoTienda", "TextShop"},
                                           {"TextoGastaTusMonedas", "TextSpendYourCoins"},
                                           {"TextoNoQuedanMonedas", "TextYouHaveNoCoins"},
                                           {"TextoVidaLlena", "TextFullLife"},
                                           {"TextoCorazonesComprado", "TextHeartPurchased"},
                                           {"TextoCargando", "TextLoading"}};

// Several pairs, such as TextoSaltar with TextoJump, also stand in kPanelesDeNivel. The tables
// serve different members, so a rename in one does not reach the other.
constexpr ParDeTextos kOpciones[] = {{"TextoOpciones", "TextOptions"},
                                     {"TextoVolverOpciones", "TextBackOptions"},
                                     {"TextoControlesOpciones", "TextControlsOptions"},
                                     {"TextoSonido", "TextSound"},
                                     {"TextoPoliticasOpciones", "TextPoliticsOptions"},
                                     {"TextoCreditosOpciones", "TextCreditsOptions"},
                                     {"TextoControles", "TextoControls"},
                                     {"TextoMoverse", "TextoMove"},
                                     {"TextoSaltar", "TextoJump"},
                                     {"TextoEscudo", "TextoShield"},
                                     {"TextoEspada", "TextoSword"},
                                     {"TextoInteractuar", "TextoInteract"},
                                     {"TextoSoltar", "TextoDrop"},
                                     {"TextoPolitica", "TextPolicy"},
                                     {"ContenidoPolitica", "ContentPolicy"},
                                     {"BotonEnlace", "BotonLink"},
                                     {"VolverCreditos", "BackCredits"},
                                     {"TextoErrorEsp", "TextoErrorEng"}};

constexpr ParDeTextos kM1N1[] = {{"TextoUsarEspada", "TextUseSword"},
                                 {"TextoDeAyudaEscudo", "TextHelpShield"},
                                 {"TextoDeAyudaDevolverBala", "TextHelpReturnBullet"},
                                 {"TextoUsarFaro", "TextUseLantern"}};
constexpr ParDeTextos kM1N2[] = {{"TextoDeAyudaPlataforma", "TextHelpPlataform"}};
// The dialogue pair is switched just like the label pair: under Espanol its first half is set
// active and its second inactive, again on each frame.
constexpr ParDeTextos kM1N5[] = {{"DialogmanagerEsp", "DialogmanagerEng"},
                                 {"TextoPeligro", "TextDanger"}};
constexpr ParDeTextos kM1N7[] = {{"TextoPlataformaViene", "TextoPlataformCome"}};
constexpr ParDeTextos kM2N8[] = {{"TextoDeAyudaTrampolin", "TextHelpTrampolin"},
                                 {"TextoGuiaTomarObjetos", "TextGuidTakeObjects"},
                                 {"TextoGuiaCubo", "TextoGuidCube"},
                                 {"TextoSoltarObjeto", "TextDropObject"}};
// Shared by the six members from M2N9 to M2N14, so a pair added here reaches all of them. M2N8 has
// the same pair inside its own longer table and would not follow.
constexpr ParDeTextos kSoltarObjeto[] = {{"TextoSoltarObjeto", "TextDropObject"}};
}  // namespace

// The second value decides whether Mostrar also sends GameManager the coin language message: false
// for this member and for the options, true for the level members.
const MiembroDeRespuesta kActivadorDeDialogos{kMenu, false};
const MiembroDeRespuesta kActivadorDeDialosM1N1{kPanelesDeNivel, true};
const MiembroDeRespuesta kRespuestaParaOpciones{kOpciones, false};
const MiembroDeRespuesta kRespuestaParaElNivelM1N1{kM1N1, true};
const MiembroDeRespuesta kRespuestaParaElNivelM1N2{kM1N2, true};
const MiembroDeRespuesta kRespuestaParaElNivelM1N5{kM1N5, true};
const MiembroDeRespuesta kRespuestaParaElNivelM1N7{kM1N7, true};
const MiembroDeRespuesta kRespuestaParaElNivelM2N8{kM2N8, true};
const MiembroDeRespuesta kRespuestaParaElNivelM2N9{kSoltarObjeto, true};
const MiembroDeRespuesta kRespuestaParaElNivelM2N10{kSoltarObjeto, true};
const MiembroDeRespuesta kRespuestaParaElNivelM2N11{kSoltarObjeto, true};
const MiembroDeRespuesta kRespuestaParaElNivelM2N12{kSoltarObjeto, true};
const MiembroDeRespuesta kRespuestaParaElNivelM2N13{kSoltarObjeto, true};
const MiembroDeRespuesta kRespuestaParaElNivelM2N14{kSoltarObjeto, true};

// Mostrar indexes `pares` by the table's length with no bounds check of its own, so an oversized
// table has to be stopped here. A table of exactly kMaxPares pairs still passes.
void RespuestaDelSelector::check_size(const MiembroDeRespuesta& m) {
  if (m.pares.size() <= kMaxPares) return;
  std::fprintf(stderr, "a language answer holds %zu pairs, more than %zu\n", m.pares.size(),
               kMaxPares);
  // The tables are compile-time constants, so an excess is a coding mistake that no level data can
  // correct; the message gives both counts before the program stops.
  std::abort();
}

// Only stores the code; the objects change at the next on_frame. The code is not checked against
// the two known ones, so an unknown one replaces the current language.
void RespuestaDelSelector::IdiomaElegidoRecibidor(std::string_view code) {
  if (idiomaQueSeVaAMostar != code) idiomaQueSeVaAMostar = code;
}

// With a value that is neither code, Mostrar is not called: the pairs keep whatever state they
// have and no coin message goes out.
void RespuestaDelSelector::on_frame() {
  // Applied every frame: a paired label that other code switched off shows again.
  if (idiomaQueSeVaAMostar == kEspanol)
    Mostrar(true);
  else if (idiomaQueSeVaAMostar == kIngles)
    Mostrar(false);
}

void RespuestaDelSelector::Mostrar(bool espanol) {
  // Sent on every call, so once a frame while a known language is set and not just when it
  // changes; the receiver has to cope with repeats.
  if (miembro_.avisa_monedas)
    gf::send(GameManager.get(),
             espanol ? msg::CambioDeIdiomaCoinsEspanol : msg::CambioDeIdiomaCoinsIngles);
  // Counts slots, not pairs: the two pairs of kM1N5 give 4, so `i` takes the values 0 and 2. Slots
  // from `n` upwards are left alone.
  const std::size_t n = 2 * miembro_.pares.size();
  for (std::size_t i = 0; i < n; i += 2) {
    // Even slots are Spanish and odd ones English, the order the tables use. For kM1N2 under
    // Ingles, pares[0] goes off and pares[1] on; swapping the two would show the wrong language.
    set_active(pares[i], espanol);
    set_active(pares[i + 1], !espanol);
  }
}

}  // namespace gf::game
