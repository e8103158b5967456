#include "mechanisms/AgregadosDeLaLLave.hpp"

#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr double kVida = 2;
}  // namespace

void AgregadosDeLaLLave::describe(TypeBuilder<AgregadosDeLaLLave>&) {}

void AgregadosDeLaLLave::on_create() {
  audio_ = object().get<SoundSource>();
  area_ = object().get<CircleShape>();
}

void AgregadosDeLaLLave::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::Player) return;
  // Its own area off first: the hero's other shapes in the same step find it gone.
  if (area_ && !area_->enabled()) return;
  log_line("Sonido Tomar LLave");
  if (area_) area_->set_enabled(false);
  if (audio_) audio_->play();
  world().remove(object(), kVida);
}

}  // namespace gf::game
