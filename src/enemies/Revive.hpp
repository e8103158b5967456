// Puts an enemy placed in the level into its living state the first time it is switched on:
// walking slowly on the living layer, its hurt capsule on.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class CapsuleShape;
}

namespace gf::game {

class EnemyPatrol;

class Revive : public Component {
 public:
  static constexpr float kSpeed = 0.5f;

  static void describe(TypeBuilder<Revive>&) {}
  void on_create() override;

 private:
  EnemyPatrol* enemyPatrol_ = nullptr;
  CapsuleShape* capsule_ = nullptr;
};

}  // namespace gf::game
