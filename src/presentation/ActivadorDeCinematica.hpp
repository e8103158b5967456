// A zone that plays a camera cinematic the first time the player walks in: the rig shows its
// shot while the player is held still, and the zone is gone for the rest of the level.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/name.hpp"
#include "engine/core/ref.hpp"

namespace gf::game {

class ActivadorDeCinematica : public Component {
 public:
  ObjectRef Cam;     // the rig object
  ObjectRef Player;  // receives the 6 s cinematic freeze
  // The message the rig answers with its shot ("AniLLave", "Accion"...); empty sends none.
  std::string VoidCinematicName;

  static void describe(TypeBuilder<ActivadorDeCinematica>& t);
  void on_create() override;
  void on_trigger_enter(Shape& other) override;

 private:
  Name message_;  // VoidCinematicName, interned once
  // Removal waits for the end of the frame: a second player shape entering in the same step
  // must not play it again.
  bool played_ = false;
};

}  // namespace gf::game
