/*
 * Removes the Blue object about a second after a Player-tagged shape is found in the trigger. Two
 * chained routines do it: the first waits, then plays the sound and sets the death animation off;
 * the second waits again and removes the object. Disabling the box at first contact keeps the
 * chain from starting twice.
 */
#include "enemies/MuertePorRocas.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kTiempoParaMorir{"TiempoParaMorir"};
constexpr Name kTiempoParaMorir2{"TiempoParaMorir2"};
constexpr Name kEnemyDie{"EnemyDie"};
constexpr double kEspera = 0.5;
}  // namespace

void MuertePorRocas::describe(TypeBuilder<MuertePorRocas>& t) {
  t.field<&MuertePorRocas::Blue>("Blue")
      .routine<&MuertePorRocas::TiempoParaMorir>(kTiempoParaMorir)
      .routine<&MuertePorRocas::TiempoParaMorir2>(kTiempoParaMorir2);
}

void MuertePorRocas::on_create() {
  animator_ = object().get_in_parents<Animator>();
  audio_ = object().get<SoundSource>();
  box_ = object().get<BoxShape>();
}

void MuertePorRocas::on_trigger_stay(Shape& other) {
  if (other.tag() != tag::Player) return;
  if (box_ && !box_->enabled()) return;  // a second shape of the player in the same step
  log_line("Blue por las rocas que caen");
  if (box_) box_->set_enabled(false);
  start_routine(kTiempoParaMorir);
}

Routine MuertePorRocas::TiempoParaMorir() {
  co_await wait(kEspera);
  if (audio_) audio_->play();
  if (animator_) animator_->set_trigger(kEnemyDie);
  // Started only now, so the waits add up: 0.5 + 0.5 = 1 s from contact to removal.
  start_routine(kTiempoParaMorir2);
}

Routine MuertePorRocas::TiempoParaMorir2() {
  co_await wait(kEspera);
  // Blue may have gone or been marked for removal during the waits; then nothing is left to do.
  if (Object* blue = Blue.get(); blue && !blue->removal_pending()) world().remove(*blue);
}

}  // namespace gf::game
