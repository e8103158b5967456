/*
 * Shows the object's sprite on the player's stay reports and hides it on a leave; the recorded
 * time of the last leave keeps a stay from the same step from showing it again.
 */
#include "presentation/ActSenaleticaPalanca.hpp"

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/shape.hpp"
#include "engine/render/sprite.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void ActSenaleticaPalanca::on_create() {
  sprite_ = object().get<Sprite>();
}

void ActSenaleticaPalanca::on_trigger_stay(Shape& other) {
  if (!sprite_ || other.tag() != tag::Player) return;
  if (world().fixed_time() == hidden_at_) return;
  sprite_->visible = true;
}

void ActSenaleticaPalanca::on_trigger_leave(Shape&) {
  hidden_at_ = world().fixed_time();
  if (sprite_) sprite_->visible = false;
}

}  // namespace gf::game
