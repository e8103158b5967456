/*
 * When a shape tagged as the companion cube enters, frees ObjectToReset from its parent, then
 * moves the entering object to the fixed point.
 */
#include "mechanisms/ResetPositionObject.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void ResetPositionObject::describe(TypeBuilder<ResetPositionObject>& t) {
  t.field<&ResetPositionObject::ObjectToReset>("ObjectToReset")
      .field<&ResetPositionObject::PosX>("PosX")
      .field<&ResetPositionObject::PosY>("PosY")
      .field<&ResetPositionObject::PosZ>("PosZ");
}

void ResetPositionObject::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::CuboDeCompania) return;
  // Comes before the move, so a carried cube no longer follows its carrier once placed.
  if (Object* o = ObjectToReset.get()) o->set_parent(nullptr, true);
  other.object().set_position({PosX, PosY});
}

}  // namespace gf::game
