/*
 * Passes a component's requests on to its world, which holds the routines and scheduled calls, and
 * sends messages starting from its object. An empty Name tells the world to match every routine or
 * call of this component, so the methods that stop or cancel by name ignore an empty one.
 */
#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/world.hpp"

namespace gf {

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an object only the flag is kept, as there is no world to tell yet.
  if (object_) object_->world().update_component_state(*this);
}

void Component::start_routine(Routine routine, Name name) {
  world().start_routine(*this, std::move(routine), name);
}

bool Component::start_routine(Name name) {
  const RoutineInfo* r = type_->routine(name);
  if (!r) return false;
  world().start_routine(*this, r->start(*this), name);
  return true;
}

void Component::stop_routine(Name name) {
  // Passing an empty name on would stop all routines, as stop_all_routines() does.
  if (!name.empty()) world().stop_routines(*this, name);
}
void Component::stop_all_routines() {
  world().stop_routines(*this, Name());
}

bool Component::running(Name routine) const {
  return world().has_routine(*this, routine);
}

void Component::call_later(Name operation, double delay) {
  // The period of -1 marks a call that does not repeat.
  world().schedule_call(*this, operation, delay, -1);
}
void Component::call_repeating(Name operation, double delay, double period) {
  world().schedule_call(*this, operation, delay, period);
}
void Component::cancel_calls(Name operation) {
  if (!operation.empty()) world().cancel_calls(*this, operation);
}
void Component::cancel_all_calls() {
  world().cancel_calls(*this, Name());
}
bool Component::calling(Name operation) const {
  return world().has_call(*this, operation);
}

void Component::send(Name message, const Arg& arg) const {
  gf::send(object_, message, arg);
}
void Component::send_upward(Name message, const Arg& arg) const {
  gf::send_upward(object_, message, arg);
}

}  // namespace gf
