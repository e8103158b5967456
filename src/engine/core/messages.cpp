#include "engine/core/messages.hpp"
#include "engine/core/registry.hpp"

#include "engine/core/object.hpp"

namespace gf {

namespace {
MessageTap* g_tap = nullptr;

void invoke(const Operation& op, Component& c, Name message, const Arg& arg) {
  if (g_tap) g_tap->delivered({message, arg, running_component(), c});
  RunningScope running(&c);
  op.invoke(c, arg);
}

void deliver(Object& o, Name message, const Arg& arg) {
  if (!o.active()) return;
  const auto& comps = o.components();
  // Index loop: a receiver may add components to this object.
  for (std::size_t i = 0; i < comps.size(); ++i) {
    Component& c = *comps[i];
    const Operation* op = c.type().operation(message);
    if (op && accepts(op->param, arg)) invoke(*op, c, message, arg);
  }
}
}  // namespace

void send(Object* target, Name message, const Arg& arg) {
  if (target) deliver(*target, message, arg);
}

void send_upward(Object* target, Name message, const Arg& arg) {
  // Objects are only freed between frames, so the chain stays valid during the call.
  for (Object* o = target; o; o = o->parent())
    deliver(*o, message, arg);
}

bool call(Component& component, Name operation, const Arg& arg) {
  const Operation* op = component.type().operation(operation);
  if (!op || !accepts(op->param, arg)) return false;
  invoke(*op, component, operation, arg);
  return true;
}

void set_message_tap(MessageTap* tap) {
  g_tap = tap;
}

}  // namespace gf
