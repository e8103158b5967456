/*
 * Turns an Enemy-tagged shape's entry into a CaenRocas message for each Cubo reference, then plays
 * the object's sound if it has one.
 */
#include "enemies/DestruirParedPorGolpe.hpp"

#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void DestruirParedPorGolpe::describe(TypeBuilder<DestruirParedPorGolpe>& t) {
  t.numbered<&DestruirParedPorGolpe::Cubo>("Cubo");
}

void DestruirParedPorGolpe::on_create() {
  box_ = object().get<BoxShape>();
  audio_ = object().get<SoundSource>();
}

void DestruirParedPorGolpe::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::Enemy) return;
  // Two shapes of a crusher arriving in one step are one blow.
  if (box_ && !box_->enabled()) return;
  // The box's enabled flag is also the record that the wall has broken, which the test above
  // reads.
  if (box_) box_->set_enabled(false);
  for (const ObjectRef& r : Cubo)
    gf::send(r.get(), msg::CaenRocas);
  if (audio_) audio_->play();
  log_line("Elcrusher choco con la pared");
}

}  // namespace gf::game
