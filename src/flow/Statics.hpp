// The only state of the game that outlives a scene load: progress, language, sound, the menu's
// memory and the save file's first-load flag. Everything else starts afresh with each scene.
#pragma once

#include <optional>
#include <string>

namespace gf::game {

class GameController;
class GameManager;

// The initialisers are the program-start values; reset_statics() restores them (tests).
struct GameStatics {
  // GameManager: finished levels (0: only level 1 is open), the coin count, the language code
  // ("Espanol", "Ingles" or none until chosen or loaded) and the newest instance.
  int nivelesDesbloqueados = 0;
  int Coins = 0;
  std::optional<std::string> IdiomaSeleccionadoGM;
  GameManager* gameManager = nullptr;

  // SelectorDeIdioma: the language the labels follow and the mute switch.
  std::optional<std::string> IdiomaSeleccionado;
  bool ElJuegoEstaMuteado = false;

  // SceneFader::EsElMenu: the logo intro is still to come. The last-world flags: set while a
  // level of that world runs, cleared in the menu, so the level selector reopens on it.
  bool EsElMenu = true;
  bool Mundo1Static = false;
  bool Mundo2Static = false;
  bool Mundo3Static = false;

  // CargarYGuardar: the save file is still to be read this run; the one on disk was unreadable.
  bool primeraVez = true;
  bool archivoIlegible = false;

  // GameController: its own coin counter and newest instance.
  int GameControllerCoins = 0;
  GameController* gamecontroller = nullptr;
};

inline GameStatics statics;

inline void reset_statics() {
  statics = GameStatics{};
}

}  // namespace gf::game
