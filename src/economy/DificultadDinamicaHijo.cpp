/*
 * Keeps the latest health and coin count and, on the player's touch, tests them against the rule
 * its flags select. Decidir then reveals the heart or not, and switches the trigger off in both
 * cases.
 */
#include "economy/DificultadDinamicaHijo.hpp"

#include <string>

#include "economy/TriggerArea.hpp"
#include "engine/core/log.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr int kMonedasDeUnJugadorPobre = 20;  // fewer than this counts as short of coins
}  // namespace

void DificultadDinamicaHijo::describe(TypeBuilder<DificultadDinamicaHijo>& t) {
  using C = DificultadDinamicaHijo;
  t.field<&C::Health>("Health")
      .field<&C::Coins>("Coins")
      .field<&C::EsDelInicio5niveles>("EsDelInicio5niveles")
      .field<&C::EsDespuesdelnivel5>("EsDespuesdelnivel5")
      .field<&C::VidaMinimaParaCorazon>("VidaMinimaParaCorazon")
      .field<&C::Corazon>("Corazon")
      .op<&C::CorazonesActuales>(msg::CorazonesActuales)
      .op<&C::CoinsActuales>(msg::CoinsActuales);
}

void DificultadDinamicaHijo::on_create() {
  area_ = own_trigger_area(object());
}

void DificultadDinamicaHijo::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::Player) return;
  if (EsDelInicio5niveles) Decidir(Health <= VidaMinimaParaCorazon);
  if (EsDespuesdelnivel5) {
    log_line("Las monedas actulaes de DD son" + std::to_string(Coins));
    log_line("Las Corazones actulaes de DD son" + std::to_string(Health));
    // Both conditions must hold, and the limits differ: health is inclusive, coins exclusive. With
    // a minimum of 2, health 2 and 19 coins reveal the heart; health 2 and 20 coins do not.
    Decidir(Health <= VidaMinimaParaCorazon && Coins < kMonedasDeUnJugadorPobre);
  }
}

void DificultadDinamicaHijo::Decidir(bool revela) {
  if (revela) set_active(Corazon, true);
  // The first passage settles it for the rest of the level.
  if (area_) area_->set_enabled(false);
}

}  // namespace gf::game
