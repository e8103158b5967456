/*
 * Changes music by pausing the sound source on its own object and switching on objects that hold
 * the other themes. CmbiaElThema chooses by level flag, and CmbiaElThema2 then trades CastleTheme
 * for RuinsTheme.
 */
#include "mechanisms/CambiadorDeThema.hpp"

#include "engine/audio/sound_source.hpp"
#include "engine/core/object.hpp"
#include "flow/Messages.hpp"

namespace gf::game {

void CambiadorDeThema::describe(TypeBuilder<CambiadorDeThema>& t) {
  t.field<&CambiadorDeThema::CastleThemeDark>("CastleThemeDark")
      .field<&CambiadorDeThema::CastleTheme>("CastleTheme")
      .field<&CambiadorDeThema::RuinsTheme>("RuinsTheme")
      .field<&CambiadorDeThema::EsNivel5>("EsNivel5")
      .field<&CambiadorDeThema::EsNivel7>("EsNivel7")
      .op<&CambiadorDeThema::CmbiaElThema>(msg::CmbiaElThema)
      .op<&CambiadorDeThema::CmbiaElThema2>(msg::CmbiaElThema2);
}

void CambiadorDeThema::on_create() {
  music_ = object().get<SoundSource>();
}

void CambiadorDeThema::CmbiaElThema() {
  if (EsNivel5) {
    if (music_) music_->pause();
    set_active(CastleThemeDark, true);
  }
  if (EsNivel7) {
    if (music_) music_->pause();
    set_active(CastleTheme, true);
  }
}

// Leaves music_ alone, so it counts on CmbiaElThema having paused the level's own music earlier.
void CambiadorDeThema::CmbiaElThema2() {
  set_active(CastleTheme, false);
  set_active(RuinsTheme, true);
}

}  // namespace gf::game
