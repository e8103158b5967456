// The lever platform: stands still until a lever (or the crusher) sends it off, then heads for
// one end marker and the other in turn, turning back at once when told while on its way.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class PlataformaMovediza : public Component {
 public:
  float speed = 0;                 // units per second
  ObjectRef targetGo, targetBack;  // swapped at every "CambiarTarget"
  ObjectRef Palanca;               // the lever on the platform
  bool LaPalancaSePega = false;    // the lever stays where it is instead of riding along

  static void describe(TypeBuilder<PlataformaMovediza>& t);
  void on_first_frame() override;
  void on_frame() override;

  void CambiarTarget();

  bool started() const { return Inicio; }

 private:
  ObjectRef current_;
  bool Inicio = false;
};

}  // namespace gf::game
