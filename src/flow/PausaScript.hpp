// The pause panel of a level: the pause button stops game time; resuming (the panel's continue,
// and every close control of the shop and signs) lets it run again.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class PausaScript : public Component {
 public:
  ObjectRef CanvasPausa, GridPausa;

  static void describe(TypeBuilder<PausaScript>& t);

  void ActivataBotonPausa();
  // The only operation that sets the time scale back to 1. Hiding the panel is the close
  // control's own call; controls that leave the scene call this first, since the time scale
  // outlives scene loads.
  void Reanudar();
};

}  // namespace gf::game
