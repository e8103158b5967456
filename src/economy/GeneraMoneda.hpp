// The coin hidden in a breakable vase: breaking the vase shows it, and it is taken as any coin.
// Told by the message "GeneradorDeMoneda".
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class GeneraMoneda : public Component {
 public:
  ObjectRef Moneda;  // a switched-off coin (AddCoins)

  static void describe(TypeBuilder<GeneraMoneda>& t);
  void GeneradorDeMoneda();
};

}  // namespace gf::game
