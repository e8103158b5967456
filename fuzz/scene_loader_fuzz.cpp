// Feeds arbitrary text to the scene loader, as a scene file of the game with every component
// type registered: it must load the scene or refuse it with one line, never crash.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/game_types.hpp"

#ifndef GEMFALL_DATA_DIR
#define GEMFALL_DATA_DIR "data"
#endif

namespace {

// One game for the whole run, as the headless runner makes it: its prefabs, animators and
// services are what a scene file reaches. The save folder does not exist: nothing is saved.
gf::Runtime& game() {
  static std::unique_ptr<gf::Runtime> rt = [] {
    gf::game::register_types(gf::registry());
    gf::log().set_echo(false);
    gf::RuntimeSettings s;
    s.data_root = GEMFALL_DATA_DIR;
    s.save_dir = "/nonexistent/gemfall-fuzz-save";
    auto made = std::make_unique<gf::Runtime>(s);
    std::string error;
    if (!made->init(&error)) std::abort();
    return made;
  }();
  return *rt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gf::Runtime& rt = game();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  gf::log().clear();
  const bool loaded = rt.world().load_scene_text(text, "fuzz.json", "Fuzz");
  // A refusal is a line of the log naming the file. (Names quoted from the file are not yet
  // escaped: a field name holding a newline still splits that line in two.)
  if (!loaded) {
    const auto& lines = gf::log().lines();
    if (lines.empty() || !std::string_view(lines.back()).starts_with("fuzz.json")) std::abort();
  }
  return 0;
}
