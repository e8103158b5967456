// A coin, or a stack of coins, lying in a level: touched by the player it adds its worth to the
// global coin count, plays its sound and vanishes.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/template.hpp"

namespace gf::game {

class AddCoins : public Component {
 public:
  int Monedas = 0;
  Template SonidoCoin;  // cloned where the template stands
  // A light kept apart from the coin, removed with it.
  bool TieneLuz = false;
  ObjectRef Luz;

  static void describe(TypeBuilder<AddCoins>& t);
  void on_create() override;
  void on_trigger_enter(Shape& other) override;

 private:
  Shape* area_ = nullptr;
};

}  // namespace gf::game
