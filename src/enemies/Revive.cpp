/*
 * Looks up the patrol and the capsule once at creation, then switches the object and both parts
 * on.
 */
#include "enemies/Revive.hpp"

#include "enemies/EnemyPatrol.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void Revive::on_create() {
  enemyPatrol_ = object().get<EnemyPatrol>();
  capsule_ = object().get_in_children<CapsuleShape>(true);
  object().set_active(true);
  object().set_layer(layer::Enemies);
  // An enemy without a patrol still gets its layer and its capsule.
  if (enemyPatrol_) {
    enemyPatrol_->set_enabled(true);
    enemyPatrol_->speed = kSpeed;
  }
  if (capsule_) capsule_->set_enabled(true);
}

}  // namespace gf::game
