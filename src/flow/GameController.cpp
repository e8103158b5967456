#include "flow/GameController.hpp"

namespace gf::game {

void GameController::on_frame() {
  if (UiText* label = textCoins.get()) label->set_text(CoinsString, Coins);
}

void GameController::on_remove() {
  if (gamecontroller == this) gamecontroller = nullptr;
}

}  // namespace gf::game
