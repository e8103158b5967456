// A sign: the player's interaction shows its text panel and, for most signs, stops the game
// while it is read. The panel's close control undoes the opening.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class LetreroScript : public Component {
 public:
  ObjectRef LetreroUI;      // the sign panel
  ObjectRef TextoAMostrar;  // the sign's text
  ObjectRef BotonPausa;     // hidden while the sign is read
  bool EsVerionMovil = false;
  ObjectRef ControlesTouch;
  ObjectRef Player;
  bool ElJuegoSePausa = true;

  static void describe(TypeBuilder<LetreroScript>& t);
  void on_trigger_stay(Shape& other) override;
  // Bound to the panel's close control: the on-screen controls come back in the touch build.
  void ActivarControlesTouch();

 private:
  // The interaction that opened the panel may still be out when the panel is closed: the game
  // stood still while it was read, so the hero's pose has not ended yet. It does not open the
  // panel again; the next interaction does.
  double last_report_ = -1;  // the physics time of the last report from an interaction
  bool open_ = false, held_over_ = false;
};

}  // namespace gf::game
