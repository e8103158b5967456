// The trigger area a pickup switches off once it is taken, so that no later touch counts.
#pragma once

#include "engine/core/object.hpp"
#include "engine/physics/shape.hpp"

namespace gf::game {

// The first trigger shape on the object (its circle, box or outline), or null.
inline Shape* own_trigger_area(const Object& o) {
  for (const auto& c : o.components())
    if (auto* s = dynamic_cast<Shape*>(c.get()); s && s->is_trigger()) return s;
  return nullptr;
}

}  // namespace gf::game
