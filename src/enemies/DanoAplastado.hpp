// A sensor under a moving platform: the player entering it turns the platform back before it
// squeezes the player.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace gf::game {

class DanoAplastado : public Component {
 public:
  ObjectRef Plataforma;  // the moving platform, told "CambiarTarget"

  static void describe(TypeBuilder<DanoAplastado>& t);
  void on_trigger_enter(Shape& other) override;
};

}  // namespace gf::game
