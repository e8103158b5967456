/*
 * Four small components that act through timers, routines and messages and report in the log. The
 * spawner's repeating call clones its template and sends "Hit" upward from each clone, and the
 * countdown's routine sends "CountdownFinished" upward when it ends; the receiver registers
 * handlers for both names.
 */
#include "demo/DemoComponents.hpp"

#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace gf::demo {

void DemoSpawner::describe(TypeBuilder<DemoSpawner>& t) {
  t.field<&DemoSpawner::prefab>("prefab")
      .field<&DemoSpawner::every>("every")
      .field<&DemoSpawner::count>("count")
      .field<&DemoSpawner::offset>("offset")
      .op<&DemoSpawner::Spawn>("Spawn");
}

void DemoSpawner::on_first_frame() {
  call_repeating("Spawn", every, every);
}

void DemoSpawner::Spawn() {
  // With the default count of 3, the first three calls clone and the fourth only cancels the
  // repetition.
  if (spawned_ >= count) {
    cancel_calls("Spawn");
    return;
  }
  // Counted before use, so with offset (1, 0) the first clone stands one unit from the spawner,
  // the second two.
  ++spawned_;
  const Vec2 at = object().position() + offset * static_cast<float>(spawned_);
  if (Object* o = world().instantiate(prefab, at, 0.f)) {
    log_line("Spawned " + o->name() + " " + std::to_string(spawned_));
    gf::send_upward(o, "Hit", spawned_);
  }
}

void DemoCountdown::describe(TypeBuilder<DemoCountdown>& t) {
  t.field<&DemoCountdown::from>("from")
      .field<&DemoCountdown::step>("step")
      .routine<&DemoCountdown::Countdown>("Countdown");
}

void DemoCountdown::on_first_frame() {
  start_routine("Countdown");
}

// With the defaults it logs 3, 2 and 1, each followed by half a second; a start of zero or less
// goes straight to the message.
Routine DemoCountdown::Countdown() {
  for (int i = from; i > 0; --i) {
    log_line("Countdown " + std::to_string(i));
    co_await wait(step);
  }
  send_upward("CountdownFinished");
}

void DemoReceiver::describe(TypeBuilder<DemoReceiver>& t) {
  t.field<&DemoReceiver::label>("label")
      .op<&DemoReceiver::CountdownFinished>("CountdownFinished")
      .op<&DemoReceiver::Hit>("Hit");
}

void DemoReceiver::CountdownFinished() {
  log_line(label + ": countdown finished");
}
void DemoReceiver::Hit(int amount) {
  log_line(label + ": hit " + std::to_string(amount));
}

void DemoLifetime::describe(TypeBuilder<DemoLifetime>& t) {
  t.field<&DemoLifetime::life>("life");
}

void DemoLifetime::on_create() {
  world().remove(object(), life);
}
void DemoLifetime::on_remove() {
  log_line("Removed " + object().name());
}

}  // namespace gf::demo
