// Brings back level 4's lever, which went away while the hero was dead, when the hero walks
// through this area.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class RestablecerPlataformaPorScript : public Component {
 public:
  ObjectRef Palanca;

  static void describe(TypeBuilder<RestablecerPlataformaPorScript>& t);
  void on_trigger_enter(Shape& other) override;
};

}  // namespace gf::game
