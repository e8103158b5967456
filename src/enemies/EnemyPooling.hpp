// A spawner that keeps switched-off copies of an enemy as its children and sends one out from
// its own place every few seconds, making a new copy when all are out (up to `maxAmount`).
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template.hpp"

namespace gf::game {

class EnemyPooling : public Component {
 public:
  Template enemyTemplate;
  int amount = 10;
  int instantiateGap = 5;  // whole seconds between two spawns
  // At most this many copies; 0 for no bound. Enemies that can never die (held behind a shut
  // gate) would otherwise pile up on one spot for as long as the level is left running.
  int maxAmount = 0;

  static void describe(TypeBuilder<EnemyPooling>& t);
  void on_first_frame() override;

  void InitializePool();
  // A new switched-off copy among the children; null when the template is unset or broken.
  Object* AddEnemyToPool();
  // The first child switched off by its own flag, or a new copy; moved here and switched on.
  // Null (nothing sent out) when there is neither, or when every copy of a bounded pool is out.
  Object* GetEnemyFromPool();

 private:
  bool full_told_ = false;
};

}  // namespace gf::game
