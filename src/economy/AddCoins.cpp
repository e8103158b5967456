/*
 * Finds its trigger area at creation and does the rest in one pass when a player shape enters:
 * pay, shut the area, sound, removal and log line.
 */
#include "economy/AddCoins.hpp"

#include <string>

#include "economy/TriggerArea.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "flow/GameManager.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {}

void AddCoins::describe(TypeBuilder<AddCoins>& t) {
  t.field<&AddCoins::Monedas>("Monedas")
      .field<&AddCoins::SonidoCoin>("SonidoCoin")
      .field<&AddCoins::TieneLuz>("TieneLuz")
      .field<&AddCoins::Luz>("Luz");
}

void AddCoins::on_create() {
  area_ = own_trigger_area(object());
}

void AddCoins::on_trigger_enter(Shape& other) {
  // Anything else that touches the coin leaves it in place.
  if (other.tag() != tag::Player) return;
  GameManager::SumarMonedas(Monedas);
  // Off at once: a second shape of the player in the same step takes nothing more.
  if (area_) area_->set_enabled(false);
  world().instantiate(SonidoCoin);
  world().remove(object());
  log_line("Se Recogio" + std::to_string(Monedas) + "Monedas");
  // The light is a separate object, so removing the coin's object is not relied on to take it
  // away.
  if (TieneLuz && Luz) world().remove(*Luz);
}

}  // namespace gf::game
