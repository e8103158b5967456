// Engine core costs: message dispatch, frames of many objects, waiting routines, scene loading,
// and heap allocations in a steady-state frame.
#include <benchmark/benchmark.h>

// The counting operator new below pairs with free(); the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/render/light.hpp"
#include "engine/render/light_map.hpp"
#include "engine/runtime/runtime.hpp"
#include "flow/SceneFader.hpp"
#include "game/game_types.hpp"
#include "shipped_scenes.hpp"

namespace {

// The total is never reset. A benchmark reads it before and after its loop and reports the
// difference.
std::atomic<long> g_allocations{0};

}  // namespace

// Counts every heap allocation of the process.
void* operator new(std::size_t n) {
  // The array form is not replaced here; the standard library's operator new[] calls this one by
  // default, so arrays are counted as well.
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // Zero bytes become one because malloc(0) may return null, which would end in a bad_alloc for a
  // valid request.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using namespace gf;

// Plays two parts: the receiver of "Hit" in the send benchmarks, and a component with a small
// on_frame in the frame benchmarks.
class Counter : public Component {
 public:
  int hits = 0;
  float acc = 0;
  static void describe(TypeBuilder<Counter>& t) {
    t.field<&Counter::hits>("hits").op<&Counter::Hit>("Hit");
  }
  void Hit(int n) { hits += n; }
  void on_frame() override { acc += static_cast<float>(world().delta_time()); }
};

// Offers "Other" but not "Hit", so it is a component that a sent "Hit" finds no receiver in.
class Filler : public Component {
 public:
  static void describe(TypeBuilder<Filler>& t) { t.op<&Filler::Other>("Other"); }
  void Other() {}
};

class Sleeper : public Component {
 public:
  Routine Sleep() {
    // When a wait runs out the loop begins another, so the routine never ends and the number of
    // waiting routines stays the same however long the benchmark runs.
    for (;;)
      co_await wait(1000.0);
  }
};

void setup() {
  // The library may call a benchmark function several times while it settles the iteration count,
  // and each call comes through here; the flag keeps the types from being registered twice.
  static bool done = false;
  if (done) return;
  done = true;
  log().set_echo(false);
  registry().add<Counter>("BenchCounter");
  registry().add<Filler>("BenchFiller");
  registry().add<Sleeper>("BenchSleeper");
}

void BM_SendToObject(benchmark::State& state) {
  setup();
  World w;
  Object& o = w.create_object("Target");
  // Four components that do not take "Hit" are added before the one that does, so the send is
  // measured on an object with bystanders.
  for (int i = 0; i < 4; ++i)
    o.add<Filler>();
  Counter& c = o.add<Counter>();
  for (auto _ : state)
    send(o, "Hit", 1);
  benchmark::DoNotOptimize(c.hits);
}
BENCHMARK(BM_SendToObject);

void BM_SendUpwardFiveAncestors(benchmark::State& state) {
  setup();
  World w;
  Object* parent = &w.create_object("Root");
  Counter& c = parent->add<Counter>();
  // After the loop parent points at the deepest of five nested objects, and the Counter sits on
  // Root above them, so the message has to climb the whole chain to be received.
  for (int i = 0; i < 5; ++i) {
    parent = &w.create_object("Level", parent);
    parent->add<Filler>();
  }
  for (auto _ : state)
    send_upward(*parent, "Hit", 1);
  benchmark::DoNotOptimize(c.hits);
}
BENCHMARK(BM_SendUpwardFiveAncestors);

void BM_SendWithManyNames(benchmark::State& state) {
  // Dispatch cost must not depend on how many names exist.
  setup();
  // Interning happens before the timed loop, so the runs with 10 and 10000 names time the same
  // sends and their results can be compared directly.
  for (int i = 0; i < state.range(0); ++i)
    Name::intern("Message" + std::to_string(i));
  World w;
  Object& o = w.create_object("Target");
  Counter& c = o.add<Counter>();
  for (auto _ : state)
    send(o, "Hit", 1);
  benchmark::DoNotOptimize(c.hits);
}
BENCHMARK(BM_SendWithManyNames)->Arg(10)->Arg(10000);

void BM_FrameWithObjects(benchmark::State& state) {
  setup();
  World w;
  for (long i = 0; i < state.range(0); ++i)
    w.create_object("O").add<Counter>();
  // One untimed frame keeps the work of the first frame after creation out of the measurement.
  w.step_frame();
  for (auto _ : state)
    w.step_frame();
  // Reported as objects per second, which makes the runs with 1000, 10000 and 100000 objects
  // comparable.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
  setup();
  World w;
  for (long i = 0; i < state.range(0); ++i) {
    Sleeper& s = w.create_object("S").add<Sleeper>();
    // Each object gets one routine, started before the untimed frame below, so the timed frames
    // deal with routines that are already waiting.
    s.start_routine(s.Sleep());
  }
  w.step_frame();
  for (auto _ : state)
    w.step_frame();
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

std::string big_scene(int n) {
  std::string s = "{\"objects\": [";
  for (int i = 1; i <= n; ++i) {
    if (i > 1) s += ",";
    s += "{\"id\": " + std::to_string(i) + ", \"name\": \"Obj" + std::to_string(i) +
         "\", \"position\": [" + std::to_string(i % 100) + ", 1]";
    // The first ten objects are roots and the rest are shared among them: object 11 goes under 2,
    // object 20 under 1. The guard also means a parent always appears before its children. With n
    // = 5000 each root gets 499 children.
    if (i > 10) s += ", \"parent\": " + std::to_string(i % 10 + 1);
    s += ", \"components\": [{\"type\": \"BenchCounter\", \"hits\": 3}]}";
  }
  return s + "]}";
}

void BM_LoadScene5000(benchmark::State& state) {
  setup();
  // Built once, so the string work is not part of the load time.
  const std::string json = big_scene(5000);
  World w;
  for (auto _ : state) {
    if (!w.load_scene_text(json, "bench.json", "Bench")) state.SkipWithError("load failed");
  }
}
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond);

void BM_AllocationsPerSteadyFrame(benchmark::State& state) {
  setup();
  World w;
  for (int i = 0; i < 1000; ++i) {
    Object& o = w.create_object("O");
    o.add<Counter>();
    Sleeper& s = o.add<Sleeper>();
    s.start_routine(s.Sleep());
  }
  // Ten frames let buffers grow to their working size before the allocation count is read.
  for (int i = 0; i < 10; ++i)
    w.step_frame();
  long frames = 0;
  const long before = g_allocations.load();
  for (auto _ : state) {
    w.step_frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_AllocationsPerSteadyFrame);

// Every shipped level scene (and the menu) as the game runs it: logic, physics, animators and
// UI each frame, the level loaded straight (menu skipped) and the hero walking back and forth.
// The scenes are found in data/scenes when the program starts, so a new level is measured as
// soon as it is added.
void BM_SceneFrame(benchmark::State& state, const std::string& scene) {
  setup();
  RuntimeSettings s;
  s.data_root = GEMFALL_DATA_DIR;
  s.save_dir = "/tmp/gemfall-bench-save";
  Runtime rt(s);
  // A level is reached from the menu, whose first fade-in (the logo) is over by then.
  game::SceneFader::EsElMenu = scene == "Menu";
  std::string error;
  if (!rt.init(&error) || !rt.world().load_scene_now(scene)) {
    state.SkipWithError((scene + " does not load").c_str());
    return;
  }
  const bool level = scene != "Menu";
  if (level) rt.queue(InputEvent::key_down(Key::Right));
  for (int i = 0; i < 120; ++i)
    rt.step_frame();
  long frames = 0;
  const long before = g_allocations.load();
  for (auto _ : state) {
    rt.step_frame();
    ++frames;
    if (level && frames % 600 == 0) {  // walk back and forth, never leaving the level
      rt.queue(InputEvent::key_up(frames % 1200 ? Key::Right : Key::Left));
      rt.queue(InputEvent::key_down(frames % 1200 ? Key::Left : Key::Right));
    }
    log().clear();
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
  state.counters["objects"] = static_cast<double>(rt.world().object_count());
  // A run that ended up elsewhere (the level over, a fade to the menu) says so.
  if (rt.world().scene_name() != scene) state.SetLabel("now in " + rt.world().scene_name());
}

// An arena frame by frame along its recorded run, started again when the run ends. The
// mechanisms' arena: riders carried by a lever platform, a shuttle and a swinging platform, the
// pendulum's log line every frame. The keys arena: the key on its spring, the door breaking, the
// cube carried through the portal and broken on its plate.
void BM_ArenaFrame(benchmark::State& state, const char* scene, const char* replay_name) {
  setup();
  game::register_types(registry());
  RuntimeSettings s;
  s.data_root = GEMFALL_DATA_DIR;
  s.save_dir = "/tmp/gemfall-bench-save";
  const std::string replay = std::string(GEMFALL_DATA_DIR) + "/replays/" + replay_name + ".replay";
  std::unique_ptr<Runtime> rt;
  std::string error;
  auto restart = [&] {
    rt = std::make_unique<Runtime>(s);
    return rt->init(&error) && rt->world().load_scene_now(scene) &&
           rt->start_replay(replay, &error);
  };
  if (!restart()) {
    state.SkipWithError((std::string(scene) + " or its replay does not load").c_str());
    return;
  }
  long frames = 0;
  for (auto _ : state) {
    if (rt->replay_finished()) {
      state.PauseTiming();
      restart();
      state.ResumeTiming();
    }
    rt->step_frame();
    ++frames;
    log().clear();
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK_CAPTURE(BM_ArenaFrame, ArenaMecanismos, "ArenaMecanismos", "arena-mecanismos")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ArenaFrame, ArenaLlaves, "ArenaLlaves", "arena-llaves")
    ->Unit(benchmark::kMicrosecond);

// Loading the first level: its scene, its Tiled map read into objects, the colliders merged from
// the solid tiles, every prefab instance built.
void BM_LoadNivel1(benchmark::State& state) {
  setup();
  game::register_types(registry());
  RuntimeSettings s;
  s.data_root = GEMFALL_DATA_DIR;
  s.save_dir = "/tmp/gemfall-bench-save";
  Runtime rt(s);
  std::string error;
  if (!rt.init(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    if (!rt.world().load_scene_now("Nivel1")) {
      state.SkipWithError("Nivel1 does not load");
      return;
    }
    log().clear();
  }
  state.counters["objects"] = static_cast<double>(rt.world().object_count());
}
BENCHMARK(BM_LoadNivel1)->Unit(benchmark::kMillisecond);

// The light map of a lit view as the window makes it every frame, on the CPU: two wide lights
// over most of the view and seven small ones, as at the castle's door; the view moves a little
// each frame, as it does behind the hero.
void BM_LightMap(benchmark::State& state) {
  World world;
  std::vector<const Light*> lights;
  const auto add = [&](Vec2 at, bool global, float radius, float intensity) {
    Object& o = world.create_object("Light");
    o.set_position(at);
    Light& l = o.add<Light>();
    l.global = global;
    l.radius = radius;
    l.intensity = intensity;
    l.color = {1, 0.8f, 0.6f, 1};
    lights.push_back(&l);
  };
  add({}, true, 1, 0.3f);
  add({-4, 1}, false, 7, 0.85f);
  add({5, -1}, false, 7, 0.85f);
  for (int i = 0; i < 5; ++i)
    add({-6.f + 3.f * i, 2.5f}, false, 1.3f, 0.9f);
  add({-2, -3}, false, 0.7f, 0.8f);
  add({3, -3}, false, 0.7f, 0.8f);
  LightMap map;
  float x = 0;
  for (auto _ : state) {
    x = x > 1 ? 0 : x + 0.01f;
    const WorldToScreen view{CameraView{{x, 0}, 9}};
    map.begin(lights);
    for (const Light* l : lights)
      map.add(*l, view);
    benchmark::DoNotOptimize(map.pixels());
  }
}
BENCHMARK(BM_LightMap)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  game::register_types(registry());
  for (const std::string& scene : shipped_scenes())
    benchmark::RegisterBenchmark(("BM_SceneFrame/" + scene).c_str(), BM_SceneFrame, scene)
        ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
