// The dynamic difficulty's coordinator: it hears the player's health and the coin total and
// hands both on, every frame, to the areas along the level that may reveal a hidden heart.
#pragma once

#include <array>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class DificultadDinamicaPadre : public Component {
 public:
  int Health = 6;  // a full-health player until the first hit
  int Coins = 0;
  // Eight slots, each an area (DificultadDinamicaHijo) served only while its flag is set.
  ObjectRef CorazonHijo, CorazonHijo1, CorazonHijo2, CorazonHijo3, CorazonHijo4, CorazonHijo5,
      CorazonHijo6, CorazonHijo7;
  bool CorazonHijoActivo = false, CorazonHijo1Activo = false, CorazonHijo2Activo = false,
       CorazonHijo3Activo = false, CorazonHijo4Activo = false, CorazonHijo5Activo = false,
       CorazonHijo6Activo = false, CorazonHijo7Activo = false;

  static void describe(TypeBuilder<DificultadDinamicaPadre>& t);
  void on_frame() override;

  // "VidaActualRecibidor", from the player's health on every hit.
  void VidaActualRecibidor(int amount);
  // "MonedasActualesRecibidorDD", from the game manager every frame.
  void MonedasActualesRecibidorDD(int coins);

 private:
  struct Slot {
    ObjectRef DificultadDinamicaPadre::*hijo;
    bool DificultadDinamicaPadre::*activo;
  };
  static const std::array<Slot, 8> kSlots;

  void Repartir() const;
};

}  // namespace gf::game
