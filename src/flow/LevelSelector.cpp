/*
 * Passes the scene name from a level button to the linked fader, which checks it before fading out
 * and loading.
 */
#include "flow/LevelSelector.hpp"

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

void LevelSelector::describe(TypeBuilder<LevelSelector>& t) {
  t.field<&LevelSelector::fader>("fader").op<&LevelSelector::select>("select");
}

void LevelSelector::select(std::string_view levelName) {
  if (SceneFader* f = fader.get()) f->FadeTo(levelName);
}

}  // namespace gf::game
