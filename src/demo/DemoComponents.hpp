// Small components of the sample scene: they show the engine's mechanisms (timed calls, routines,
// messages, cloning and removal) at work, and give the headless demo something to say.
#pragma once

#include <string>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"

namespace gf::demo {

// Clones its template every few seconds, a fixed number of times.
class DemoSpawner : public Component {
 public:
  Template prefab;
  float every = 1.f;
  int count = 3;
  Vec2 offset{1, 0};

  static void describe(TypeBuilder<DemoSpawner>& t);
  void on_first_frame() override;
  void Spawn();

 private:
  int spawned_ = 0;
};

// Counts down in a routine, then tells its ancestors.
class DemoCountdown : public Component {
 public:
  int from = 3;
  float step = 0.5f;

  static void describe(TypeBuilder<DemoCountdown>& t);
  void on_first_frame() override;
  Routine Countdown();
};

// Answers messages with a log line.
class DemoReceiver : public Component {
 public:
  std::string label = "Receiver";

  static void describe(TypeBuilder<DemoReceiver>& t);
  void CountdownFinished();
  void Hit(int amount);
};

// Removes its object after a lifetime.
class DemoLifetime : public Component {
 public:
  float life = 1.f;

  static void describe(TypeBuilder<DemoLifetime>& t);
  void on_create() override;
  void on_remove() override;
};

}  // namespace gf::demo
