// Frame cost of the window: a busy scene (500 sprites over a tile layer, 20 point lights under a
// global light, a full HUD with text, buttons and on-screen controls) and every shipped level
// at its busiest view, drawn and presented in a 1280x720 window, against clearing and presenting
// an empty frame in the same run; beside the wall clock, the CPU time the whole process spent on
// each (worst_cpu_ms, empty_cpu_ms). Needs a display: run under
// `xvfb-run -a -s "-screen 0 1280x720x24"`. GEMFALL_RENDERER=software forces SDL's software
// renderer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/tile_layer.hpp"
#include "engine/runtime/runtime.hpp"
#include "flow/SceneFader.hpp"
#include "frontend/frontend.hpp"
#include "game/game_types.hpp"
#include "shipped_scenes.hpp"

namespace {

// CPU time of the whole process, the renderer's own threads included: a steadier measure of the
// drawing work than the wall clock on a shared machine.
double process_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

std::string busy_scene() {
  // The sprite loop picks a sheet with i % 10, so the number of names and that divisor must agree.
  static const char* const kSheets[] = {"hero", "enemy", "coin",  "gem",  "heart",
                                        "key",  "chest", "lever", "cube", "bullet"};
  std::string s = R"({"objects": [)";
  int id = 1;
  // Wraps a body in braces, puts a comma before every object but the first and gives out ids from
  // 1 upward. Callers pass the fields without an id; one that needs the id of its object must read
  // it before the call, as hud does.
  auto obj = [&](const std::string& body) {
    if (id > 1) s += ",\n";
    s += R"({"id": )" + std::to_string(id++) + ", " + body + "}";
  };
  // A tile layer filling the view.
  std::string rows;
  // Ten rows of 18 characters: eight rows of '2', then one of '0' and one of '1'.
  for (int r = 0; r < 10; ++r) {
    rows += (r ? ", \"" : "\"");
    for (int c = 0; c < 18; ++c)
      rows += (r == 8 ? '0' : r == 9 ? '1' : '2');
    rows += "\"";
  }
  obj(R"("name": "Tiles", "position": [-9, 5], "components": [{"type": "TileLayer",
      "tileset": "castle", "rows": [)" +
      rows + "]}]");
  for (int i = 0; i < 500; ++i) {
    // A grid of 25 columns and 20 rows, from (-7.5, -3.8) to about (7.38, 3.8). Sprite 26 is in
    // column 1 of row 1, at (-6.88, -3.4).
    const float x = -7.5f + (i % 25) * 0.62f, y = -3.8f + (i / 25) * 0.4f;
    const bool mirror = i % 3 == 0;
    // Every seventh sprite is rotated and every third mirrored, so drawing covers more than the
    // plain case. As 5 divides 10, a sheet always gets the same order: "hero" is always 0 and
    // "bullet" always 4.
    obj("\"name\": \"S" + std::to_string(i) + "\", \"position\": [" + std::to_string(x) + ", " +
        std::to_string(y) + "], \"rotation\": " + (i % 7 == 0 ? "15" : "0") +
        (mirror ? ", \"scale\": [-1, 1]" : "") +
        R"(, "components": [{"type": "Sprite", "sheet": ")" + kSheets[i % 10] + R"(", "order": )" +
        std::to_string(i % 5) + "}]");
  }
  // Five columns by four rows of lights, x from -7 to 7 and y from -3 to 3, so they spread over
  // the same area as the sprites.
  for (int i = 0; i < 20; ++i)
    obj("\"name\": \"L" + std::to_string(i) + "\", \"position\": [" +
        std::to_string(-7.f + (i % 5) * 3.5f) + ", " + std::to_string(-3.f + (i / 5) * 2.f) +
        R"(], "components": [{"type": "Light", "color": [1, 0.6, 0.3], "radius": 3}])");
  obj(R"("name": "Global", "components": [{"type": "Light", "global": true, "intensity": 0.4}])");
  obj(R"("name": "Rig", "components": [{"type": "CameraRig", "offset": [0, 0]}])");
  // Read before the call because obj advances id; it is then the id of the HUD object, which the
  // ui helper writes as the parent.
  const int hud = id;
  obj(R"("name": "HUD", "components": [{"type": "UiRect", "anchor_min": [0, 0],
      "anchor_max": [1, 1], "size": [0, 0]}])");
  // Adds a child of the HUD. The text in more follows the closing brace of the UiRect component,
  // so it has to begin with a comma.
  auto ui = [&](const std::string& name, const std::string& rect, const std::string& more) {
    obj("\"name\": \"" + name + "\", \"parent\": " + std::to_string(hud) +
        R"(, "components": [{"type": "UiRect", )" + rect + "}" + more + "]");
  };
  // A box of 288 by 48 with tiles of 48 has room for six hearts.
  ui("Hearts", R"("anchor_min": [0, 1], "anchor_max": [0, 1], "pivot": [0, 1], "size": [288, 48])",
     R"(, {"type": "UiImage", "sprite": "heart", "tile": [48, 48]})");
  ui("Coins", R"("anchor_min": [1, 1], "anchor_max": [1, 1], "pivot": [1, 1], "size": [120, 40])",
     R"(, {"type": "UiText", "text": "Monedas: 125", "font_size": 28})");
  // Tags, accented letters and a long sentence make this the heaviest text of the HUD.
  ui("Caption",
     R"("anchor_min": [0.5, 0], "anchor_max": [0.5, 0], "pivot": [0.5, 0], "size": [900, 110])",
     R"(, {"type": "UiPanel", "color": [0, 0, 0, 0.6]}, {"type": "UiText", "rich": true,
        "font_size": 24, "color": "#ffffff", "text": )"
     R"("¡Hola! <b>Pulsa E</b> junto a la palanca para abrir la puerta del castillo; )"
     R"(<color=yellow>la gema</color> te espera al fondo."})");
  // Even buttons are interactable and odd ones are not, three of each.
  for (int b = 0; b < 6; ++b)
    ui("Button" + std::to_string(b),
       R"("anchor_min": [1, 0.5], "anchor_max": [1, 0.5], "pivot": [1, 0.5], "size": [180, 50])",
       R"(, {"type": "UiButton", "interactable": )" + std::string(b % 2 ? "false" : "true") +
           R"(}, {"type": "UiText", "text": "Botón )" + std::to_string(b) +
           R"(", "font_size": 24})");
  ui("Stick", R"("anchor_min": [0, 0], "anchor_max": [0, 0], "size": [200, 200])",
     R"(, {"type": "UiJoystick"})");
  for (const char* name : {"Jump", "Fire1", "Fire2", "Interactuar"})
    ui(std::string("Touch") + name,
       R"("anchor_min": [1, 0], "anchor_max": [1, 0], "size": [100, 100])",
       std::string(R"(, {"type": "UiTouchButton", "button": ")") + name + "\"}");
  s += "\n]}";
  return s;
}

// A null runtime is the sign of failure, with the reason in error. Members are destroyed in
// reverse order, so the runtime goes before the frontend it was attached to.
struct Window {
  std::unique_ptr<gf::Frontend> frontend;
  std::unique_ptr<gf::Runtime> runtime;
  std::string error;
};

Window& window() {
  // The static is filled on the first call, so the three benchmarks share one window and one
  // loaded scene, and a failed opening is not tried again.
  static Window w = [] {
    Window win;
    gf::log().set_echo(false);
    gf::game::register_types(gf::registry());
    gf::FrontendOptions o;
    o.data_root = GEMFALL_DATA_DIR;
    o.audio = false;
    // With vsync or pacing on, the time would include waiting for the display or the clock instead
    // of just the work of a frame.
    o.vsync = false;
    o.pace = false;
    o.touch = true;
    if (const char* r = std::getenv("GEMFALL_RENDERER")) o.renderer = r;
    win.frontend = std::make_unique<gf::Frontend>(o);
    // Returning here leaves runtime null, which is what makes each benchmark skip itself.
    if (!win.frontend->open(&win.error)) return win;
    gf::RuntimeSettings rs;
    rs.data_root = GEMFALL_DATA_DIR;
    rs.headless = false;
    win.runtime = std::make_unique<gf::Runtime>(rs);
    if (!win.runtime->init(&win.error) ||
        !win.runtime->world().load_scene_text(busy_scene(), "bench", "Bench")) {
      // A scene that fails to load does not fill win.error, so the last log line stands in for it,
      // or a fixed text if the log is empty.
      if (win.error.empty())
        win.error =
            gf::log().lines().empty() ? "the bench scene does not load" : gf::log().lines().back();
      // The runtime exists by now even though it is unusable; dropping it keeps the null test in
      // the benchmarks valid.
      win.runtime.reset();
      return win;
    }
    win.frontend->attach(*win.runtime);
    // One step before any drawing, so the first picture shows a world that has run a frame.
    win.runtime->step_frame();
    return win;
  }();
  return w;
}

void BM_EmptyFrame(benchmark::State& state) {
  Window& w = window();
  if (!w.runtime) return state.SkipWithError(w.error.c_str());
  for (auto _ : state) {
    // Event handling is timed here as in the busy frames, so the difference between them is the
    // cost of drawing.
    w.frontend->handle_events();
    w.frontend->present_empty();
  }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

void BM_BusySceneFrame(benchmark::State& state) {
  Window& w = window();
  if (!w.runtime) return state.SkipWithError(w.error.c_str());
  for (auto _ : state) {
    w.frontend->handle_events();
    w.frontend->draw();
    w.frontend->present();
  }
  // The world is not stepped in this loop, so the scene stays as it was and one reading after it
  // describes the frames drawn.
  const gf::FrameStats s = w.frontend->stats();
  state.counters["sprites"] = s.sprites;
  state.counters["lights"] = s.lights;
  state.counters["ui_items"] = s.ui_items;
}
BENCHMARK(BM_BusySceneFrame)->Unit(benchmark::kMillisecond);

// The same with the game's fixed frame before each picture, as `gemfall play` runs.
void BM_BusySceneFrameWithStep(benchmark::State& state) {
  Window& w = window();
  if (!w.runtime) return state.SkipWithError(w.error.c_str());
  for (auto _ : state) {
    w.frontend->handle_events();
    // The order follows a frame of play: events first so the step can use them, then sound and
    // picture from the state that the step leaves.
    w.runtime->step_frame();
    w.frontend->update_sound();
    w.frontend->draw();
    w.frontend->present();
  }
}
BENCHMARK(BM_BusySceneFrameWithStep)->Unit(benchmark::kMillisecond);

// A shipped scene drawn with the camera put at points across the level, every point's frame
// timed on its own; the worst point is the level's figure, against an empty frame timed in the
// same iterations.
constexpr int kViewPoints = 9;

void BM_SceneView(benchmark::State& state, const std::string& scene) {
  Window& w = window();
  if (!w.runtime) return state.SkipWithError(w.error.c_str());
  gf::RuntimeSettings rs;
  rs.data_root = GEMFALL_DATA_DIR;
  rs.save_dir = "/tmp/gemfall-bench-save";
  rs.headless = false;
  gf::Runtime rt(rs);
  // A level is reached from the menu, whose first fade-in (the logo) is over by then.
  gf::game::SceneFader::EsElMenu = scene == "Menu";
  std::string error;
  if (!rt.init(&error) || !rt.world().load_scene_now(scene))
    return state.SkipWithError((scene + " does not load").c_str());
  // Let the scene settle: the fade in, first animator poses; the menu's logo and its fade-in take
  // the first 7.5 s, and the menu itself is the view that matters.
  const int settle = scene == "Menu" ? 480 : 300;
  for (int i = 0; i < settle; ++i)
    rt.step_frame();
  gf::CameraRig* rig = nullptr;
  for (gf::Object* root : rt.world().roots())
    if (!rig) rig = root->get_in_children<gf::CameraRig>();
  if (!rig) return state.SkipWithError((scene + " has no camera rig").c_str());
  // The rig frames its own place from now on, rigidly; the bounds keep it inside the level.
  const gf::CameraView settled = rig->view();
  rig->target = {};
  rig->smoothing = 0;
  const bool bounded = rig->bounds_max.x > rig->bounds_min.x;
  const float x0 = bounded ? rig->bounds_min.x : settled.center.x - 20;
  const float x1 = bounded ? rig->bounds_max.x : settled.center.x + 20;
  std::vector<gf::Vec2> points;
  for (int i = 0; i < kViewPoints; ++i)
    points.push_back({x0 + (x1 - x0) * i / (kViewPoints - 1), settled.center.y - rig->offset.y});
  w.frontend->attach(rt);
  using Clock = std::chrono::steady_clock;
  std::vector<Clock::duration> spent(points.size());
  std::vector<double> cpu(points.size());
  Clock::duration empty{};
  double empty_cpu = 0;
  int most_lights = 0;
  // GEMFALL_BENCH_SHOTS=DIR writes each point's picture once, to compare drawing changes.
  if (const char* dir = std::getenv("GEMFALL_BENCH_SHOTS")) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      rig->object().set_position(points[i]);
      rig->advance(0.f);
      w.frontend->draw();
      w.frontend->save_png(std::string(dir) + "/" + scene + "-" + std::to_string(i) + ".png",
                           &error);
      w.frontend->present();
    }
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      rig->object().set_position(points[i]);
      rig->advance(0.f);
      const auto t0 = Clock::now();
      const double c0 = process_cpu_ms();
      w.frontend->handle_events();
      w.frontend->draw();
      w.frontend->present();
      cpu[i] += process_cpu_ms() - c0;
      spent[i] += Clock::now() - t0;
      most_lights = std::max(most_lights, w.frontend->stats().lights);
    }
    const auto t0 = Clock::now();
    const double c0 = process_cpu_ms();
    w.frontend->handle_events();
    w.frontend->present_empty();
    empty_cpu += process_cpu_ms() - c0;
    empty += Clock::now() - t0;
  }
  w.frontend->attach(*w.runtime);
  const auto ms = [&](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() /
           static_cast<double>(state.iterations());
  };
  std::size_t worst = 0;
  for (std::size_t i = 1; i < spent.size(); ++i)
    if (spent[i] > spent[worst]) worst = i;
  state.counters["worst_ms"] = ms(spent[worst]);
  state.counters["worst_x"] = points[worst].x;
  state.counters["empty_ms"] = ms(empty);
  state.counters["worst_vs_empty"] = ms(spent[worst]) / ms(empty);
  state.counters["most_lights"] = most_lights;
  const double n = static_cast<double>(state.iterations());
  state.counters["worst_cpu_ms"] = cpu[worst] / n;
  state.counters["empty_cpu_ms"] = empty_cpu / n;
}

// The light pass: every light off (no light pass at all), the busy scene's own 20 point lights,
// and 40 or 100 more spread over the view (a candle-lit level at its busiest is well inside 60
// lit at once); over the busy scene, and alone (sprites and tiles off) to show its own cost.
void lights_frame(benchmark::State& state, bool with_sprites) {
  Window& w = window();
  if (!w.runtime) return state.SkipWithError(w.error.c_str());
  gf::World& world = w.runtime->world();
  std::vector<gf::Object*> lights, art;
  for (gf::Object* root : world.roots()) {
    if (root->get<gf::Light>()) lights.push_back(root);
    if (root->get<gf::Sprite>() || root->get<gf::TileLayer>()) art.push_back(root);
  }
  for (gf::Object* o : lights)
    o->set_active(state.range(0) >= 0);
  for (gf::Object* o : art)
    o->set_active(with_sprites);
  std::vector<gf::Object*> extra;
  for (int i = 0; i < state.range(0); ++i) {
    gf::Object& o = world.create_object("Extra");
    o.set_position({-7.5f + (i % 10) * 1.6f, -4.f + (i / 10 % 10) * 0.9f});
    gf::Light& l = o.add<gf::Light>();
    l.color = {0.9f, 0.7f, 0.4f, 1};
    l.radius = 2.5f;
    l.intensity = i % 3 == 0 ? 1.6f : 1.f;  // some take two passes
    extra.push_back(&o);
  }
  for (auto _ : state) {
    w.frontend->handle_events();
    w.frontend->draw();
    w.frontend->present();
  }
  state.counters["lights"] = w.frontend->stats().lights;
  state.counters["sprites"] = w.frontend->stats().sprites;
  for (gf::Object* o : extra)
    world.remove(*o);
  for (gf::Object* o : lights)
    o->set_active(true);
  for (gf::Object* o : art)
    o->set_active(true);
  w.runtime->step_frame();  // carries out the removals
}
void BM_BusySceneLights(benchmark::State& state) {
  lights_frame(state, true);
}
void BM_LightsAlone(benchmark::State& state) {
  lights_frame(state, false);
}
BENCHMARK(BM_BusySceneLights)->Arg(-1)->Arg(0)->Arg(40)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LightsAlone)->Arg(-1)->Arg(0)->Arg(40)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  for (const std::string& scene : shipped_scenes())
    benchmark::RegisterBenchmark(("BM_SceneView/" + scene).c_str(), BM_SceneView, scene)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
