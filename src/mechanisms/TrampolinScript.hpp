// The trampoline: the hero who lands on it is thrown up higher than a jump.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class TrampolinScript : public Component {
 public:
  ObjectRef player;  // receives "Impulso" at every entry

  static void describe(TypeBuilder<TrampolinScript>& t);
  void on_trigger_enter(Shape& other) override;
};

}  // namespace gf::game
