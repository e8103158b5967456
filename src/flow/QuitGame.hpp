// The main menu's quit button.
// It asks the platform to end the program.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class QuitGame : public Component {
 public:
  static void describe(TypeBuilder<QuitGame>& t);
  void Quit();
};

}  // namespace gf::game
