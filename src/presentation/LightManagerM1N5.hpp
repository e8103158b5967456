// The lights of the castle's fifth level, part by part: each zone crossed lights the part ahead
// and destroys the sets left behind, so only the lights near the player cost anything.
#pragma once

#include <array>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace gf::game {

// One component per zone, with the flag of its part set; each flag set acts, in part order.
// The zones are meant to be crossed in order: nothing brings a destroyed set back.
class LightManagerM1N5 : public Component {
 public:
  bool EsPrimeraParte = false;  // part one on
  bool EsSegundaParte = false;  // part one gone; part two and the shared set on
  bool EsTerceraParte = false;  // part two and the sets of parts one and two gone; part three on
  bool EsCuartaParte = false;   // the shared set off

  // Each a parent of lights and decorations: acid glow, simple candles, chandeliers, ornaments.
  ObjectRef AcidoParte1, SimplesCandlesParte1, ChandeliersParte1, AdornosParte1;
  ObjectRef AcidoParte2, SimplesCandlesParte2, ChandeliersParte2, AdornosParte2;
  ObjectRef AcidoParte3, SimplesCandlesParte3, ChandeliersParte3, AdornosParte3;
  // Lit through parts two and three.
  ObjectRef AcidoSeguTer, SimplesCandlesSeguTer, ChandeliersSeguTer, AdornosSeguTer;
  // Lit through parts one and two.
  ObjectRef SimplesCandlesPriSegu, ChandeliersPriSegu, AdornosPriSegu;

  static void describe(TypeBuilder<LightManagerM1N5>& t);
  void on_trigger_enter(Shape& other) override;

 private:
  using Set4 = std::array<ObjectRef*, 4>;
  Set4 parte1() {
    return {&AcidoParte1, &SimplesCandlesParte1, &ChandeliersParte1, &AdornosParte1};
  }
  Set4 parte2() {
    return {&AcidoParte2, &SimplesCandlesParte2, &ChandeliersParte2, &AdornosParte2};
  }
  Set4 parte3() {
    return {&AcidoParte3, &SimplesCandlesParte3, &ChandeliersParte3, &AdornosParte3};
  }
  Set4 segu_ter() {
    return {&AcidoSeguTer, &SimplesCandlesSeguTer, &ChandeliersSeguTer, &AdornosSeguTer};
  }
};

}  // namespace gf::game
