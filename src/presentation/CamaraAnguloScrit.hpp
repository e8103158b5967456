// Switches the camera rig between two framings as the player walks through a level: a trigger
// area tells the rig, and the rig keeps the framing until the next switch.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace gf {
class Animator;
}

namespace gf::game {

// One component in two roles: on a trigger area `CmCam`, `Left` and `Right` say what to tell the
// rig; on the rig it answers the two messages through its own animator.
class CamaraAnguloScrit : public Component {
 public:
  ObjectRef CmCam;     // the rig object
  bool Left = false;   // "CambioDeAngulo": the framing "Angulo"
  bool Right = false;  // "CambioDeAngulo2", after the first when both are set: "Angulo2"

  static void describe(TypeBuilder<CamaraAnguloScrit>& t);
  void on_create() override;
  void on_trigger_enter(Shape& other) override;

  // ---- named messages (rig side)
  void CambioDeAngulo();
  void CambioDeAngulo2();

 private:
  Animator* animator_ = nullptr;  // rig side only
};

}  // namespace gf::game
