/*
 * Checks which components get a message sent by name, in what order, and with which arguments.
 * Each test loads the same three-level chain, sends to an object in it and reads the shared trace
 * that the receivers write to. Loading and switching objects write to that trace too, so it is
 * cleared before sending wherever the whole list is compared. Sending to an object, sending upward
 * and calling a single component are covered in turn.
 */
#include <gtest/gtest.h>

#include "engine/core/messages.hpp"
#include "test_components.hpp"

namespace gf::test {
namespace {

using Trace = std::vector<std::string>;

// Root <- Mid <- Leaf; Leaf carries two receivers, Mid one, Root one.
constexpr const char* kChain = R"({"objects": [
  {"id": 1, "name": "Root", "components": [{"type": "Probe", "label": "root"}]},
  {"id": 2, "name": "Mid", "parent": 1, "components": [{"type": "Quiet", "label": "mid"}]},
  {"id": 3, "name": "Leaf", "parent": 2, "components": [
    {"type": "Probe", "label": "leaf1"}, {"type": "Quiet", "label": "leaf2"},
    {"type": "Probe", "label": "leaf3", "enabled": false}]}
]})";

// One message sent to Leaf, the lowest object. The expected list is the whole trace, so an empty
// one means that nobody was called.
struct DeliveryCase {
  const char* what;
  bool upward;
  const char* message;
  Arg arg;
  Trace expected;
};

TEST(Messages, DeliveryRules) {
  // leaf2 and mid are missing from the bool and string rows because Quiet does not answer those
  // messages, while leaf3 shows that a disabled component still does. Arguments are matched by
  // kind without conversion: the string "3" does not reach an int receiver.
  const DeliveryCase cases[] = {
      {"to the object, in component order, disabled components included",
       false,
       "Ping",
       {},
       {"leaf1.Ping", "leaf2.Ping", "leaf3.Ping"}},
      {"upward: the object, then each ancestor nearest first",
       true,
       "Ping",
       {},
       {"leaf1.Ping", "leaf2.Ping", "leaf3.Ping", "mid.Ping", "root.Ping"}},
      {"an int reaches int receivers",
       true,
       "TakeInt",
       Arg(3),
       {"leaf1.TakeInt(3)", "leaf2.TakeInt(3)", "leaf3.TakeInt(3)", "mid.TakeInt(3)",
        "root.TakeInt(3)"}},
      {"a bool reaches bool receivers",
       false,
       "TakeBool",
       Arg(true),
       {"leaf1.TakeBool(true)", "leaf3.TakeBool(true)"}},
      {"a string reaches string receivers",
       false,
       "TakeString",
       Arg("Ingles"),
       {"leaf1.TakeString(Ingles)", "leaf3.TakeString(Ingles)"}},
      {"an absent string never reaches a receiver with a parameter",
       false,
       "TakeString",
       Arg::absent_string(),
       {}},
      {"a parameterless receiver takes any argument",
       false,
       "Ping",
       Arg(7),
       {"leaf1.Ping", "leaf2.Ping", "leaf3.Ping"}},
      {"an argument of another kind is not delivered", false, "TakeInt", Arg("3"), {}},
      {"a receiver with a parameter gets no call without an argument", false, "TakeInt", {}, {}},
      {"no receiver: nothing happens", true, "Nobody", {}, {}},
  };
  for (const DeliveryCase& c : cases) {
    Fixture f(kChain);
    ASSERT_TRUE(f.loaded);
    trace().clear();
    Object& leaf = f.obj("Leaf");
    // The message is known only at run time here, so it is turned into a Name explicitly; other
    // tests pass literals.
    const Name name = Name::intern(c.message);
    if (c.upward)
      send_upward(leaf, name, c.arg);
    else
      send(leaf, name, c.arg);
    EXPECT_EQ(trace(), c.expected) << c.what;
  }
}

TEST(Messages, SwitchedOffObjectsReceiveNothing) {
  Fixture f(kChain);
  Object& leaf = f.obj("Leaf");
  Object& mid = f.obj("Mid");
  leaf.set_active(false);
  // Cleared after the switch, because switching off writes disable entries of its own.
  trace().clear();
  send(leaf, "Ping");
  EXPECT_TRUE(trace().empty());
  send_upward(leaf, "Ping");  // ancestors still active
  EXPECT_EQ(trace(), (Trace{"mid.Ping", "root.Ping"}));
  leaf.set_active(true);
  trace().clear();
  send(leaf, "Ping");
  EXPECT_EQ(trace().size(), 3u);

  mid.set_active(false);  // switches the leaf off in the hierarchy as well
  trace().clear();
  // Leaf's own switch is still on, but Mid being off silences both. The walk upward passes over
  // them and does not stop, so Root still gets the message.
  send_upward(leaf, "Ping");
  EXPECT_EQ(trace(), (Trace{"root.Ping"}));
}

TEST(Messages, UnsetTargetsAreSkipped) {
  Fixture f(kChain);
  trace().clear();
  // The cast gives the null the type Object*, which selects the pointer form of send.
  send(static_cast<Object*>(nullptr), "Ping");
  send_upward(static_cast<Object*>(nullptr), "Ping");
  ObjectRef gone(&f.obj("Leaf"));
  // Removing Root takes its descendants with it once the frame ends, so the reference to Leaf
  // becomes empty and get() passes a null target on.
  f.world.remove(f.obj("Root"));
  f.world.step_frame();
  send(gone.get(), "Ping");
  EXPECT_FALSE(gone);
  // The stepped frame leaves entries of its own, so only those ending in ".Ping" are counted.
  EXPECT_EQ(std::count_if(trace().begin(), trace().end(),
                          [](const std::string& s) { return s.ends_with(".Ping"); }),
            0);
}

TEST(Messages, CallOneComponentByOperationName) {
  Fixture f(kChain);
  trace().clear();
  Probe& root = f.comp<Probe>("Root");
  // The result says whether an operation ran. An argument of the wrong kind or an unknown name
  // gives false and leaves no entry in the trace.
  EXPECT_TRUE(call(root, "TakeInt", 5));
  EXPECT_FALSE(call(root, "TakeInt", "five"));
  EXPECT_FALSE(call(root, "Missing"));
  EXPECT_EQ(trace(), (Trace{"root.TakeInt(5)"}));
}

}  // namespace
}  // namespace gf::test
