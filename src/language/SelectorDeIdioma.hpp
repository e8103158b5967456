// The language choice: the two menu buttons, the working copy of the code that every label
// switcher, the game manager and the video button follow, and the mute state between scenes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "flow/Statics.hpp"

namespace gf::game {

// Runs its frame before the game manager's (see kOrden in the .cpp): a code chosen with a
// button must reach the game manager before the game manager pushes its copy back.
class SelectorDeIdioma : public Component {
 public:
  // "Espanol", "Ingles", or none until chosen, loaded or defaulted to English.
  static inline std::optional<std::string>& IdiomaSeleccionado = statics.IdiomaSeleccionado;
  // The mute button's state, handed to the next scene's button on its first frame.
  static inline bool& ElJuegoEstaMuteado = statics.ElJuegoEstaMuteado;

  // ---- scene fields
  ObjectRef ActivadorDeDialogos;  // overwritten every frame: "RespuestaDelSelectorActivador"
  ObjectRef GameManger;           // overwritten every frame: "GameManager"
  bool TieneRespuestaDeNivel = false;
  ObjectRef RespuestasParaEsteNivel;
  ObjectRef MainCameraSound;
  bool TieneUnVideoAd = false;
  ObjectRef AdmanagerParaElVideoReward;

  static void describe(TypeBuilder<SelectorDeIdioma>& t);
  void on_first_frame() override;
  void on_frame() override;

  // ---- buttons
  void IdiomaEspanol();
  void IdiomaIngles();

  // ---- messages
  void RecibidorDeSonido(bool muted);
  void idiomaCargadoRecibido(std::string_view code);

 private:
  void Elegir(std::string_view code);

  // The received-code line, rebuilt only when the code changes.
  std::string recibido_line_;
  std::string recibido_for_;
};

}  // namespace gf::game
