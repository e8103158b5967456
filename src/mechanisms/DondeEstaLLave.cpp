/*
 * The hero's first entry starts the key cinematic by messaging the camera and the hero, switches
 * the platform on and then removes the trigger's own object.
 */
#include "mechanisms/DondeEstaLLave.hpp"

#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void DondeEstaLLave::describe(TypeBuilder<DondeEstaLLave>& t) {
  t.field<&DondeEstaLLave::Cam>("Cam")
      .field<&DondeEstaLLave::Player>("Player")
      .field<&DondeEstaLLave::Plataforma>("Plataforma");
}

void DondeEstaLLave::on_trigger_enter(Shape& other) {
  if (played_ || other.tag() != tag::Player) return;
  // Set before anything is sent: until the removal takes effect, another shape of the hero can
  // still enter, and it must not start the cinematic twice.
  played_ = true;
  log_line("Iniciar Cinematica donde esta la llave");
  gf::send(Cam.get(), msg::AniLLave);
  gf::send(Player.get(), msg::FreezeAniLLAve);
  set_active(Plataforma, true);
  world().remove(object());
}

}  // namespace gf::game
