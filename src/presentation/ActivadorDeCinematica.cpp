/*
 * Runs one cinematic per zone: the shot's name becomes a message once at creation, and the
 * player's first entry sends it to the rig, freezes the player and removes the zone.
 */
#include "presentation/ActivadorDeCinematica.hpp"

#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void ActivadorDeCinematica::describe(TypeBuilder<ActivadorDeCinematica>& t) {
  t.field<&ActivadorDeCinematica::Cam>("Cam")
      .field<&ActivadorDeCinematica::Player>("Player")
      .field<&ActivadorDeCinematica::VoidCinematicName>("VoidCinematicName");
}

void ActivadorDeCinematica::on_create() {
  // An empty name leaves message_ empty, which skips the rig's message later; the player's freeze
  // is sent all the same.
  if (!VoidCinematicName.empty()) message_ = Name::intern(VoidCinematicName);
}

void ActivadorDeCinematica::on_trigger_enter(Shape& other) {
  if (played_ || other.tag() != tag::Player) return;
  played_ = true;
  log_line("Iniciar Cinematica");
  if (!message_.empty()) gf::send(Cam.get(), message_);
  gf::send(Player.get(), msg::PlayerFreezeCinematicas);
  world().remove(object());
}

}  // namespace gf::game
