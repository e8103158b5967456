// The switch of level 6's falling platform: anything that comes into its area drops the platform.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class PlataformaRN6 : public Component {
 public:
  ObjectRef Plataforma;  // receives "Cae" at every entry, of any shape

  static void describe(TypeBuilder<PlataformaRN6>& t);
  void on_trigger_enter(Shape& other) override;
};

}  // namespace gf::game
