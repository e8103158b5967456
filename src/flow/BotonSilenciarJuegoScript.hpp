// The mute button, on the object that plays the background music: pauses every game sound and
// swaps its icon; the language selector carries the state into the next scene.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class SoundSource;
}

namespace gf::game {

class BotonSilenciarJuegoScript : public Component {
 public:
  // Overwritten by the selector on its first frame, so this default never reaches the player.
  bool ElJuegoEstaMuteado = true;
  ObjectRef ImegenMusic, ImegenMute;
  ObjectRef SelectorDeIdioma;

  static void describe(TypeBuilder<BotonSilenciarJuegoScript>& t);
  void on_create() override;
  void on_frame() override;

  void SilenciarJuego();
  void RecibidorDeMute(bool muted);
  // The loading screen is up: the music stops; the muted state stays as it is.
  void DesactivaMusicFondo();

 private:
  void Aplicar();

  SoundSource* _audioSource = nullptr;
};

}  // namespace gf::game
