// Switch-on triggers: when the hero (ActivarObjetoScript) or the companion cube (CambioDeBloque)
// comes into the area, an object of the level appears, at once or after a delay, and the area is
// spent.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/name.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"

namespace gf::game {

class ActivarObjetoScript : public Component {
 public:
  ObjectRef ObjetoParaActivar;
  bool OnOff = false;      // the object's state at creation
  bool ConTiempo = false;  // switch it on after TimeParaActivar seconds
  float TimeParaActivar = 0;

  ActivarObjetoScript();
  static void describe(TypeBuilder<ActivarObjetoScript>& t);
  void on_create() override;
  void on_trigger_enter(Shape& other) override;

 protected:
  explicit ActivarObjetoScript(Name tag) : tag_(tag) {}
  template <class T>
  static void describe_fields(TypeBuilder<T>& t);

 private:
  void switch_on();
  Routine Activar();  // one per entry while ConTiempo

  Name tag_;  // who sets it off
  Shape* area_ = nullptr;
};

class CambioDeBloque : public ActivarObjetoScript {
 public:
  CambioDeBloque();
  static void describe(TypeBuilder<CambioDeBloque>& t);
};

}  // namespace gf::game
