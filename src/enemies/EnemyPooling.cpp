/*
 * Fills itself with inactive children on the first frame, then has GetEnemyFromPool called by
 * name, first after one second and then at every gap. An enemy returns to the pool just by being
 * switched off: the child's own active flag is the record of which copies are free.
 */
#include "enemies/EnemyPooling.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace gf::game {
namespace {
constexpr Name kGetEnemyFromPool{"GetEnemyFromPool"};
constexpr double kFirstSpawn = 1;
}  // namespace

void EnemyPooling::describe(TypeBuilder<EnemyPooling>& t) {
  t.field<&EnemyPooling::enemyTemplate>("enemyTemplate")
      .field<&EnemyPooling::amount>("amount")
      .field<&EnemyPooling::instantiateGap>("instantiateGap")
      .field<&EnemyPooling::maxAmount>("maxAmount", Range::at_least(0))
      .op<&EnemyPooling::GetEnemyFromPool>(kGetEnemyFromPool);
}

void EnemyPooling::on_first_frame() {
  InitializePool();
  int gap = instantiateGap;
  if (gap < 1) {
    // A gap of 0 would send an enemy out every frame and grow the pool without end.
    log_line("EnemyPooling on '" + object().name() + "': instantiateGap " + std::to_string(gap) +
             " is below 1 second; 1 is used");
    gap = 1;
  }
  call_repeating(kGetEnemyFromPool, kFirstSpawn, double(gap));
}

void EnemyPooling::InitializePool() {
  for (int i = 0; i < amount; ++i)
    AddEnemyToPool();
}

Object* EnemyPooling::AddEnemyToPool() {
  Object* clone = world().instantiate(enemyTemplate, object().position(), 0.f, &object());
  if (clone) clone->set_active(false);
  return clone;
}

Object* EnemyPooling::GetEnemyFromPool() {
  Object* chosen = nullptr;
  for (Object* child : object().children())
    if (!child->active_self() && !child->removal_pending()) {
      chosen = child;
      break;
    }
  // With maxAmount 3 and three children out, nothing is sent. Children waiting for removal still
  // count here, though the search above passes them over.
  if (!chosen && maxAmount > 0 && static_cast<int>(object().children().size()) >= maxAmount) {
    if (!full_told_)
      log_line("EnemyPooling on '" + object().name() + "': all " + std::to_string(maxAmount) +
               " out; the next goes out when one comes back");
    // Never cleared, so a full pool is logged once and not at every spawn.
    full_told_ = true;
    return nullptr;
  }
  if (!chosen) chosen = AddEnemyToPool();
  if (!chosen) return nullptr;
  // Moved while still off, so the enemy does not show up for a moment where it was last switched
  // off.
  chosen->set_position(object().position());
  chosen->set_active(true);
  return chosen;
}

}  // namespace gf::game
