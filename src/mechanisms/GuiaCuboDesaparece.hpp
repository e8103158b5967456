// The hint that shows where the cube goes: it goes away once the cube has been brought past it.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace gf::game {

class GuiaCuboDesaparece : public Component {
 public:
  ObjectRef GuiaCuboAnimado;

  static void describe(TypeBuilder<GuiaCuboDesaparece>& t);
  void on_create() override;
  void on_trigger_enter(Shape& other) override;

 private:
  Shape* area_ = nullptr;
};

}  // namespace gf::game
