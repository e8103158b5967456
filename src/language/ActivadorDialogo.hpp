// The area beside a speaker: the player's interaction there opens the dialogue box and freezes
// the player while it runs. The dialogue removes it when it ends.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/ui/ui_image.hpp"

namespace gf::game {

class ActivadorDialogo : public Component {
 public:
  Ref<UiPanel> Dialogo;  // the box to open
  ObjectRef player;

  static void describe(TypeBuilder<ActivadorDialogo>& t);
  void on_trigger_enter(Shape& other) override;
};

}  // namespace gf::game
