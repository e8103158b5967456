// A presence trigger: up to four objects of the level stay hidden until the hero stands in the
// area, and stay shown after.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class StayObjetoActivadorScript : public Component {
 public:
  ObjectRef Objeto1, Objeto2, Objeto3, Objeto4;
  // Which of the four are in use.
  bool UnObjeto = false, DosObjetos = false, TresObjetos = false, CuatroObjetos = false;

  static void describe(TypeBuilder<StayObjetoActivadorScript>& t);
  void on_create() override;
  void on_trigger_stay(Shape& other) override;

 private:
  void show(bool on);
};

}  // namespace gf::game
