// The menu's watch-a-video button: asks the advertising service for a rewarded video and, when
// the player watched it to the end, leaves a pending reward for the reward panel.
#pragma once

#include <string>
#include <string_view>

#include "engine/ads/ads.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_text.hpp"

namespace gf::game {

class AdsManager : public Component, public AdListener {
 public:
  std::string gameId;  // from the game's settings, at creation
  std::string mySurfacingId = "Rewarded_Android";
  // The build's test flag (settings) turns it on too.
  bool testMode = false;
  Ref<UiButton> BotonRecompensa;
  Ref<UiText> TxtPoint;  // the pending reward, read by RecompensaCanvasSwitchScript
  std::string idiomaQueSeVaAMostarEnElVideoAd;
  ObjectRef PantallaCarganoAnuncio, PantallaErrorAnuncio;
  int ContadorParaError = 0;

  static void describe(TypeBuilder<AdsManager>& t);
  void on_create() override;
  void on_first_frame() override;
  void on_remove() override;

  void ClickParaMostarAnuncio();
  void IdiomaElegidoRecibidorAdReward(std::string_view code);
  void TextoDelBotonVideoRewar();

  void on_ad_finish(std::string_view placement, AdResult result) override;

  // The caption label found among the button's children (tests).
  UiText* caption() const { return caption_; }

 private:
  Routine MostrarAnuncio();
  void ShowRewardedVideo();
  // Spanish or English caption after the code; none for another code.
  void Caption(std::string_view ingles, std::string_view espanol);

  Ads* ads_ = nullptr;
  UiText* caption_ = nullptr;
  bool listening_ = false;
};

}  // namespace gf::game
