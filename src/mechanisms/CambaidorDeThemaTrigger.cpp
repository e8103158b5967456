/*
 * Passes an entry into its area on to MainCamera as music messages: one message with the area left
 * on, or, with EsNivel7, two and the area switched off.
 */
#include "mechanisms/CambaidorDeThemaTrigger.hpp"

#include "economy/TriggerArea.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"

namespace gf::game {

void CambaidorDeThemaTrigger::describe(TypeBuilder<CambaidorDeThemaTrigger>& t) {
  t.field<&CambaidorDeThemaTrigger::MainCamera>("MainCamera")
      .field<&CambaidorDeThemaTrigger::EsNivel7>("EsNivel7");
}

void CambaidorDeThemaTrigger::on_create() {
  area_ = own_trigger_area(object());
}

void CambaidorDeThemaTrigger::on_trigger_enter(Shape&) {
  // Any shape at all sets it off.
  gf::send(MainCamera.get(), msg::CmbiaElThema);
  if (!EsNivel7) return;
  // Has to come second: CambiadorDeThema's first handler can turn CastleTheme on and this one
  // turns it off, so the reverse order could leave both themes on.
  gf::send(MainCamera.get(), msg::CmbiaElThema2);
  if (area_) area_->set_enabled(false);
}

}  // namespace gf::game
