#include "engine/core/messages.hpp"

#include "engine/core/object.hpp"

namespace gf {

namespace {
void deliver(Object& o, Name message, const Arg& arg) {
  if (!o.active()) return;
  const auto& comps = o.components();
  // Index loop: a receiver may add components to this object.
  for (std::size_t i = 0; i < comps.size(); ++i) {
    Component& c = *comps[i];
    const Operation* op = c.type().operation(message);
    if (op && accepts(op->param, arg)) op->invoke(c, arg);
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
  op->invoke(component, arg);
  return true;
}

}  // namespace gf
