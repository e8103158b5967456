// Named messages: an operation called by name on the components of an object.
//
// Delivery rules:
//  1. every component of the target offering an operation of that name is called, in component
//     order; upward, the same then happens on each ancestor in turn, nearest first;
//  2. an object switched off receives nothing; a disabled component still receives;
//  3. a message with no receiver does nothing;
//  4. an absent string reaches only receivers that take no parameter; a receiver whose parameter
//     is of another kind than the argument is not called; a receiver without a parameter is
//     called whatever the argument;
//  5. arguments are values: the receiver cannot answer except by a message of its own.
// Both calls are synchronous: every receiver has run when they return.
#pragma once

#include "engine/core/arg.hpp"
#include "engine/core/name.hpp"

namespace gf {

class Object;
class Component;

// Unset targets (null) are skipped, as the game skips references the scene leaves empty.
void send(Object* target, Name message, const Arg& arg = {});
void send_upward(Object* target, Name message, const Arg& arg = {});
inline void send(Object& target, Name message, const Arg& arg = {}) {
  send(&target, message, arg);
}
inline void send_upward(Object& target, Name message, const Arg& arg = {}) {
  send_upward(&target, message, arg);
}

// Whether an operation of kind `param` accepts `arg` under the rules above.
constexpr bool accepts(Param param, const Arg& arg) {
  switch (param) {
    case Param::None:
      return true;
    case Param::Int:
      return arg.kind() == Arg::Kind::Int;
    case Param::Bool:
      return arg.kind() == Arg::Kind::Bool;
    case Param::String:
      return arg.kind() == Arg::Kind::String;
  }
  return false;
}

// Calls one operation on one component (UI buttons, animation events, timed calls). Returns
// false when the component has no such operation or it does not accept the argument.
bool call(Component& component, Name operation, const Arg& arg = {});

// One operation about to be called by a message or a call: what a tap sees. The sender is the
// component whose code sent it, null when it came from outside (a test, the app).
struct Delivery {
  Name message;
  const Arg& arg;
  const Component* sender;
  Component& receiver;
};
// Sees every delivery before it happens (tests record them). One tap at a time; null removes it.
class MessageTap {
 public:
  virtual ~MessageTap() = default;
  virtual void delivered(const Delivery& d) = 0;
};
void set_message_tap(MessageTap* tap);

}  // namespace gf
