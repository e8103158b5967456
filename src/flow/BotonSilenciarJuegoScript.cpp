/*
 * Holds the mute flag and applies it to the Audio service and two icons. A button press flips the
 * flag, a RecibidorDeMute message sets it, and both go through Aplicar; on_frame reports the flag
 * to the selector every frame.
 */
#include "flow/BotonSilenciarJuegoScript.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "flow/Messages.hpp"

namespace gf::game {

void BotonSilenciarJuegoScript::describe(TypeBuilder<BotonSilenciarJuegoScript>& t) {
  using C = BotonSilenciarJuegoScript;
  t.field<&C::ElJuegoEstaMuteado>("ElJuegoEstaMuteado")
      .field<&C::ImegenMusic>("ImegenMusic")
      .field<&C::ImegenMute>("ImegenMute")
      .field<&C::SelectorDeIdioma>("SelectorDeIdioma")
      .op<&C::SilenciarJuego>("SilenciarJuego")
      .op<&C::RecibidorDeMute>(msg::RecibidorDeMute)
      .op<&C::DesactivaMusicFondo>(msg::DesactivaMusicFondo);
}

void BotonSilenciarJuegoScript::on_create() {
  // Null when the object has no SoundSource, which is why DesactivaMusicFondo tests it.
  _audioSource = object().get<SoundSource>();
}

void BotonSilenciarJuegoScript::on_frame() {
  gf::send(SelectorDeIdioma.get(), msg::RecibidorDeSonido, ElJuegoEstaMuteado);
}

void BotonSilenciarJuegoScript::SilenciarJuego() {
  ElJuegoEstaMuteado = !ElJuegoEstaMuteado;
  Aplicar();
}

void BotonSilenciarJuegoScript::RecibidorDeMute(bool muted) {
  ElJuegoEstaMuteado = muted;
  Aplicar();
}

void BotonSilenciarJuegoScript::Aplicar() {
  // Without an Audio service no sound is paused, but the icons still follow the flag.
  if (Audio* audio = world().service<Audio>()) {
    if (ElJuegoEstaMuteado)
      audio->pause_all();
    else
      audio->resume_all();
  }
  set_active(ImegenMute, ElJuegoEstaMuteado);
  set_active(ImegenMusic, !ElJuegoEstaMuteado);
}

void BotonSilenciarJuegoScript::DesactivaMusicFondo() {
  if (_audioSource) _audioSource->set_enabled(false);
}

}  // namespace gf::game
