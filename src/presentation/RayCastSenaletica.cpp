#include "presentation/RayCastSenaletica.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/shape.hpp"
#include "engine/render/sprite.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void RayCastSenaletica::describe(TypeBuilder<RayCastSenaletica>& t) {
  t.field<&RayCastSenaletica::distan>("distan")
      .field<&RayCastSenaletica::EsLeft>("EsLeft")
      .field<&RayCastSenaletica::EsRight>("EsRight")
      .op<&RayCastSenaletica::ActivaLosRays>("ActivaLosRays")
      .op<&RayCastSenaletica::DesactivaLosRays>("DesactivaLosRays");
}

void RayCastSenaletica::on_create() {
  sprite_ = object().get<Sprite>();
  physics_ = world().service<PhysicsWorld>();
}

void RayCastSenaletica::on_frame() {
  if (EsLeft) cast({-1, 0}, informador_left, "El rayo choco con el player left");
  if (EsRight) cast({1, 0}, informador_right, "El rayo choco con el player right");
}

void RayCastSenaletica::cast(Vec2 direction, SignRayHit& result, const char* player_line) {
  result = {};
  if (!physics_ || !(distan > 0)) return;
  const auto hit = physics_->raycast(object().position(), direction, distan);
  if (!hit) return;
  Object& other = hit->shape->object();
  result = {ObjectRef(&other), hit->point, hit->distance};
  // The tag and then the name: an object tagged "Player" but named otherwise ends hidden. The
  // object's tag, not the shape's: the hero's body answers no tag to hazards, but it is what a
  // sign sees of the hero.
  if (other.has_tag(tag::Player)) {
    log_line(player_line);
    log_line(other.name());
    shown(true);
  }
  if (other.name() != "Player") {
    log_line("El rayo choco con otra cosa");
    log_line(other.name());
    shown(false);
  }
}

void RayCastSenaletica::ActivaLosRays() {
  shown(true);
  object().set_active(true);
}

void RayCastSenaletica::DesactivaLosRays() {
  object().set_active(false);
  shown(false);
}

void RayCastSenaletica::shown(bool visible) {
  if (sprite_) sprite_->visible = visible;
}

}  // namespace gf::game
