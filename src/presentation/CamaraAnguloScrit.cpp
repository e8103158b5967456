/*
 * Carries a framing change from a trigger area to the rig by message, with both ends in the same
 * class. The area's entry handler sends one message for each flag set, and the rig's handlers turn
 * them into two animator bools.
 */
#include "presentation/CamaraAnguloScrit.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kAngulo{"Angulo"};
constexpr Name kAngulo2{"Angulo2"};
}  // namespace

void CamaraAnguloScrit::describe(TypeBuilder<CamaraAnguloScrit>& t) {
  t.field<&CamaraAnguloScrit::CmCam>("CmCam")
      .field<&CamaraAnguloScrit::Left>("Left")
      .field<&CamaraAnguloScrit::Right>("Right")
      .op<&CamaraAnguloScrit::CambioDeAngulo>(msg::CambioDeAngulo)
      .op<&CamaraAnguloScrit::CambioDeAngulo2>(msg::CambioDeAngulo2);
}

void CamaraAnguloScrit::on_create() {
  animator_ = object().get<Animator>();
}

void CamaraAnguloScrit::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::Player) return;
  if (Left) gf::send(CmCam.get(), msg::CambioDeAngulo);
  // With both flags set the rig gets both messages in turn and ends with Angulo false and Angulo2
  // true.
  if (Right) gf::send(CmCam.get(), msg::CambioDeAngulo2);
}

void CamaraAnguloScrit::CambioDeAngulo() {
  if (!animator_) return;
  // The other framing is cleared before this one is set, so these handlers never leave both bools
  // true.
  animator_->set_bool(kAngulo2, false);
  animator_->set_bool(kAngulo, true);
}

void CamaraAnguloScrit::CambioDeAngulo2() {
  if (!animator_) return;
  animator_->set_bool(kAngulo, false);
  animator_->set_bool(kAngulo2, true);
}

}  // namespace gf::game
