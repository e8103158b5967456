// Per-frame costs of the UI: labels rewritten every frame (the coin and heart counters), the
// frontend's draw list, and a pointer hit test over a menu-sized UI.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui.hpp"

namespace {

// A screen of `panels` panels, each with a backdrop, a caption and four captioned buttons.
void build_menu(gf::World& world, int panels) {
  // Anchors from corner to corner with a size of 0 make the canvas fill the screen. With ten
  // objects per panel, 4 panels give 41 objects and 16 give 161.
  gf::Object& canvas = world.create_object("Canvas");
  auto& cr = canvas.add<gf::UiRect>();
  cr.anchor_min = {0, 0};
  cr.anchor_max = {1, 1};
  cr.size = {0, 0};
  for (int p = 0; p < panels; ++p) {
    gf::Object& panel = world.create_object("Panel" + std::to_string(p), &canvas);
    // No position is set, so the panels lie on top of one another and a point inside one is inside
    // the others too.
    panel.add<gf::UiRect>().size = {600, 400};
    panel.add<gf::UiImage>();
    gf::Object& caption = world.create_object("Caption", &panel);
    caption.add<gf::UiRect>();
    caption.add<gf::UiText>().set_text("Caption");
    for (int b = 0; b < 4; ++b) {
      gf::Object& button = world.create_object("B" + std::to_string(p * 4 + b), &panel);
      // The four buttons sit at x = -150, -50, 50 and 150. Their names go on counting across
      // panels: button 3 of panel 2 is B11.
      button.add<gf::UiRect>().set_position({-150.f + 100.f * b, -100});
      button.add<gf::UiImage>();
      button.add<gf::UiButton>();
      gf::Object& label = world.create_object("Label", &button);
      label.add<gf::UiRect>();
      label.add<gf::UiText>().set_text("Go");
    }
  }
}

void BM_LabelRewrittenUnchanged(benchmark::State& state) {
  gf::World world;
  auto& text = world.create_object("Coins").add<gf::UiText>();
  // Never changed, so each pass writes the text that is already there; BM_LabelRewrittenChanging
  // is the counterpart with a new number each time.
  int coins = 1234;
  for (auto _ : state) {
    text.set_text("Monedas: ", coins);
    benchmark::DoNotOptimize(text.text().data());
  }
}
BENCHMARK(BM_LabelRewrittenUnchanged);

void BM_LabelRewrittenChanging(benchmark::State& state) {
  gf::World world;
  auto& text = world.create_object("Coins").add<gf::UiText>();
  int coins = 0;
  for (auto _ : state) {
    // The increment comes before the call, so no two passes in a row write the same text.
    text.set_text("Monedas: ", ++coins);
    benchmark::DoNotOptimize(text.text().data());
  }
}
BENCHMARK(BM_LabelRewrittenChanging);

void BM_DrawList(benchmark::State& state) {
  gf::World world;
  build_menu(world, static_cast<int>(state.range(0)));
  gf::Ui ui;
  // Declared outside the loop so that its storage can be reused from one pass to the next, as a
  // frontend that keeps its list would do.
  std::vector<gf::UiDrawItem> items;
  for (auto _ : state) {
    ui.draw_list(world, items);
    benchmark::DoNotOptimize(items.data());
  }
  // Puts the length of the list beside the time, so the runs with 4 and 16 panels can be related
  // to the number of items drawn.
  state.counters["elements"] = static_cast<double>(items.size());
}
BENCHMARK(BM_DrawList)->Arg(4)->Arg(16);

void BM_HitTest(benchmark::State& state) {
  gf::World world;
  build_menu(world, static_cast<int>(state.range(0)));
  gf::Ui ui;
  // The point and the UI stay the same throughout, so the two runs differ only in the number of
  // panels.
  for (auto _ : state)
    benchmark::DoNotOptimize(ui.hit(world, {640, 260}));
}
BENCHMARK(BM_HitTest)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
