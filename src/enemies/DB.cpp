/*
 * Removes the object of an entering shape tagged BigBullet, unless its removal is already pending;
 * the log line is written either way.
 */
#include "enemies/DB.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void DB::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::BigBullet) return;
  Object& bala = other.object();
  if (!bala.removal_pending()) world().remove(bala);
  log_line("se destruyo la bala");
}

}  // namespace gf::game
