/*
 * Frees the rock's body when the player touches its trigger and starts the fade inherited from
 * PiezaQueCae.
 */
#include "enemies/RocasCaen.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr double kEspera = 2;
}

void RocasCaen::describe(TypeBuilder<RocasCaen>&) {}

void RocasCaen::on_create() {
  // The base looks up the sprite; without this call the rock would vanish with no visible fade.
  PiezaQueCae::on_create();
  body_ = object().get<Body>();
}

void RocasCaen::on_trigger_stay(Shape& other) {
  if (other.tag() != tag::Player) return;
  log_line("las piedras caen y matan al primer blue");
  if (body_) body_->set_body_type(BodyType::Dynamic);
  desaparecer(kEspera);
}

}  // namespace gf::game
