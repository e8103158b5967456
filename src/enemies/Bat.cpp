/*
 * Keeps the path follower and the sound switched off from the first frame until a shape tagged
 * Player touches the trigger area, then starts both, raises the flight flag and schedules the
 * object's removal.
 */
#include "enemies/Bat.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"
#include "mechanisms/Waypoint.hpp"

namespace gf::game {
namespace {
constexpr Name kFly{"Fly"};
}

void Bat::on_create() {
  _animator = object().get<Animator>();
  waypoint_ = object().get<Waypoint>();
  _audio = object().get<SoundSource>();
}

void Bat::on_first_frame() {
  if (waypoint_) waypoint_->set_enabled(false);
  if (_audio) _audio->set_enabled(false);
}

void Bat::on_trigger_stay(Shape& other) {
  if (other.tag() != tag::Player) return;
  log_line("Bat salio a volar por cercania con el jugador");
  if (_audio) _audio->set_enabled(true);
  if (waypoint_) waypoint_->set_enabled(true);
  if (_animator) _animator->set_bool(kFly, true);
  if (!removal_scheduled_) {
    removal_scheduled_ = true;
    // Counted from waking, whether or not the hero stays: a contact at 3 s removes the bat at 15
    // s.
    world().remove(object(), kFlightSeconds);
  }
}

}  // namespace gf::game
