// The player's progress for the whole run (finished levels, coins, language) and the link
// between scenes: level loading and unlocking, coin and heart counters, purchases and revival.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_text.hpp"
#include "flow/Statics.hpp"

namespace gf::game {

class CargarYGuardar;

// One on the object named "GameManager" of every scene, beside its CargarYGuardar.
class GameManager : public Component {
 public:
  // ---- progress: one copy for the program run, kept across scene loads
  // Finished levels, which is also the highest enabled level button (0: only level 1 is open).
  static inline int& nivelesDesbloqueados = statics.nivelesDesbloqueados;
  // Every addition goes through SumarMonedas, so the count stays between 0 and the int maximum.
  static inline int& Coins = statics.Coins;
  // "Espanol", "Ingles", or none until a language is chosen or loaded.
  static inline std::optional<std::string>& IdiomaSeleccionadoGM = statics.IdiomaSeleccionadoGM;
  // The instance created most recently; null once it is removed.
  static inline GameManager*& gameManager = statics.gameManager;

  // ---- scene fields
  int nivelActual = 0;                     // in a level scene, its number
  std::vector<Ref<UiButton>> botonesMenu;  // in the menu: button i opens level i+1
  std::string CoinsString = "Coins";
  std::string CoinsStringActuales = "CoinsActuales";
  std::string CoinsStringActualesVendedor = "CoinsActualesVendedor";
  std::string HeartsStringActualesVendedor = "HeartsStringActualesVendedor";
  Ref<UiText> textCoins, DeadtextCoins, VendedortextCoins, VendedortextHearts;
  ObjectRef Player;
  ObjectRef IMGPantallaDeCarga;
  ObjectRef CanvasGameOver, GridGameOver;
  ObjectRef BotonRevivir;
  // The shop's message panels: exactly one shows after any purchase attempt.
  ObjectRef CorazonesComprado, GastaTusMoendas, NoQuedanMonedas, VidaLlena;
  Template SonidoHeartComprado, NoSound;
  bool ActivarControlesTouch = false;
  ObjectRef ControlesTactiles;
  ObjectRef DifcultadDinamica;
  ObjectRef SelectorDeIdioma;

  // The save component on the same object, found at creation.
  Ref<CargarYGuardar> cargarYGuardar;

  // `coins` + `amount`, held between 0 and the int maximum: pickups, rewards, the testing bonus
  // and a save file's count all come in through here.
  static int MonedasSumadas(int coins, int amount);
  static void SumarMonedas(int amount) { Coins = MonedasSumadas(Coins, amount); }

  static void describe(TypeBuilder<GameManager>& t);
  void on_create() override;
  void on_first_frame() override;
  void on_frame() override;
  void on_remove() override;

  // ---- levels
  // 0 loads the menu, n the scene "Nivel" + n.
  void CambiarNivel(int nivel);
  // The level-complete path: unlocks the next level when this one was the highest finished.
  void DesbloquearNivel();
  void VolverAlMenu();
  // Enables menu buttons 0 to nivelesDesbloqueados; never disables one.
  void ActualizarBotones();
  // Testing aid: after the first threshold of presses locks all but level 1, after the second
  // opens all 14 and reloads the menu.
  void TrucoDesbloquearNiveles();

  // ---- coins and saving
  void GuardarAlGanarRecompensa();
  void Agregar50MonedasRewarVideo();
  void AgregarMonedasDebug();

  // ---- the vendor's shop
  void Agregar1Corazon();
  void Agregar2Corazon();
  void Agregar3Corazon();
  void Agregar1CorazonRuinas();
  void Agregar2CorazonRuinas();
  void Agregar3CorazonRuinas();
  void CerrarMenuVendedor();

  // ---- revival on the game-over panel
  void RevivirGM();
  void RevivirGMRuinas();
  void VolverActivarControlesTacties();

  // ---- run utilities
  void CerrarJuego();

  // ---- language and relays
  void idiomaCargado();
  void idiomaElegido(std::string_view code);
  void CambioDeIdiomaCoinsEspanol();
  void CambioDeIdiomaCoinsIngles();
  void ContadorDeVida(int valor);
  // The level selector's messages, which the restorer also sends in levels: no effect here.
  void ActivaSelectorDeNiveles() {}
  void ActivaSelectorDeNiveleMundo1() {}
  void ActivaSelectorDeNiveleMundo2() {}
  void ActivaSelectorDeNiveleMundo3() {}

  // The player's health as last reported (tests, tools).
  int vida_actual() const { return vida; }
  int truco_presses() const { return TrucoCont; }

 private:
  void ComprarCorazones(int hearts, int price);
  void Revivir(int price);
  void send_language();

  int vida = 0;
  int TrucoCont = 0;
  int truco_first_ = 0;
  int truco_second_ = 0;
  // The every-frame language line, rebuilt only when the language changes.
  std::string idioma_line_ = "idioma cargado";
  std::optional<std::string> idioma_line_for_;
};

}  // namespace gf::game
