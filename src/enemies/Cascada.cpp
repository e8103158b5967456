/*
 * Sends the fall message to the blocks in index order through one shared routine, while the
 * subclasses supply the trigger, the first wait and anything done at the start. One is set off by
 * the player entering a shape that then switches itself off, the other by a message.
 */
#include "enemies/Cascada.hpp"

#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kFallStart{"FallStart"};
}

// T is the concrete class being described, though the members named here belong to Cascada; each
// subclass calls this before adding its own entries.
template <class T>
void Cascada::describe_cascada(TypeBuilder<T>& t) {
  t.template field<&Cascada::Timepo>("Timepo", Range::at_least(0))
      .template numbered<&Cascada::Cubo>("Cubo")
      .template routine<&Cascada::FallStart>(kFallStart);
}

Routine Cascada::FallStart() {
  al_empezar();
  co_await wait(primera_espera());
  // Stops one short of the end so that no wait follows the last message. On the plate with Timepo
  // 0.05, block 0 is due at 0.05 s and block 12 at 0.65 s.
  for (int k = 0; k + 1 < kCubos; ++k) {
    gf::send(Cubo[std::size_t(k)].get(), msg::CaenRocas);
    co_await wait(Timepo);
  }
  gf::send(Cubo[kCubos - 1].get(), msg::CaenRocas);
}

void PlataformasFallScript::describe(TypeBuilder<PlataformasFallScript>& t) {
  describe_cascada(t);
  t.field<&PlataformasFallScript::TieneAudio>("TieneAudio")
      .field<&PlataformasFallScript::RocasCaenSonido>("RocasCaenSonido");
}

void PlataformasFallScript::on_create() {
  shape_ = object().get<Shape>();
}

void PlataformasFallScript::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::Player) return;
  // Two shapes of the player entering in one step are one step on the plate.
  if (shape_ && !shape_->enabled()) return;
  if (shape_) shape_->set_enabled(false);
  start_routine(kFallStart);
}

void PlataformasFallScript::al_empezar() {
  if (TieneAudio) world().instantiate(RocasCaenSonido);
}

void DesapareceBloqueoRN4::describe(TypeBuilder<DesapareceBloqueoRN4>& t) {
  describe_cascada(t);
  t.op<&DesapareceBloqueoRN4::Hide>(msg::Hide);
}

void DesapareceBloqueoRN4::Hide() {
  start_routine(kFallStart);
}

}  // namespace gf::game
