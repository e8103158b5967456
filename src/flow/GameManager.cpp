/*
 * Holds the progress, coins and language of the run, refreshes the labels from them each frame,
 * and does what the scenes' buttons and messages ask. The button methods mostly supply numbers:
 * level changes go through CambiarNivel, purchases through ComprarCorazones and revivals through
 * Revivir. Coins, unlocked levels and language are statics shared with CargarYGuardar, while vida
 * is a copy of what ContadorDeVida last brought. Purchases and revivals change memory only; the
 * file is written on the menu's first frame and by GuardarAlGanarRecompensa.
 */
#include "flow/GameManager.hpp"

#include <limits>

#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/files/files.hpp"
#include "engine/settings/settings.hpp"
#include "flow/CargarYGuardar.hpp"
#include "flow/Messages.hpp"

namespace gf::game {
namespace {

constexpr std::string_view kMenu = "Menu";
constexpr int kUltimoNivel = 14;
// At this many hearts the shop refuses to sell.
constexpr int kVidaMaxima = 6;
constexpr int kFrameRate = 60;

// Compares first, so a repeated language message does not rewrite equal strings.
template <class T>
void set_if_changed(std::string& field, const T& text) {
  if (field != text) field = text;
}

}  // namespace

void GameManager::describe(TypeBuilder<GameManager>& t) {
  t.field<&GameManager::nivelActual>("nivelActual")
      .field<&GameManager::botonesMenu>("botonesMenu")
      .field<&GameManager::CoinsString>("CoinsString")
      .field<&GameManager::CoinsStringActuales>("CoinsStringActuales")
      .field<&GameManager::CoinsStringActualesVendedor>("CoinsStringActualesVendedor")
      .field<&GameManager::HeartsStringActualesVendedor>("HeartsStringActualesVendedor")
      .field<&GameManager::textCoins>("textCoins")
      .field<&GameManager::DeadtextCoins>("DeadtextCoins")
      .field<&GameManager::VendedortextCoins>("VendedortextCoins")
      .field<&GameManager::VendedortextHearts>("VendedortextHearts")
      .field<&GameManager::Player>("Player")
      .field<&GameManager::IMGPantallaDeCarga>("IMGPantallaDeCarga")
      .field<&GameManager::CanvasGameOver>("CanvasGameOver")
      .field<&GameManager::GridGameOver>("GridGameOver")
      .field<&GameManager::BotonRevivir>("BotonRevivir")
      .field<&GameManager::CorazonesComprado>("CorazonesComprado")
      .field<&GameManager::GastaTusMoendas>("GastaTusMoendas")
      .field<&GameManager::NoQuedanMonedas>("NoQuedanMonedas")
      .field<&GameManager::VidaLlena>("VidaLlena")
      .field<&GameManager::SonidoHeartComprado>("SonidoHeartComprado")
      .field<&GameManager::NoSound>("NoSound")
      .field<&GameManager::ActivarControlesTouch>("ActivarControlesTouch")
      .field<&GameManager::ControlesTactiles>("ControlesTactiles")
      .field<&GameManager::DifcultadDinamica>("DifcultadDinamica")
      .field<&GameManager::SelectorDeIdioma>("SelectorDeIdioma");
  // Bound to buttons by the scenes.
  t.op<&GameManager::CambiarNivel>("CambiarNivel")
      .op<&GameManager::DesbloquearNivel>("DesbloquearNivel")
      .op<&GameManager::VolverAlMenu>("VolverAlMenu")
      .op<&GameManager::ActualizarBotones>("ActualizarBotones")
      .op<&GameManager::GuardarAlGanarRecompensa>("GuardarAlGanarRecompensa")
      .op<&GameManager::Agregar50MonedasRewarVideo>("Agregar50MonedasRewarVideo")
      .op<&GameManager::AgregarMonedasDebug>("AgregarMonedasDebug")
      .op<&GameManager::Agregar1Corazon>("Agregar1Corazon")
      .op<&GameManager::Agregar2Corazon>("Agregar2Corazon")
      .op<&GameManager::Agregar3Corazon>("Agregar3Corazon")
      .op<&GameManager::Agregar1CorazonRuinas>("Agregar1CorazonRuinas")
      .op<&GameManager::Agregar2CorazonRuinas>("Agregar2CorazonRuinas")
      .op<&GameManager::Agregar3CorazonRuinas>("Agregar3CorazonRuinas")
      .op<&GameManager::RevivirGM>("RevivirGM")
      .op<&GameManager::RevivirGMRuinas>("RevivirGMRuinas")
      .op<&GameManager::CerrarMenuVendedor>("CerrarMenuVendedor")
      .op<&GameManager::VolverActivarControlesTacties>("VolverActivarControlesTacties")
      .op<&GameManager::TrucoDesbloquearNiveles>("TrucoDesbloquearNiveles")
      .op<&GameManager::CerrarJuego>("CerrarJuego")
      .op<&GameManager::idiomaCargado>("idiomaCargado");
  // Named messages.
  t.op<&GameManager::ContadorDeVida>(msg::ContadorDeVida)
      .op<&GameManager::idiomaElegido>(msg::idiomaElegido)
      .op<&GameManager::CambioDeIdiomaCoinsEspanol>(msg::CambioDeIdiomaCoinsEspanol)
      .op<&GameManager::CambioDeIdiomaCoinsIngles>(msg::CambioDeIdiomaCoinsIngles)
      .op<&GameManager::ActivaSelectorDeNiveles>(msg::ActivaSelectorDeNiveles)
      .op<&GameManager::ActivaSelectorDeNiveleMundo1>(msg::ActivaSelectorDeNiveleMundo1)
      .op<&GameManager::ActivaSelectorDeNiveleMundo2>(msg::ActivaSelectorDeNiveleMundo2)
      .op<&GameManager::ActivaSelectorDeNiveleMundo3>(msg::ActivaSelectorDeNiveleMundo3);
}

void GameManager::on_create() {
  world().set_target_frame_rate(kFrameRate);
  gameManager = this;
  // Empty when the object has no CargarYGuardar, so it is tested before each save.
  cargarYGuardar = object().get<CargarYGuardar>();
  // Stands in when the world has no Settings service. The reference below may point into it, so
  // the two counts are copied out before it goes out of scope.
  const Settings defaults;
  const Settings* settings = world().service<Settings>();
  const Settings::UnlockSequence& truco =
      settings ? settings->unlock_sequence : defaults.unlock_sequence;
  truco_first_ = truco.first_presses;
  truco_second_ = truco.second_presses;
}

void GameManager::on_remove() {
  // Only the instance the pointer names clears it, so removing an older manager does not lose a
  // newer one.
  if (gameManager == this) gameManager = nullptr;
}

void GameManager::on_first_frame() {
  // Saving and enabling the level buttons belong to the menu; in a level the first frame does
  // nothing here.
  if (world().scene_name() != kMenu) return;
  // The save component loaded the file at its creation, so this writes back what was loaded
  // (or the progress brought from the level just finished). A failed write is logged there and
  // the buttons still follow the progress in memory.
  if (CargarYGuardar* guardar = cargarYGuardar.get()) guardar->Guardar(*this);
  ActualizarBotones();
}

void GameManager::on_frame() {
  send_language();
  // This label decides for all four: in a scene without it the other three are not refreshed
  // either.
  if (textCoins) {
    textCoins->set_text(CoinsString, Coins);
    if (DeadtextCoins) DeadtextCoins->set_text(CoinsStringActuales, Coins);
    if (VendedortextCoins) VendedortextCoins->set_text(CoinsStringActualesVendedor, Coins);
    if (VendedortextHearts) VendedortextHearts->set_text(HeartsStringActualesVendedor, vida);
  }
  // The line is logged every frame but built again only when the language changes. With no
  // language chosen it is the bare prefix.
  if (idioma_line_for_ != IdiomaSeleccionadoGM) {
    idioma_line_ = "idioma cargado" + IdiomaSeleccionadoGM.value_or("");
    idioma_line_for_ = IdiomaSeleccionadoGM;
  }
  log_line(idioma_line_);
  gf::send(DifcultadDinamica.get(), msg::MonedasActualesRecibidorDD, Coins);
}

void GameManager::send_language() {
  // An absent code reaches no receiver with a parameter, so it never overwrites a known one.
  gf::send_upward(SelectorDeIdioma.get(), msg::idiomaCargadoRecibido, Arg(IdiomaSeleccionadoGM));
}

// ---------------------------------------------------------------- levels

void GameManager::CambiarNivel(int nivel) {
  // 0 stands for the menu; 3 gives "Nivel3".
  const std::string scene = nivel == 0 ? std::string(kMenu) : "Nivel" + std::to_string(nivel);
  // A level that is not built yet: the engine logs it and the menu stays, so no loading image
  // may cover it.
  if (world().scene_exists(scene)) set_active(IMGPantallaDeCarga, true);
  world().request_scene(scene);
}

void GameManager::DesbloquearNivel() {
  // Replaying an earlier level unlocks nothing.
  if (nivelesDesbloqueados < nivelActual) {
    // Takes the number of the level just finished, so it has to come before nivelActual moves on.
    nivelesDesbloqueados = nivelActual;
    ++nivelActual;
  }
  CambiarNivel(0);
}

void GameManager::VolverAlMenu() {
  CambiarNivel(0);
}

// The limit is inclusive: with nothing finished button 0 is enabled, and with 2 finished buttons 0
// to 2 are. The size test covers lists shorter than the progress, and empty references are
// skipped.
void GameManager::ActualizarBotones() {
  // The menu is built with every level button locked and rebuilt on every visit, so enabling
  // is enough.
  for (int i = 0; i <= nivelesDesbloqueados && i < static_cast<int>(botonesMenu.size()); ++i)
    if (UiButton* boton = botonesMenu[static_cast<std::size_t>(i)].get())
      boton->set_interactable(true);
}

// Counts presses of a hidden sequence with two thresholds from the settings. With 5 and 8, for
// example, the fifth press sets the progress to 0, and the eighth unlocks up to kUltimoNivel and
// asks for the menu. If both are equal, the same press does both and the unlock wins, because it
// comes second.
void GameManager::TrucoDesbloquearNiveles() {
  if (TrucoCont >= truco_second_) return;  // the menu is on its way
  ++TrucoCont;
  if (TrucoCont == truco_first_) nivelesDesbloqueados = 0;
  if (TrucoCont == truco_second_) {
    nivelesDesbloqueados = kUltimoNivel;
    // The new menu's first frame then saves this progress and enables the buttons.
    world().request_scene(kMenu);
  }
}

// ---------------------------------------------------------------- coins and saving

void GameManager::GuardarAlGanarRecompensa() {
  // The result is dropped: Guardar logs a failure itself, and the progress stays in memory.
  if (CargarYGuardar* guardar = cargarYGuardar.get()) guardar->Guardar(*this);
}

// Adds in a wider type, so the sum cannot overflow before it is clamped to 0 and the largest int.
// 2147483640 plus 50 gives 2147483647, and 0 plus -5 gives 0.
int GameManager::MonedasSumadas(int coins, int amount) {
  const long long sum = static_cast<long long>(coins) + amount;
  if (sum < 0) return 0;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(sum);
}

void GameManager::Agregar50MonedasRewarVideo() {
  SumarMonedas(50);
}

void GameManager::AgregarMonedasDebug() {
  SumarMonedas(10);
}

// ---------------------------------------------------------------- the vendor's shop

void GameManager::Agregar1Corazon() {
  ComprarCorazones(1, 10);
}
void GameManager::Agregar2Corazon() {
  ComprarCorazones(2, 15);
}
void GameManager::Agregar3Corazon() {
  ComprarCorazones(3, 20);
}
void GameManager::Agregar1CorazonRuinas() {
  // The Ruinas versions sell the same numbers of hearts for 10 coins more each.
  ComprarCorazones(1, 20);
}
void GameManager::Agregar2CorazonRuinas() {
  ComprarCorazones(2, 25);
}
void GameManager::Agregar3CorazonRuinas() {
  ComprarCorazones(3, 30);
}

// Each way out leaves exactly one of the four notices on, so a new outcome must switch the other
// notices off as well. Coins are tested before health: a player with full health and too few coins
// is told about the coins.
void GameManager::ComprarCorazones(int hearts, int price) {
  // Having exactly the price is enough: 15 coins buy the pack of 2 and leave 0.
  if (Coins < price) {
    world().instantiate(NoSound);
    log_line("No Tienes Monedas Suficientes");
    set_active(NoQuedanMonedas, true);
    set_active(GastaTusMoendas, false);
    set_active(VidaLlena, false);
    set_active(CorazonesComprado, false);
    return;
  }
  // vida is the last value the ContadorDeVida message brought, not a live reading of the player.
  if (vida >= kVidaMaxima) {
    world().instantiate(NoSound);
    set_active(VidaLlena, true);
    set_active(GastaTusMoendas, false);
    set_active(NoQuedanMonedas, false);
    set_active(CorazonesComprado, false);
    return;
  }
  // Paid in full even when fewer hearts fit: the player's health caps itself.
  world().instantiate(SonidoHeartComprado);
  // Only asks for the hearts; vida is not raised here and changes when ContadorDeVida next
  // arrives.
  gf::send_upward(Player.get(), msg::AddHealth, hearts);
  // Cannot go below 0, since the first test has already turned away anyone with fewer coins than
  // the price.
  Coins -= price;
  set_active(CorazonesComprado, true);
  set_active(VidaLlena, false);
  set_active(GastaTusMoendas, false);
  set_active(NoQuedanMonedas, false);
}

// Puts the shop back to its opening notice, clearing the result of the last purchase.
void GameManager::CerrarMenuVendedor() {
  set_active(GastaTusMoendas, true);
  set_active(VidaLlena, false);
  set_active(NoQuedanMonedas, false);
  set_active(CorazonesComprado, false);
}

// ---------------------------------------------------------------- revival

void GameManager::RevivirGM() {
  Revivir(25);
}

void GameManager::RevivirGMRuinas() {
  Revivir(35);
}

// At a price of 25, a player with 25 coins is revived and left with 0; with 24 the revival is
// refused and no coins are taken.
void GameManager::Revivir(int price) {
  if (Coins < price) {
    // The on-screen controls stay hidden for the rest of this scene.
    ActivarControlesTouch = false;
    gf::send(BotonRevivir.get(), msg::NoQuedanMonedas);
    log_line("Ya no hay money");
    return;
  }
  // Becoming active refills the player's health; the message then restores control.
  set_active(Player, true);
  gf::send_upward(Player.get(), msg::RevivirPlayer);
  set_active(CanvasGameOver, false);
  set_active(GridGameOver, false);
  Coins -= price;
}

void GameManager::VolverActivarControlesTacties() {
  // The flag comes from the scene, and a refused revival clears it, after which this call does
  // nothing.
  if (ActivarControlesTouch) set_active(ControlesTactiles, true);
}

// ---------------------------------------------------------------- run utilities

void GameManager::CerrarJuego() {
  // Does nothing in a world without AppServices.
  if (AppServices* app = world().service<AppServices>()) app->request_quit();
}

// ---------------------------------------------------------------- language and relays

void GameManager::idiomaCargado() {
  send_language();
}

void GameManager::idiomaElegido(std::string_view code) {
  // Arrives every frame: copy only when it changes.
  if (!IdiomaSeleccionadoGM || *IdiomaSeleccionadoGM != code) IdiomaSeleccionadoGM = code;
}

// Changes only the prefixes; the labels show them when on_frame next joins prefix and number,
// hence the space at the end of each.
void GameManager::CambioDeIdiomaCoinsEspanol() {
  set_if_changed(CoinsString, "Monedas: ");
  set_if_changed(CoinsStringActuales, "Monedas Actuales: ");
  set_if_changed(CoinsStringActualesVendedor, "Monedas Actuales: ");
  set_if_changed(HeartsStringActualesVendedor, "Corazones Actuales: ");
}

void GameManager::CambioDeIdiomaCoinsIngles() {
  set_if_changed(CoinsString, "Coins: ");
  set_if_changed(CoinsStringActuales, "Total Coins: ");
  set_if_changed(CoinsStringActualesVendedor, "Total Coins: ");
  set_if_changed(HeartsStringActualesVendedor, "Current Hearts: ");
}

// The shop's limit and the vendor's heart label both read this copy.
void GameManager::ContadorDeVida(int valor) {
  vida = valor;
}

}  // namespace gf::game
