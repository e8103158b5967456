// Components used by the engine core tests: they write what happens to them into a trace.
#pragma once

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/world.hpp"

namespace gf::test {

// One list for the whole test program, as an inline function's static is shared between source
// files. It keeps its entries from test to test, so a test must clear it before comparing.
inline std::vector<std::string>& trace() {
  static std::vector<std::string> t;
  return t;
}

// Records every moment with its label.
class Probe : public Component {
 public:
  std::string label = "probe";
  ObjectRef target;
  // Points at a component, where target points at an object. In JSON both take an object id, but
  // here that object must have a Probe.
  Ref<Probe> peer;
  std::vector<ObjectRef> targets;
  Template spawn;
  float speed = 2.5f;
  int count = 0;
  bool flag = false;
  Vec2 offset;
  Color tint;
  LayerMask mask;
  Curve curve;
  std::vector<float> weights;

  // The strings are the names used by scene files and by calls made by name. A field that is not
  // listed here is refused as unknown when JSON mentions it.
  static void describe(TypeBuilder<Probe>& t) {
    t.field<&Probe::label>("label")
        .field<&Probe::target>("target")
        .field<&Probe::peer>("peer")
        .field<&Probe::targets>("targets")
        .field<&Probe::spawn>("spawn")
        .field<&Probe::speed>("speed")
        .field<&Probe::count>("count")
        .field<&Probe::flag>("flag")
        .field<&Probe::offset>("offset")
        .field<&Probe::tint>("tint")
        .field<&Probe::mask>("mask")
        .field<&Probe::curve>("curve")
        .field<&Probe::weights>("weights")
        .op<&Probe::Ping>("Ping")
        .op<&Probe::TakeInt>("TakeInt")
        .op<&Probe::TakeBool>("TakeBool")
        .op<&Probe::TakeString>("TakeString")
        .op<&Probe::Tick>("Tick");
  }

  // The label is read at the time of the call, so changing it later affects only new entries.
  void note(const std::string& what) { trace().push_back(label + "." + what); }
  void on_create() override { note("create"); }
  void on_enable() override { note("enable"); }
  void on_first_frame() override { note("first"); }
  void on_physics_step() override { note("physics"); }
  void on_frame() override { note("frame"); }
  void on_after_frame() override { note("after"); }
  void on_disable() override { note("disable"); }
  void on_remove() override { note("remove"); }

  void Ping() { note("Ping"); }
  void TakeInt(int v) { note("TakeInt(" + std::to_string(v) + ")"); }
  void TakeBool(bool v) { note(std::string("TakeBool(") + (v ? "true" : "false") + ")"); }
  // The view is copied into a string first because it cannot be joined to one with +.
  void TakeString(std::string_view s) { note("TakeString(" + std::string(s) + ")"); }
  // Adds the frame number, so a test can tell when the call came and not just that it did.
  void Tick() { note("Tick@" + std::to_string(world().frame_count())); }
};

// Only answers messages; has no per-frame moments.
class Quiet : public Component {
 public:
  std::string label = "quiet";
  static void describe(TypeBuilder<Quiet>& t) {
    t.field<&Quiet::label>("label").op<&Quiet::Ping>("Ping").op<&Quiet::TakeInt>("TakeInt");
  }
  // Written straight to the trace in the same "label.what" form as Probe's entries, so both can be
  // compared in one list.
  void Ping() { trace().push_back(label + ".Ping"); }
  void TakeInt(int v) { trace().push_back(label + ".TakeInt(" + std::to_string(v) + ")"); }
};

inline void register_core_test_types() {
  // Probe stands for the whole set: once it is present nothing more is added, so the types here
  // must be registered together.
  if (registry().find("Probe")) return;
  registry().add<Probe>("Probe");
  registry().add<Quiet>("Quiet");
}

// Builds a world from inline JSON and clears the trace and log.
struct Fixture {
  World world;
  explicit Fixture(std::string_view json = R"({"objects": []})", WorldSettings s = {})
      : world(std::move(s)) {
    // Has to come before the load, which refuses component types it does not know. The trace and
    // log are also emptied first, so what the load itself writes stays readable.
    register_core_test_types();
    trace().clear();
    log().clear();
    loaded = world.load_scene_text(json, "test.json", "Test");
  }
  // Kept for the test to assert on, since a fatal assertion cannot be used in a constructor.
  bool loaded = false;
  // The result of the search is dereferenced unchecked, so the object must exist.
  Object& obj(std::string_view name) { return *world.find(name); }
  template <class T>
  T& comp(std::string_view name) {
    // Needs both the object and a component of type T on it.
    return *world.find(name)->get<T>();
  }
};

}  // namespace gf::test
