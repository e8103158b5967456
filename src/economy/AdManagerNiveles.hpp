// A level's interstitial advertisement: shown, when one is ready, as the level's gem asks for
// it just before the level-complete panel.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class AdManagerNiveles : public Component {
 public:
  std::string gameId;  // from the game's settings, at creation
  bool testMode = false;

  static void describe(TypeBuilder<AdManagerNiveles>& t);
  void on_create() override;
  void on_first_frame() override;

  void ShowInterstitial();
};

}  // namespace gf::game
