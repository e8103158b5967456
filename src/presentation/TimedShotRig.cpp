#include "presentation/TimedShotRig.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

void TimedShotRig::on_create() {
  animator_ = object().get<Animator>();
}

Routine TimedShotRig::Shot(const TimedShot& shot) {
  co_await wait(shot.first_wait);
  if (animator_) {
    if (shot.trigger)
      animator_->set_trigger(shot.parameter);
    else
      animator_->set_bool(shot.parameter, true);
  }
  co_await wait(shot.hold);
  if (animator_) {
    if (shot.trigger)
      animator_->set_trigger(shot.reset);
    else
      animator_->set_bool(shot.parameter, false);
  }
}

}  // namespace gf::game
