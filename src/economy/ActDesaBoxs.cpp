/*
 * Switches the object's own trigger area off at creation and on again when the message arrives;
 * without an area neither step acts.
 */
#include "economy/ActDesaBoxs.hpp"

#include "economy/TriggerArea.hpp"
#include "flow/Messages.hpp"

namespace gf::game {

void ActDesaBoxs::describe(TypeBuilder<ActDesaBoxs>& t) {
  t.op<&ActDesaBoxs::ActivaElBoxVendedor>(msg::ActivaElBoxVendedor);
}

void ActDesaBoxs::on_create() {
  area_ = own_trigger_area(object());
  if (area_) area_->set_enabled(false);
}

void ActDesaBoxs::ActivaElBoxVendedor() {
  if (area_) area_->set_enabled(true);
}

}  // namespace gf::game
