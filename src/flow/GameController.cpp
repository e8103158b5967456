/*
 * Writes CoinsString and the shared Coins counter into a label every frame.
 */
#include "flow/GameController.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

void GameController::describe(TypeBuilder<GameController>& t) {
  t.field<&GameController::textCoins>("textCoins")
      .field<&GameController::CoinsString>("CoinsString");
}

void GameController::on_frame() {
  if (UiText* label = textCoins.get()) label->set_text(CoinsString, Coins);
}

void GameController::on_remove() {
  // A newer instance may hold the pointer by now, and then it is left alone.
  if (gamecontroller == this) gamecontroller = nullptr;
}

}  // namespace gf::game
