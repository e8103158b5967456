/*
 * Removes the hint and turns off its own area when the companion cube enters; the hero and other
 * shapes leave both untouched.
 */
#include "mechanisms/GuiaCuboDesaparece.hpp"

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void GuiaCuboDesaparece::describe(TypeBuilder<GuiaCuboDesaparece>& t) {
  t.field<&GuiaCuboDesaparece::GuiaCuboAnimado>("GuiaCuboAnimado");
}

void GuiaCuboDesaparece::on_create() {
  area_ = object().get<BoxShape>();
}

void GuiaCuboDesaparece::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::CuboDeCompania) return;
  // The hint may already be gone or never set; the area is turned off regardless.
  if (Object* hint = GuiaCuboAnimado.get()) world().remove(*hint);
  if (area_) area_->set_enabled(false);
}

}  // namespace gf::game
