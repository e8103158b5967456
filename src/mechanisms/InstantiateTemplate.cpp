/*
 * Copies the template to the position of point on request and, for a positive livingTime,
 * schedules the copy's removal.
 */
#include "mechanisms/InstantiateTemplate.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace gf::game {

void InstantiateTemplate::describe(TypeBuilder<InstantiateTemplate>& t) {
  t.field<&InstantiateTemplate::templateObject>("templateObject")
      .field<&InstantiateTemplate::point>("point")
      .field<&InstantiateTemplate::livingTime>("livingTime")
      .op<&InstantiateTemplate::Instantiate>("Instantiate");
}

void InstantiateTemplate::Instantiate() {
  const Object* at = point.get();
  // Without a point there is no place to put a clone, so the request is dropped.
  if (!at) return;
  Object* clone = world().instantiate(templateObject, at->position(), 0.f);
  if (clone && livingTime > 0) world().remove(*clone, livingTime);
}

}  // namespace gf::game
