// A minimal coin label with a counter of its own, independent of the game manager's coins.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/ui_text.hpp"
#include "flow/Statics.hpp"

namespace gf::game {

class GameController : public Component {
 public:
  // No other component changes it.
  static inline int& Coins = statics.GameControllerCoins;
  // The instance created most recently; null once it is removed.
  static inline GameController*& gamecontroller = statics.gamecontroller;

  Ref<UiText> textCoins;
  std::string CoinsString = "Coins";

  static void describe(TypeBuilder<GameController>& t);
  void on_create() override { gamecontroller = this; }
  void on_frame() override;
  void on_remove() override;
};

}  // namespace gf::game
