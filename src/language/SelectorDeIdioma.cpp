/*
 * Keeps one language code in static storage and sends it out again on each frame, so a receiver
 * that turns up late still learns it. The two buttons write the code through Elegir and the saved
 * game's code comes in through idiomaCargadoRecibido; on_frame only reads what they stored, and
 * falls back to English when nothing is there. The mute flag takes a separate path:
 * RecibidorDeSonido stores it, and the first frame of the next selector passes it to
 * MainCameraSound.
 */
#include "language/SelectorDeIdioma.hpp"

#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "flow/Messages.hpp"

namespace gf::game {
namespace {
// Lower than the game manager's 0: see the class comment.
constexpr int kOrden = -10;
constexpr std::string_view kIngles = "Ingles";
constexpr std::string_view kEspanol = "Espanol";
}  // namespace

void SelectorDeIdioma::describe(TypeBuilder<SelectorDeIdioma>& t) {
  using C = SelectorDeIdioma;
  t.update_order(kOrden)
      .field<&C::ActivadorDeDialogos>("ActivadorDeDialogos")
      .field<&C::GameManger>("GameManger")
      .field<&C::TieneRespuestaDeNivel>("TieneRespuestaDeNivel")
      .field<&C::RespuestasParaEsteNivel>("RespuestasParaEsteNivel")
      .field<&C::MainCameraSound>("MainCameraSound")
      .field<&C::TieneUnVideoAd>("TieneUnVideoAd")
      .field<&C::AdmanagerParaElVideoReward>("AdmanagerParaElVideoReward")
      .op<&C::IdiomaEspanol>("IdiomaEspanol")
      .op<&C::IdiomaIngles>("IdiomaIngles")
      .op<&C::RecibidorDeSonido>(msg::RecibidorDeSonido)
      .op<&C::idiomaCargadoRecibido>(msg::idiomaCargadoRecibido);
}

void SelectorDeIdioma::on_first_frame() {
  gf::send_upward(MainCameraSound.get(), msg::RecibidorDeMute, ElJuegoEstaMuteado);
}

void SelectorDeIdioma::on_frame() {
  // Built before the fallback below, so on a frame that starts with no choice the receivers get
  // the unset value; the English default reaches them with the next frame's sends.
  const Arg code(IdiomaSeleccionado);
  if (TieneRespuestaDeNivel)
    gf::send_upward(RespuestasParaEsteNivel.get(), msg::IdiomaElegidoRecibidor, code);
  // A scene without either object skips that receiver and goes on.
  ActivadorDeDialogos = ObjectRef(world().find("RespuestaDelSelectorActivador"));
  gf::send_upward(ActivadorDeDialogos.get(), msg::IdiomaElegidoRecibidor, code);
  GameManger = ObjectRef(world().find("GameManager"));
  gf::send_upward(GameManger.get(), msg::idiomaElegido, code);
  if (TieneUnVideoAd)
    gf::send_upward(AdmanagerParaElVideoReward.get(), msg::IdiomaElegidoRecibidorAdReward, code);
  if (!IdiomaSeleccionado) {
    // English until the player or the save file says otherwise.
    IdiomaSeleccionado = std::string(kIngles);
    // The same two messages in the same order as Elegir sends. TieneUnVideoAd is not consulted
    // here; it gates only the per-frame send above.
    gf::send_upward(AdmanagerParaElVideoReward.get(), msg::IdiomaElegidoRecibidorAdReward, kIngles);
    gf::send(AdmanagerParaElVideoReward.get(), msg::TextoDelBotonVideoRewar);
  }
}

void SelectorDeIdioma::IdiomaEspanol() {
  Elegir(kEspanol);
}

void SelectorDeIdioma::IdiomaIngles() {
  Elegir(kIngles);
}

void SelectorDeIdioma::Elegir(std::string_view code) {
  // Stored first: a missing receiver never loses the choice.
  IdiomaSeleccionado = std::string(code);
  gf::send_upward(AdmanagerParaElVideoReward.get(), msg::IdiomaElegidoRecibidorAdReward, code);
  gf::send(AdmanagerParaElVideoReward.get(), msg::TextoDelBotonVideoRewar);
}

void SelectorDeIdioma::RecibidorDeSonido(bool muted) {
  ElJuegoEstaMuteado = muted;
}

void SelectorDeIdioma::idiomaCargadoRecibido(std::string_view code) {
  // Arrives every frame: copy and rebuild the line only when the code changes.
  if (!IdiomaSeleccionado || *IdiomaSeleccionado != code) IdiomaSeleccionado = std::string(code);
  // The test for an empty line covers the first call: recibido_for_ starts out empty, so an empty
  // first code would compare equal and the line would never be built. For "Ingles" the text is
  // "Recibio el selector el idiomaIngles".
  if (recibido_line_.empty() || recibido_for_ != code) {
    recibido_for_ = code;
    recibido_line_ = "Recibio el selector el idioma" + recibido_for_;
  }
  log_line(recibido_line_);
}

}  // namespace gf::game
