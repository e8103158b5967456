// A component that UI tests aim their buttons at: it notes every call it receives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace gf::test {

// The list lives inside an inline function, so the files that include this header share one list.
// Entries stay until a test clears them.
inline std::vector<std::string>& ui_calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Each operation takes a different kind of argument, or none, and writes one line such as
// "r.Level(3)". The label tells apart several targets in one scene.
class UiTestTarget : public Component {
 public:
  std::string label = "t";
  static void describe(TypeBuilder<UiTestTarget>& t) {
    t.field<&UiTestTarget::label>("label")
        .op<&UiTestTarget::Ping>("Ping")
        .op<&UiTestTarget::Level>("Level")
        .op<&UiTestTarget::Say>("Say")
        .op<&UiTestTarget::Flag>("Flag");
  }
  void Ping() { note("Ping"); }
  void Level(int n) { note("Level(" + std::to_string(n) + ")"); }
  void Say(std::string_view s) { note("Say(" + std::string(s) + ")"); }
  void Flag(bool b) { note(std::string("Flag(") + (b ? "true" : "false") + ")"); }

 private:
  void note(const std::string& s) { ui_calls().push_back(label + "." + s); }
};

// Guarded by a lookup, because it is called for each test while the registry outlives them.
inline void register_ui_test_types() {
  if (!registry().find("UiTestTarget")) registry().add<UiTestTarget>("UiTestTarget");
}

}  // namespace gf::test
