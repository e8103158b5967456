/*
 * Raises an animator flag for a fixed span: the scene operation starts a routine by name, which
 * waits, sets the bool, waits again and clears it.
 */
#include "enemies/AnimacionesCamNivel4.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {
namespace {
constexpr Name kPlay{"PlayAnimacionCrusher"};
constexpr Name kCinematicCrusher{"CinematicCrusher"};
constexpr double kAntes = 0.5;
// Counted from the moment the flag rises, so it falls 0.5 + 5.3 = 5.8 s after the event.
constexpr double kDura = 5.3;
}  // namespace

void AnimacionesCamNivel4::describe(TypeBuilder<AnimacionesCamNivel4>& t) {
  t.op<&AnimacionesCamNivel4::AnimacionCrusher>("AnimacionCrusher")
      .routine<&AnimacionesCamNivel4::PlayAnimacionCrusher>(kPlay);
}

void AnimacionesCamNivel4::on_create() {
  animator_ = object().get<Animator>();
}

void AnimacionesCamNivel4::AnimacionCrusher() {
  start_routine(kPlay);
}

Routine AnimacionesCamNivel4::PlayAnimacionCrusher() {
  co_await wait(kAntes);
  if (animator_) animator_->set_bool(kCinematicCrusher, true);
  co_await wait(kDura);
  if (animator_) animator_->set_bool(kCinematicCrusher, false);
}

}  // namespace gf::game
