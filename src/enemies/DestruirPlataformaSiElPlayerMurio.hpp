// A platform that only lasts the player's life: when the player's object goes off (the death),
// the platform is removed, so that a revived player finds the level as it was set out.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace gf::game {

class DestruirPlataformaSiElPlayerMurio : public Component {
 public:
  ObjectRef Player;  // found by the tag "Player" on the first frame

  static void describe(TypeBuilder<DestruirPlataformaSiElPlayerMurio>& t);
  void on_first_frame() override;
  void on_frame() override;

 private:
  bool found_ = false;  // a player that was found and then removed is gone, not alive
};

}  // namespace gf::game
