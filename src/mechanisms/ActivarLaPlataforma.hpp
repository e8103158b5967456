// Reveals a chained platform (its two chains and the platform) while the hero stands in the area.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class ActivarLaPlataforma : public Component {
 public:
  ObjectRef Cadenas1, Cadenas2, LaPlataforma2;

  static void describe(TypeBuilder<ActivarLaPlataforma>& t);
  void on_trigger_stay(Shape& other) override;
};

}  // namespace gf::game
