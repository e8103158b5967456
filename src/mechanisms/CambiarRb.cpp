/*
 * Makes the object's body static on CambiarElRB2D, so gravity and contacts no longer move it;
 * nothing here turns it back.
 */
#include "mechanisms/CambiarRb.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/body.hpp"
#include "flow/Messages.hpp"

namespace gf::game {

void CambiarRb::describe(TypeBuilder<CambiarRb>& t) {
  t.op<&CambiarRb::CambiarElRB2D>(msg::CambiarElRB2D);
}

void CambiarRb::on_create() {
  body_ = object().get<Body>();
}

void CambiarRb::CambiarElRB2D() {
  if (body_) body_->set_body_type(BodyType::Static);
}

}  // namespace gf::game
