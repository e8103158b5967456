// The target of the level buttons that fade out first: the chosen scene loads once the fader's
// overlay is opaque.
#pragma once

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "flow/SceneFader.hpp"

namespace gf::game {

class LevelSelector : public Component {
 public:
  Ref<SceneFader> fader;

  static void describe(TypeBuilder<LevelSelector>& t);

  // Bound to level buttons. Without a fader in the scene nothing happens.
  void select(std::string_view levelName);
};

}  // namespace gf::game
