// Remembers the world of the level being played and, back in the menu, reopens the level
// selector on that world, then leaves the scene.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "flow/Statics.hpp"

namespace gf::game {

class AcivarCanvasDeLaUltimaUbicacionEnElMenu : public Component {
 public:
  // The world of the last level played, kept across the scene load back to the menu.
  static inline bool& Mundo1Static = statics.Mundo1Static;
  static inline bool& Mundo2Static = statics.Mundo2Static;
  static inline bool& Mundo3Static = statics.Mundo3Static;

  // ---- scene fields
  // In the menu the panel switcher's object; in a level anything that answers the selector
  // messages (the game manager's object ignores them).
  ObjectRef CambiadorDeCanvasLozalizaciones;
  ObjectRef AdManager;
  bool EsElMenu = false;
  bool Mundo1 = false, Mundo2 = false, Mundo3 = false;  // in a level: its world

  static void describe(TypeBuilder<AcivarCanvasDeLaUltimaUbicacionEnElMenu>& t);
  void on_frame() override;

 private:
  bool leaving_ = false;
};

}  // namespace gf::game
