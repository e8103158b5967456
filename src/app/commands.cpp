#include "app/commands.hpp"

#include "app/window_commands.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/core/schema.hpp"
#include "engine/core/world.hpp"
#include "engine/runtime/runtime.hpp"

#ifndef GEMFALL_DATA_DIR
#define GEMFALL_DATA_DIR "data"
#endif

namespace gf::app {

namespace {
std::string default_data_root() {
  if (const char* env = std::getenv("GEMFALL_DATA")) return env;
  return GEMFALL_DATA_DIR;
}

bool parse_number(std::string_view s, double* out) {
  char* end = nullptr;
  const std::string copy(s);
  *out = std::strtod(copy.c_str(), &end);
  return !copy.empty() && end && *end == '\0';
}
}  // namespace

bool parse_options(int argc, char** argv, Options* out, std::string* error) {
  out->data_root = default_data_root();
  for (int i = 0; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto value = [&](std::string* v) {
      if (i + 1 >= argc) {
        *error = "'" + std::string(a) + "' needs a value";
        return false;
      }
      *v = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless")
      out->headless = true;
    else if (a == "--touch")
      out->touch = true;
    else if (a == "--fullscreen")
      out->fullscreen = true;
    else if (a == "--log")
      out->log = true;
    else if (a == "--data") {
      if (!value(&out->data_root)) return false;
    } else if (a == "--scene") {
      if (!value(&v)) return false;
      out->scene = v;
    } else if (a == "--replay") {
      if (!value(&v)) return false;
      out->replay = v;
    } else if (a == "--record") {
      if (!value(&v)) return false;
      out->record = v;
    } else if (a == "--save-dir") {
      if (!value(&v)) return false;
      out->save_dir = v;
    } else if (a == "--seconds" || a == "--frames") {
      if (!value(&v)) return false;
      double n = 0;
      if (!parse_number(v, &n) || n < 0) {
        *error = "'" + std::string(a) + "' needs a number not below 0, got '" + v + "'";
        return false;
      }
      if (a == "--seconds")
        out->seconds = n;
      else
        out->frames = static_cast<long>(n);
    } else if (!a.empty() && a[0] == '-') {
      *error = "unknown option '" + std::string(a) + "'";
      return false;
    } else {
      out->positional.emplace_back(a);
    }
  }
  return true;
}

int print_components() {
  std::puts(registry_schema_json(registry()).c_str());
  return 0;
}

namespace {
// Writes `text` to `path` through a temporary file, so a failure leaves the old file whole.
bool write_whole(const std::string& path, const std::string& text) {
  const std::string temp = path + ".new";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (f) ok = std::fclose(f) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    std::fprintf(stderr, "gemfall tiled-types: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("wrote %s\n", path.c_str());
  return true;
}
}  // namespace

int write_tiled_types(const Options& options) {
  std::vector<std::string> skipped;
  const TiledTypes types = tiled_types(registry(), options.data_root + "/prefabs", &skipped);
  for (const std::string& s : skipped)
    std::fprintf(stderr, "gemfall tiled-types: %s does not read; left out\n", s.c_str());
  const std::string project = options.positional.empty()
                                  ? options.data_root + "/levels/gemfall.tiled-project"
                                  : options.positional.front();
  const std::string beside =
      (std::filesystem::path(project).parent_path() / kTiledObjectTypesFile).string();
  return write_whole(project, types.project) && write_whole(beside, types.object_types) ? 0 : 1;
}

int check_scenes(const Options& options) {
  log().set_echo(false);
  std::vector<std::string> paths;
  namespace fs = std::filesystem;
  if (options.positional.empty()) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(options.data_root + "/scenes", ec))
      if (e.path().extension() == ".json") paths.push_back(e.path().string());
    std::sort(paths.begin(), paths.end());
    if (ec) {
      std::fprintf(stderr, "%s/scenes: %s\n", options.data_root.c_str(), ec.message().c_str());
      return 1;
    }
  }
  for (const std::string& s : options.positional) {
    // A scene name, or a path to a scene file.
    const bool path = s.find('/') != std::string::npos || s.ends_with(".json");
    paths.push_back(path ? s : options.data_root + "/scenes/" + s + ".json");
  }
  int failures = 0;
  WorldSettings settings;
  settings.data_root = options.data_root;
  World world(settings);
  for (const std::string& p : paths) {
    std::string error;
    if (SceneBuilder::check_scene_file(world, p, &error)) {
      std::printf("ok %s\n", p.c_str());
    } else {
      std::fprintf(stderr, "%s\n", error.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}

std::unique_ptr<Runtime> make_runtime(const Options& options) {
  RuntimeSettings settings;
  settings.data_root = options.data_root;
  if (options.save_dir) settings.save_dir = *options.save_dir;
  auto rt = std::make_unique<Runtime>(settings);
  std::string error;
  if (!rt->init(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return nullptr;
  }
  return rt;
}

int run_headless(const Options& options) {
  auto rt = make_runtime(options);
  if (!rt) return 1;
  if (options.replay) {
    std::string error;
    if (!rt->start_replay(*options.replay, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  if (options.record) rt->start_recording();
  // A replay starts from program start, in the menu, unless a scene is named.
  const std::string scene = options.scene ? *options.scene : (options.replay ? "Menu" : "");
  if (scene.empty()) {
    std::fputs("gemfall run: --scene NAME or --replay FILE is needed\n", stderr);
    return 2;
  }
  if (!rt->world().load_scene_now(scene)) return 1;
  std::optional<long> frames;
  if (options.frames)
    frames = *options.frames;
  else if (options.seconds)
    frames = static_cast<long>(*options.seconds / World::kHeadlessFrame + 0.5);
  else if (!options.replay)
    frames = 600;
  for (long i = 0; frames ? i < *frames : !rt->replay_finished(); ++i) {
    rt->step_frame();
    if (rt->app().quit_requested()) break;
  }
  if (options.record) {
    std::string error;
    if (!rt->save_recording(*options.record, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}

int play(const Options& options) {
  if (const int rc = play_window(options); rc != kNoWindow) return rc;
  std::puts("No display available: running the headless demo.");
  Options demo = options;
  if (!demo.scene) demo.scene = kDemoScene;
  if (!demo.seconds && !demo.frames) demo.seconds = 5;
  return run_headless(demo);
}

}  // namespace gf::app
