/*
 * Sends the fall message to three groups of referenced objects in one go when a shape tagged
 * Player is on the plate, then switches off the box that reported it.
 */
#include "enemies/CaePlataforma.hpp"

#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void CaePlataforma::describe(TypeBuilder<CaePlataforma>& t) {
  // The 1 is the number in the first name: Bloque[0] is "Bloque1" and Bloque[4] is "Bloque5",
  // while the chains count from 0.
  t.numbered<&CaePlataforma::Bloque>("Bloque", 1)
      .numbered<&CaePlataforma::Cadena>("Cadena")
      .numbered<&CaePlataforma::CadenaB>("CadenaB");
}

void CaePlataforma::on_create() {
  audio_ = object().get<SoundSource>();
  box_ = object().get<BoxShape>();
}

void CaePlataforma::on_trigger_stay(Shape& other) {
  if (other.tag() != tag::Player) return;
  // A second shape of the player reported in the same step finds the plate already spent.
  if (box_ && !box_->enabled()) return;
  if (audio_) audio_->play();
  log_line("la platafroma se cae");
  for (const ObjectRef& r : Bloque)
    gf::send(r.get(), msg::CaenRocas);
  for (const ObjectRef& r : Cadena)
    gf::send(r.get(), msg::CaenRocas);
  for (const ObjectRef& r : CadenaB)
    gf::send(r.get(), msg::CaenRocas);
  // Stay reports repeat while the contact lasts, so with the box left on, each of them would send
  // all the messages again.
  if (box_) box_->set_enabled(false);
}

}  // namespace gf::game
