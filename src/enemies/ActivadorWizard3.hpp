// A trigger further on in the wizard's level: the hero walking in brings the hidden wizard out.
// It then hovers until the hero comes near it.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class ActivadorWizard3 : public Component {
 public:
  ObjectRef Wizard3;  // starts switched off

  static void describe(TypeBuilder<ActivadorWizard3>& t);
  void on_trigger_enter(Shape& other) override;
};

}  // namespace gf::game
