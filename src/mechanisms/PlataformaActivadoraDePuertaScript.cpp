/*
 * When a shape tagged as the companion cube enters, hides the sign, messages the door, the cube
 * and the light in that same call, and starts a routine that later triggers the plate's own
 * animation.
 */
#include "mechanisms/PlataformaActivadoraDePuertaScript.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kPlataSube{"PlataSube"};
constexpr Name kSubePlataforma{"SubePlataforma"};
// Seconds from the cube's arrival to the plate's rise. PuertaSeElevaScript waits equally long
// after its message, so changing one alone puts such a door and the plate out of step.
constexpr double kEspera = 2;
}  // namespace

void PlataformaActivadoraDePuertaScript::describe(
    TypeBuilder<PlataformaActivadoraDePuertaScript>& t) {
  t.field<&PlataformaActivadoraDePuertaScript::PuertaLevadiza>("PuertaLevadiza")
      .field<&PlataformaActivadoraDePuertaScript::CuboCompania>("CuboCompania")
      .field<&PlataformaActivadoraDePuertaScript::LuzPurpura>("LuzPurpura")
      .field<&PlataformaActivadoraDePuertaScript::Senaletica>("Senaletica");
}

void PlataformaActivadoraDePuertaScript::on_create() {
  animator_ = object().get<Animator>();
}

void PlataformaActivadoraDePuertaScript::on_trigger_enter(Shape& other) {
  // The test goes by tag, while the message to break goes to the object set in CuboCompania,
  // whichever shape came in.
  if (other.tag() != tag::CuboDeCompania) return;
  set_active(Senaletica, false);
  gf::send(PuertaLevadiza.get(), msg::PuertaSeActivaYSube);
  gf::send(CuboCompania.get(), msg::DestruirCubo);
  gf::send(LuzPurpura.get(), msg::AnimatorSubeySubePlataforma);
  start_routine(SubePlataforma(), kSubePlataforma);
}

Routine PlataformaActivadoraDePuertaScript::SubePlataforma() {
  co_await wait(kEspera);
  if (animator_) animator_->set_trigger(kPlataSube);
}

}  // namespace gf::game
