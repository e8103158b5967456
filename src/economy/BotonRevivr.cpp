/*
 * Answers a refusal by sounding it, triggering the disabled animation and blocking the button,
 * then lets a named routine unblock it. The shared name lets a new refusal stop the wait already
 * running.
 */
#include "economy/BotonRevivr.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/world.hpp"
#include "flow/Messages.hpp"

namespace gf::game {
namespace {
constexpr Name kDisabled{"Disabled"};
constexpr Name kReactivar{"Reactivar"};
constexpr double kRechazo = 1.0;
}  // namespace

void BotonRevivr::describe(TypeBuilder<BotonRevivr>& t) {
  t.field<&BotonRevivr::_button>("_button")
      .field<&BotonRevivr::NoSound>("NoSound")
      .op<&BotonRevivr::NoQuedanMonedas>(msg::NoQuedanMonedas)
      .routine<&BotonRevivr::Reactivar>(kReactivar);
}

void BotonRevivr::on_create() {
  animator_ = object().get<Animator>();
}

void BotonRevivr::NoQuedanMonedas() {
  world().instantiate(NoSound);
  if (animator_) animator_->set_trigger(kDisabled);
  if (UiButton* boton = _button.get()) boton->set_interactable(false);
  // A second refusal (by message; the button itself cannot be pressed) counts from itself.
  stop_routine(kReactivar);
  start_routine(Reactivar(), kReactivar);
}

// Refused at 0 s and again at 0.6 s, the button comes back at 1.6 s, not at 1 s.
Routine BotonRevivr::Reactivar() {
  co_await wait(kRechazo);
  if (UiButton* boton = _button.get()) boton->set_interactable(true);
}

}  // namespace gf::game
