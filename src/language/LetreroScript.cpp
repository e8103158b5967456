#include "language/LetreroScript.hpp"

#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void LetreroScript::describe(TypeBuilder<LetreroScript>& t) {
  using C = LetreroScript;
  t.field<&C::LetreroUI>("LetreroUI")
      .field<&C::TextoAMostrar>("TextoAMostrar")
      .field<&C::BotonPausa>("BotonPausa")
      .field<&C::EsVerionMovil>("EsVerionMovil")
      .field<&C::ControlesTouch>("ControlesTouch")
      .field<&C::Player>("Player")
      .field<&C::ElJuegoSePausa>("ElJuegoSePausa")
      .op<&C::ActivarControlesTouch>("ActivarControlesTouch");
}

void LetreroScript::on_trigger_stay(Shape& other) {
  if (other.tag() != tag::Interactuar) return;
  // Reports on consecutive steps are one interaction (the physics clock stands while the game
  // stands still).
  const double now = world().fixed_time();
  const bool continuing = last_report_ >= 0 && now - last_report_ < 1.5 * World::kFixedStep;
  last_report_ = now;
  if (!continuing) held_over_ = false;
  const Object* panel = LetreroUI.get();
  if (open_ && panel && !panel->active_self()) held_over_ = continuing;  // closed meanwhile
  if (held_over_) return;
  open_ = true;
  log_line("Se muestra el texto del letrero");
  set_active(LetreroUI, true);
  set_active(TextoAMostrar, true);
  set_active(BotonPausa, false);
  if (EsVerionMovil) {
    gf::send(Player.get(), msg::InteractuarTouchUp);
    set_active(ControlesTouch, false);
  }
  // With the clock stopped no further reports come until the close control resumes it.
  if (ElJuegoSePausa) world().set_time_scale(0);
}

void LetreroScript::ActivarControlesTouch() {
  if (EsVerionMovil) set_active(ControlesTouch, true);
}

}  // namespace gf::game
