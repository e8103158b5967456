// A one-shot trigger of the hero: switches one object of the level off and removes another.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class DesactivarObjetoScript : public Component {
 public:
  ObjectRef ObjetoParaDesactivadr;
  bool Desativar = false;
  ObjectRef ObjetoParaDestruir;
  bool Destruir = false;

  static void describe(TypeBuilder<DesactivarObjetoScript>& t);
  void on_create() override;
  void on_trigger_enter(Shape& other) override;

 private:
  Shape* area_ = nullptr;
};

}  // namespace gf::game
