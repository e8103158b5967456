// One area of the dynamic difficulty: the first time the player passes, it decides from the
// health and coins its coordinator handed it whether to reveal its hidden heart.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class DificultadDinamicaHijo : public Component {
 public:
  int Health = 0;  // last handed over by the coordinator
  int Coins = 0;
  bool EsDelInicio5niveles = false;  // the first five levels: health alone decides
  bool EsDespuesdelnivel5 = false;   // later levels: health and a short purse
  int VidaMinimaParaCorazon = 0;     // at or below it the heart shows
  ObjectRef Corazon;                 // the hidden heart pickup

  static void describe(TypeBuilder<DificultadDinamicaHijo>& t);
  void on_create() override;
  void on_trigger_enter(Shape& other) override;

  void CorazonesActuales(int amount) { Health = amount; }
  void CoinsActuales(int coins) { Coins = coins; }

 private:
  void Decidir(bool revela);

  Shape* area_ = nullptr;
};

}  // namespace gf::game
