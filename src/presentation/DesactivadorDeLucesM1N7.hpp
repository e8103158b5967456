// The way out of the castle's seventh level: stepping outside puts the indoor lights out and,
// a second later, lets the sun's rays in. It acts on every entry.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace gf::game {

class DesactivadorDeLucesM1N7 : public Component {
 public:
  ObjectRef Chandeliers, SimplesCandles, Adornos, Acido;  // the indoor lights, off
  ObjectRef RayosDeSol1, RayosDeSol2;                     // the sun's rays, on 1 s later

  static void describe(TypeBuilder<DesactivadorDeLucesM1N7>& t);
  void on_trigger_enter(Shape& other) override;

 private:
  Routine RayosDeSol();
};

}  // namespace gf::game
