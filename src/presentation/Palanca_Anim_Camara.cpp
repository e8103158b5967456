/*
 * Sends the camera message and then the player's freeze whenever a shape with the interact tag
 * enters; no state is kept between touches.
 */
#include "presentation/Palanca_Anim_Camara.hpp"

#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void Palanca_Anim_Camara::describe(TypeBuilder<Palanca_Anim_Camara>& t) {
  t.field<&Palanca_Anim_Camara::cam>("cam").field<&Palanca_Anim_Camara::player>("player");
}

void Palanca_Anim_Camara::on_trigger_enter(Shape& other) {
  // The player's body does not count here: a shape tagged Player fails this test too.
  if (other.tag() != tag::Interactuar) return;
  gf::send(cam.get(), msg::Ani);
  gf::send(player.get(), msg::PlayerNivel3PalancaBisagra);
}

}  // namespace gf::game
