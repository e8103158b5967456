/*
 * Runs the rewarded-video button from press to reward. A press disables the button, shows the
 * loading panel and starts a short routine that asks the ads service for the video; the result
 * comes back through on_ad_finish, which this component receives as a listener from its first
 * frame until its removal. A finished video adds to the number held as text in TxtPoint, so that
 * label is the state handed on. Captions follow the language code last received by message.
 */
#include "economy/AdsManager.hpp"

#include <charconv>

#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/settings/settings.hpp"
#include "flow/Messages.hpp"

namespace gf::game {
namespace {
constexpr Name kMostrarAnuncio{"MostrarAnuncio"};
constexpr double kEsperaAntesDelVideo = 0.1;
constexpr int kSenalDeRecompensa = 25;
}  // namespace

void AdsManager::describe(TypeBuilder<AdsManager>& t) {
  t.field<&AdsManager::mySurfacingId>("mySurfacingId")
      .field<&AdsManager::testMode>("testMode")
      .field<&AdsManager::BotonRecompensa>("BotonRecompensa")
      .field<&AdsManager::TxtPoint>("TxtPoint")
      .field<&AdsManager::idiomaQueSeVaAMostarEnElVideoAd>("idiomaQueSeVaAMostarEnElVideoAd")
      .field<&AdsManager::PantallaCarganoAnuncio>("PantallaCarganoAnuncio")
      .field<&AdsManager::PantallaErrorAnuncio>("PantallaErrorAnuncio")
      .op<&AdsManager::ClickParaMostarAnuncio>("ClickParaMostarAnuncio")
      .op<&AdsManager::IdiomaElegidoRecibidorAdReward>(msg::IdiomaElegidoRecibidorAdReward)
      .op<&AdsManager::TextoDelBotonVideoRewar>(msg::TextoDelBotonVideoRewar);
}

void AdsManager::on_create() {
  const Settings defaults;
  const Settings* settings = world().service<Settings>();
  const Settings::Ads& ads = settings ? settings->ads : defaults.ads;
  gameId = ads.game_id;
  testMode = testMode || ads.test_mode;
  ads_ = world().service<Ads>();
  // Looked up once from the button; with no button or no label beneath it, caption_ stays null and
  // Caption does nothing.
  if (UiButton* boton = BotonRecompensa.get())
    caption_ = boton->object().get_in_children<UiText>(true);
}

void AdsManager::on_first_frame() {
  if (!ads_) return;
  ads_->add_listener(*this);
  // Remembers the registration so that on_remove undoes it only if it happened; a component
  // removed before its first frame has nothing to undo.
  listening_ = true;
  ads_->initialise(gameId, testMode);
}

void AdsManager::on_remove() {
  if (ads_ && listening_) ads_->remove_listener(*this);
  listening_ = false;
}

void AdsManager::Caption(std::string_view ingles, std::string_view espanol) {
  if (!caption_) return;
  if (idiomaQueSeVaAMostarEnElVideoAd == "Ingles")
    caption_->set_text(ingles);
  else if (idiomaQueSeVaAMostarEnElVideoAd == "Espanol")
    caption_->set_text(espanol);
}

// Only stores the code. The caption on screen changes at the next Caption call, so
// TextoDelBotonVideoRewar has to come after this message to show the new language.
void AdsManager::IdiomaElegidoRecibidorAdReward(std::string_view code) {
  if (idiomaQueSeVaAMostarEnElVideoAd != code) idiomaQueSeVaAMostarEnElVideoAd = code;
}

void AdsManager::TextoDelBotonVideoRewar() {
  Caption("Watch This Video to Earn 50 Coins", "Ver video para ganar 50 monedas");
}

void AdsManager::ClickParaMostarAnuncio() {
  // Disabled before the routine starts, so further presses cannot queue a second video while this
  // one is pending.
  if (UiButton* boton = BotonRecompensa.get()) boton->set_interactable(false);
  Caption("Loading Video Ad", "Cargando Anuncio");
  set_active(PantallaCarganoAnuncio, true);
  start_routine(MostrarAnuncio(), kMostrarAnuncio);
}

Routine AdsManager::MostrarAnuncio() {
  co_await wait(kEsperaAntesDelVideo);
  ShowRewardedVideo();
}

void AdsManager::ShowRewardedVideo() {
  if (ads_ && ads_->is_ready(mySurfacingId)) {
    ads_->show(mySurfacingId);
    return;
  }
  // The button stays in its loading state until a finish report or the next menu visit.
  log_line("Rewarded video is not ready at the moment! Please try again later!");
}

// A failure takes the early return; a finished video and a closed one share the steps at the end,
// and only the finished one adds a reward.
void AdsManager::on_ad_finish(std::string_view /*placement*/, AdResult result) {
  if (result == AdResult::Failed) {
    log_line("Error al cargar el anuncio");
    gf::send(PantallaCarganoAnuncio.get(), msg::ResetTimeForAdVideo);
    // The counter lets the error panel open on the first failure only; later ones still log and
    // message the loading panel.
    if (ContadorParaError == 0) {
      set_active(PantallaErrorAnuncio, true);
      ++ContadorParaError;
    }
    return;
  }
  if (result == AdResult::Finished) {
    log_line("El usuario termino de ver el anuncio y recibio la recompensa");
    if (UiText* label = TxtPoint.get()) {
      // The label only ever holds what this game wrote: a whole number, or 0 for anything else.
      const std::string& text = label->text();
      // from_chars leaves this untouched when the text does not begin with a number, so the zero
      // start matters: an empty label becomes "25", and "25" becomes "50".
      int pending = 0;
      std::from_chars(text.data(), text.data() + text.size(), pending);
      label->set_text(std::to_string(pending + kSenalDeRecompensa));
    }
  } else {
    log_line("El usuario cerro el video");
  }
  if (UiButton* boton = BotonRecompensa.get()) boton->set_interactable(true);
  gf::send(PantallaCarganoAnuncio.get(), msg::ResetTimeForAdVideo);
  Caption("Watch video to win 50 coins", "Ver video para ganar 50 monedas");
}

}  // namespace gf::game
