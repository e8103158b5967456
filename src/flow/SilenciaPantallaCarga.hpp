// On the loading screen: when the screen first shows, the background music stops so the next
// scene starts in silence.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class SilenciaPantallaCarga : public Component {
 public:
  ObjectRef MainCamera;  // holds the mute button component

  static void describe(TypeBuilder<SilenciaPantallaCarga>& t);
  void on_create() override;
};

}  // namespace gf::game
