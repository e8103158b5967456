// The controls guide: shows the touch version on phones and the keyboard version elsewhere.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class CambiarBotonesTeclasGuiaScript : public Component {
 public:
  bool EsTouch = false;
  ObjectRef Touch, Botones;

  static void describe(TypeBuilder<CambiarBotonesTeclasGuiaScript>& t);
  void on_create() override;
};

}  // namespace gf::game
