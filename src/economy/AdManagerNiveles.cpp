/*
 * Reads the game id and test flag at creation, passes them to the ads service on the first frame,
 * and shows an advertisement on request if one is ready.
 */
#include "economy/AdManagerNiveles.hpp"

#include "engine/ads/ads.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/settings/settings.hpp"
#include "flow/Messages.hpp"

namespace gf::game {

void AdManagerNiveles::describe(TypeBuilder<AdManagerNiveles>& t) {
  t.field<&AdManagerNiveles::testMode>("testMode")
      .op<&AdManagerNiveles::ShowInterstitial>(msg::ShowInterstitial);
}

void AdManagerNiveles::on_create() {
  // Fallback when the world has no Settings service; it must outlive the reference below, which
  // may point into it.
  const Settings defaults;
  const Settings* settings = world().service<Settings>();
  const Settings::Ads& ads = settings ? settings->ads : defaults.ads;
  gameId = ads.game_id;
  // Either the component's field or the settings can turn test mode on; neither turns it off.
  testMode = testMode || ads.test_mode;
}

void AdManagerNiveles::on_first_frame() {
  if (Ads* ads = world().service<Ads>()) ads->initialise(gameId, testMode);
}

void AdManagerNiveles::ShowInterstitial() {
  Ads* ads = world().service<Ads>();
  if (ads && ads->is_ready()) {
    ads->show();
    return;
  }
  // The level goes on: the level-complete panel opens whether or not an advertisement shows.
  log_line("Interstitial ad not ready at the moment! Please try again later!");
}

}  // namespace gf::game
