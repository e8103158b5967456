// The area that shows where the key is: the first time the hero walks in, the camera goes to the
// key for a few seconds while the hero waits.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace gf::game {

// Plays once per level load: it removes itself.
class DondeEstaLLave : public Component {
 public:
  ObjectRef Cam;         // the camera rig that shows the key
  ObjectRef Player;      // held still meanwhile
  ObjectRef Plataforma;  // switched on by the cinematic

  static void describe(TypeBuilder<DondeEstaLLave>& t);
  void on_trigger_enter(Shape& other) override;

 private:
  bool played_ = false;  // the removal comes at the end of the frame
};

}  // namespace gf::game
