// Frame cost of the animators: 500 animated objects, each keying two children and a component
// field, calling an event per round and switching states now and then, as a level full of
// enemies, levers and lights would.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace {
// Every allocation of the program, so a run can show that the steady state allocates nothing.
std::atomic<long> g_allocations{0};
}  // namespace

// The replacements pair malloc with free, which the compiler cannot see across them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  // Relaxed ordering is enough because the counter is a plain tally: no other data is read on the
  // strength of its value.
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which the next line would take for running out of memory, so a
  // request for zero bytes asks for one.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  // Going through the scalar form counts an array allocation once and keeps its memory from
  // malloc, which is what lets operator delete[] hand it to free.
  return operator new(n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  // The size is ignored because free needs the pointer alone. The sized forms are replaced too, so
  // that memory from malloc goes back to free whichever form the compiler picks.
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace gf {
namespace {

class BenchTarget : public Component {
 public:
  float glow = 0;
  int frame = 0;
  int steps = 0;
  static void describe(TypeBuilder<BenchTarget>& t) {
    // These strings are what the tracks and events in kController use to find the fields and the
    // method, so a rename must be made in both places.
    t.field<&BenchTarget::glow>("glow").field<&BenchTarget::frame>("frame").op<&BenchTarget::Step>(
        "Step");
  }
  void Step() { ++steps; }
};

// Speed 2 is above 1 and takes Walk to Run; Speed 0 is below 1 and takes it back. The Hit trigger
// enters Hit from any state, and exit_time leads from there to Walk. Walk and Run name entries
// under "clips", while Hit holds its clip inline. The tag "Idle" on Walk is the one
// BM_SetBoolAndReadTag asks for.
constexpr const char* kController = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Hit", "type": "trigger"}],
  "states": [
    {"name": "Walk", "tag": "Idle", "clip": "Walk"},
    {"name": "Run", "clip": "Run"},
    {"name": "Hit", "tag": "Attack", "clip": {"length": 0.3,
      "tracks": [{"path": "Glow", "property": "active", "keys": [[0, true], [0.2, false]]}]}}],
  "transitions": [
    {"from": "any", "to": "Hit", "conditions": [{"param": "Hit"}]},
    {"from": "Hit", "to": "Walk", "exit_time": true},
    {"from": "Walk", "to": "Run", "conditions": [{"param": "Speed", "above": 1}]},
    {"from": "Run", "to": "Walk", "conditions": [{"param": "Speed", "below": 1}]}],
  "clips": {
    "Walk": {"length": 0.8, "loop": true,
      "tracks": [
        {"path": "Body", "property": "position", "keys": [[0, [0, 0]], [0.4, [0, 0.1]], [0.8, [0, 0]]]},
        {"path": "Glow", "property": "active", "keys": [[0, false]]},
        {"component": "BenchTarget", "field": "frame", "keys": [[0, 0], [0.2, 1], [0.4, 2], [0.6, 3]]},
        {"component": "BenchTarget", "field": "glow", "keys": [[0, 0], [0.8, 1]]}],
      "events": [{"time": 0.4, "call": "Step"}]},
    "Run": {"length": 0.5, "loop": true,
      "tracks": [
        {"path": "Body", "property": "rotation", "keys": [[0, -5], [0.25, 5], [0.5, -5]]},
        {"component": "BenchTarget", "field": "frame", "keys": [[0, 4], [0.25, 5]]}],
      "events": [{"time": 0.25, "call": "Step"}]}}
})";

constexpr int kAnimators = 500;

// Member order matters: animation is built from world, so world must be constructed before it and
// destroyed after it.
struct Level {
  World world;
  AnimationSystem animation{world};
  std::vector<Animator*> animators;

  Level() {
    log().set_echo(false);
    // The registry outlives a Level and each benchmark run builds a new one, so the type is added
    // only when it is not there yet.
    if (!registry().find("BenchTarget")) registry().add<BenchTarget>("BenchTarget");
    animation.add_controller_text("Bench", kController);
    std::string scene = R"({"objects": [)";
    for (int i = 0; i < kAnimators; ++i) {
      // One pass writes three objects and uses three ids: i = 2 gives 7 for the parent, 8 for Body
      // and 9 for Glow. The factor must change if a child is added, or ids would collide.
      const int id = i * 3 + 1;
      if (i) scene += ",";
      scene +=
          R"({"id": )" + std::to_string(id) + R"(, "name": "E)" + std::to_string(i) +
          R"(", "position": [)" + std::to_string(i) + R"(, 0], "components": [
                 {"type": "Animator", "controller": "Bench"}, {"type": "BenchTarget"}]},
               {"id": )" +
          std::to_string(id + 1) + R"(, "name": "Body", "parent": )" + std::to_string(id) + R"(},
               {"id": )" +
          std::to_string(id + 2) + R"(, "name": "Glow", "parent": )" + std::to_string(id) + "}";
    }
    scene += "]}";
    // Without this check a rejected scene would leave the benchmarks measuring a level with no
    // animators.
    if (!world.load_scene_text(scene, "bench", "Bench")) std::abort();
    // Body and Glow name a parent, so the roots are the kAnimators parents, and animators[i]
    // belongs to object "E" followed by i.
    for (Object* o : world.roots())
      animators.push_back(o->get<Animator>());
    world.run_frames(2);
  }

  // Some animators change state every frame: a few runners, a few hits.
  void drive(long frame) {
    // One animator per frame gets a Speed, in turn: frames 0 to 499 write 2 to each of them,
    // frames 500 to 999 write 0, and so on.
    Animator& runner = *animators[std::size_t(frame % kAnimators)];
    runner.set_float("Speed", (frame / kAnimators) % 2 ? 0.f : 2.f);
    // Multiplying by 13 spreads the hits over the level: frame 7 triggers animator 91 and frame 14
    // animator 182.
    if (frame % 7 == 0) animators[std::size_t((frame * 13) % kAnimators)]->set_trigger("Hit");
  }
};

void BM_AnimatorStep500(benchmark::State& state) {
  Level level;
  long frame = 0;
  // 600 frames give every animator Speed 2 once and set the first hundred back to 0, so runs in
  // both directions and hits happen before counting starts.
  for (int i = 0; i < 600; ++i) {  // warm: every state entered, every target bound
    level.drive(frame++);
    level.animation.on_after_update(level.world, World::kHeadlessFrame);
  }
  // Taken after the warm-up, so allocations for loading the scene and for first use stay out of
  // the result.
  const long before = g_allocations.load();
  for (auto _ : state) {
    level.drive(frame++);
    // Calling the system directly leaves the rest of the world's loop out of the time;
    // BM_WorldFrame500Animators includes it.
    level.animation.on_after_update(level.world, World::kHeadlessFrame);
  }
  state.counters["animators"] = double(level.animation.animator_count());
  state.counters["allocs/frame"] =
      double(g_allocations.load() - before) / double(state.iterations());
  // The rate is animators per second and kInvert turns it into seconds per animator: a 50 µs
  // iteration is 10 million animators per second, shown as 100 ns.
  state.counters["per animator (ns)"] =
      benchmark::Counter(double(state.iterations()) * kAnimators,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatorStep500)->Unit(benchmark::kMicrosecond);

// The same inside whole frames: the world's loop around the animators.
void BM_WorldFrame500Animators(benchmark::State& state) {
  Level level;
  long frame = 0;
  for (int i = 0; i < 600; ++i) {
    level.drive(frame++);
    level.world.step_frame();
  }
  // The difference from this value covers the timed loop alone, here with whatever step_frame
  // allocates beyond the animators.
  const long before = g_allocations.load();
  for (auto _ : state) {
    level.drive(frame++);
    level.world.step_frame();
  }
  state.counters["allocs/frame"] =
      double(g_allocations.load() - before) / double(state.iterations());
}
BENCHMARK(BM_WorldFrame500Animators)->Unit(benchmark::kMicrosecond);

// What game code pays per parameter write and tag read.
void BM_SetBoolAndReadTag(benchmark::State& state) {
  Level level;
  Animator& a = *level.animators[0];
  float speed = 0;
  for (auto _ : state) {
    // Speed alternates between 0 and 0.5, both under the threshold of 1 for Run, and the loop
    // never steps the world, so the cost is that of the write and the read.
    a.set_float("Speed", speed);
    speed = speed > 0 ? 0.f : 0.5f;
    benchmark::DoNotOptimize(a.has_tag("Idle"));
  }
}
BENCHMARK(BM_SetBoolAndReadTag);

}  // namespace
}  // namespace gf

BENCHMARK_MAIN();
