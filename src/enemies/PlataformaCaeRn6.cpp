/*
 * On Cae, makes the platform's body dynamic, passes the fall on to its pieces as CaenRocas and
 * schedules its own removal.
 */
#include "enemies/PlataformaCaeRn6.hpp"

#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "flow/Messages.hpp"

namespace gf::game {
namespace {
constexpr double kHastaQuitarla = 5;
}

void PlataformaCaeRn6::describe(TypeBuilder<PlataformaCaeRn6>& t) {
  t.numbered<&PlataformaCaeRn6::Cubo>("Cubo", 1).op<&PlataformaCaeRn6::Cae>(msg::Cae);
}

void PlataformaCaeRn6::on_create() {
  body_ = object().get<Body>();
}

void PlataformaCaeRn6::Cae() {
  if (body_) body_->set_body_type(BodyType::Dynamic);
  for (const ObjectRef& r : Cubo)
    gf::send(r.get(), msg::CaenRocas);
  // The delay is handed to the world, so no routine is needed and Cae returns at once.
  world().remove(object(), kHastaQuitarla);
}

}  // namespace gf::game
