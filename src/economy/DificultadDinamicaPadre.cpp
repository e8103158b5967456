/*
 * Stores the two totals it is told by message and passes them to the areas whose flag is set. The
 * slot table pairs each area field with its flag through member pointers, so one loop serves them
 * all and a single table does for every instance. Repartir runs each frame and also right after a
 * health message.
 */
#include "economy/DificultadDinamicaPadre.hpp"

#include "engine/core/messages.hpp"
#include "flow/Messages.hpp"

namespace gf::game {

using P = DificultadDinamicaPadre;

// In the order the slots are served.
const std::array<P::Slot, 8> P::kSlots{{
    {&P::CorazonHijo, &P::CorazonHijoActivo},
    {&P::CorazonHijo1, &P::CorazonHijo1Activo},
    {&P::CorazonHijo2, &P::CorazonHijo2Activo},
    {&P::CorazonHijo3, &P::CorazonHijo3Activo},
    {&P::CorazonHijo4, &P::CorazonHijo4Activo},
    {&P::CorazonHijo5, &P::CorazonHijo5Activo},
    {&P::CorazonHijo6, &P::CorazonHijo6Activo},
    {&P::CorazonHijo7, &P::CorazonHijo7Activo},
}};

void P::describe(TypeBuilder<P>& t) {
  t.field<&P::Health>("Health")
      .field<&P::Coins>("Coins")
      .field<&P::CorazonHijo>("CorazonHijo")
      .field<&P::CorazonHijoActivo>("CorazonHijoActivo")
      .field<&P::CorazonHijo1>("CorazonHijo1")
      .field<&P::CorazonHijo1Activo>("CorazonHijo1Activo")
      .field<&P::CorazonHijo2>("CorazonHijo2")
      .field<&P::CorazonHijo2Activo>("CorazonHijo2Activo")
      .field<&P::CorazonHijo3>("CorazonHijo3")
      .field<&P::CorazonHijo3Activo>("CorazonHijo3Activo")
      .field<&P::CorazonHijo4>("CorazonHijo4")
      .field<&P::CorazonHijo4Activo>("CorazonHijo4Activo")
      .field<&P::CorazonHijo5>("CorazonHijo5")
      .field<&P::CorazonHijo5Activo>("CorazonHijo5Activo")
      .field<&P::CorazonHijo6>("CorazonHijo6")
      .field<&P::CorazonHijo6Activo>("CorazonHijo6Activo")
      .field<&P::CorazonHijo7>("CorazonHijo7")
      .field<&P::CorazonHijo7Activo>("CorazonHijo7Activo")
      .op<&P::VidaActualRecibidor>(msg::VidaActualRecibidor)
      .op<&P::MonedasActualesRecibidorDD>(msg::MonedasActualesRecibidorDD);
}

void P::on_frame() {
  Repartir();
}

void P::VidaActualRecibidor(int amount) {
  Health = amount;
  // Sent at once, so an area entered before the next frame already judges by the new health.
  Repartir();
}

void P::MonedasActualesRecibidorDD(int coins) {
  // Only stored: the new count goes out with the next Repartir.
  Coins = coins;
}

void P::Repartir() const {
  for (const Slot& slot : kSlots) {
    // Read on each pass, so an area whose flag is set later gets both totals from the next pass
    // on.
    if (!(this->*slot.activo)) continue;
    Object* hijo = (this->*slot.hijo).get();
    gf::send(hijo, msg::CorazonesActuales, Health);
    gf::send(hijo, msg::CoinsActuales, Coins);
  }
}

}  // namespace gf::game
