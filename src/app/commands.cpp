/*
 * Turns the command line into an Options and carries out the commands that check data, write
 * editor types, run without a window or play. parse_options fills the Options that the later
 * functions take as const, so a command that must change them works on a copy. Results go to
 * stdout and reasons for failure to stderr, and the returned ints become the process's exit code:
 * 0 for success, 1 for a failure, 2 for a run with nothing named to run. play falls back on
 * run_headless when there is no window, and both the scene check and the type export read the
 * registry, which has to be filled beforehand.
 */
#include "app/commands.hpp"

#include "app/window_commands.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/anim/controller.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/core/schema.hpp"
#include "engine/core/world.hpp"
#include "engine/input/bindings.hpp"
#include "engine/input/replay.hpp"
#include "engine/physics/physics_settings.hpp"
#include "engine/render/sheet_layout.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/settings/settings.hpp"

#ifndef GEMFALL_DATA_DIR
#define GEMFALL_DATA_DIR "data"
#endif

namespace gf::app {

namespace {
// The environment variable wins over the folder compiled in; parse_options starts from this value,
// so --data overrides both.
std::string default_data_root() {
  if (const char* env = std::getenv("GEMFALL_DATA")) return env;
  return GEMFALL_DATA_DIR;
}

// The longest run the command line asks for: the replays' own limit.
constexpr std::uint64_t kMaxFrames = Replay::kMaxFrames;
// Integer division rounds down, so the longest run in seconds at 60 frames each never exceeds the
// frame limit.
constexpr std::uint64_t kMaxSeconds = kMaxFrames / 60;

// Refuses the empty string explicitly, because all_of is true for an empty range.
bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits only: no sign, no exponent, no hexadecimal, no fraction.
bool parse_frames(std::string_view s, long* out) {
  std::uint64_t n = 0;
  // Twelve digits always fit in 64 bits, so from_chars cannot overflow here and its result needs
  // no check. Leading zeros count towards the twelve.
  if (!all_digits(s) || s.size() > 12) return false;
  std::from_chars(s.data(), s.data() + s.size(), n);
  if (n > kMaxFrames) return false;
  *out = static_cast<long>(n);
  return true;
}

// Digits with an optional fraction ("12", "2.5"): no sign, exponent, "nan" or "inf".
bool parse_seconds(std::string_view s, double* out) {
  // Without a dot, find gives npos and substr(0, npos) is the whole text. "2.5" splits into "2"
  // and "5"; ".5" and "5." are refused because one side is empty, and "1.2.3" because "2.3" is not
  // all digits.
  const std::size_t dot = s.find('.');
  const std::string_view whole = s.substr(0, dot);
  if (!all_digits(whole) || whole.size() > 12) return false;
  if (dot != std::string_view::npos && !all_digits(s.substr(dot + 1))) return false;
  double n = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), n);
  // from_chars must consume the whole text. The range test is written as !(n <= max) so that a NaN
  // would fail it too.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !(n <= kMaxSeconds)) return false;
  *out = n;
  return true;
}
}  // namespace

// Expects argv without the program name and the command word. When an option is repeated the last
// value wins, and on failure `out` may already hold the options read before the bad one.
bool parse_options(int argc, char** argv, Options* out, std::string* error) {
  out->data_root = default_data_root();
  for (int i = 0; i < argc; ++i) {
    const std::string_view a = argv[i];
    // Captures the loop index by reference and moves it past the value, so the loop does not read
    // that value again as an option. Whatever follows is taken, even a word with a dash: "--scene
    // --log" names a scene "--log".
    auto value = [&](std::string* v) {
      if (i + 1 >= argc) {
        *error = "'" + std::string(a) + "' needs a value";
        return false;
      }
      *v = argv[++i];
      // An empty folder or file name would quietly mean the current folder or the default one.
      if (v->empty()) {
        *error = "'" + std::string(a) + "' needs a value, got an empty one";
        return false;
      }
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
    } else if (a == "--seconds") {
      if (!value(&v)) return false;
      double n = 0;
      if (!parse_seconds(v, &n)) {
        *error = "'--seconds' needs a plain number of seconds from 0 to " +
                 std::to_string(kMaxSeconds) + " (like 12 or 2.5), got '" + v + "'";
        return false;
      }
      out->seconds = n;
    } else if (a == "--frames") {
      if (!value(&v)) return false;
      long n = 0;
      if (!parse_frames(v, &n)) {
        *error = "'--frames' needs a whole number of frames from 0 to " +
                 std::to_string(kMaxFrames) + ", got '" + v + "'";
        return false;
      }
      out->frames = n;
    } else if (!a.empty() && a[0] == '-') {
      *error = "unknown option '" + std::string(a) + "'";
      return false;
    } else {
      out->positional.emplace_back(a);
    }
  }
  return true;
}

// Prints whatever is registered at the time of the call, so main registers the types first.
int print_components() {
  std::puts(registry_schema_json(registry()).c_str());
  return 0;
}

namespace {
// What `gemfall check` without names validates: every file of each kind in the data folder, used
// or not. A folder that does not exist has nothing to check.
struct DataKind {
  const char* folder;
  const char* extension;
  bool (*check)(World& world, const std::filesystem::path& file, std::string* error);
};

// One row per folder, and a new kind of data needs only a new row. The captureless lambdas convert
// to plain function pointers and give checkers with different parameters one signature.
const DataKind kDataKinds[] = {
    {"scenes", ".json",
     [](World& w, const std::filesystem::path& f, std::string* error) {
       return SceneBuilder::check_scene_file(w, f.string(), error);
     }},
    {"prefabs", ".json",
     [](World& w, const std::filesystem::path& f, std::string* error) {
       // Prefabs are checked by name, not by path: prefabs/Coin.json is passed on as "Coin".
       return SceneBuilder::check_prefab(w, f.stem().string(), error);
     }},
    {"animators", ".json",
     [](World&, const std::filesystem::path& f, std::string* error) {
       auto c = anim::load_controller_file(f.string(), error);
       // The && keeps a controller that failed to load from being dereferenced; `error` then holds
       // the loader's reason.
       return c && anim::check_event_names(*c, error);
     }},
    {"levels", ".tmj",
     [](World& w, const std::filesystem::path& f, std::string* error) {
       return SceneBuilder::check_map_file(w, f.string(), error);
     }},
    {"art", ".json",
     [](World&, const std::filesystem::path& f, std::string* error) {
       return check_sheet_file(f.string(), error);
     }},
};

// The single files that the runtime reads at start, checked too when they are there.
struct DataFile {
  const char* name;
  bool (*check)(const std::string& path, std::string* error);
};

// Paths are relative to the data root. The lambdas adapt three ways of reporting an error (in the
// result, by pointer, by reference) to one.
const DataFile kDataFiles[] = {
    {"settings.json",
     [](const std::string& path, std::string* error) {
       SettingsResult r = load_settings_file(path);
       if (!r) *error = r.error;
       return bool(r);
     }},
    {"physics.json",
     [](const std::string& path, std::string* error) {
       PhysicsSettings s;
       return load_physics_settings(path, s, error);
     }},
    {"input/bindings.json",
     [](const std::string& path, std::string* error) {
       Bindings b;
       return Bindings::load_file(path, b, *error);
     }},
};
}  // namespace

namespace {
// Writes `text` to `path` through a temporary file, so a failure leaves the old file whole.
bool write_whole(const std::string& path, const std::string& text) {
  // The temporary file sits in the same folder as its target, so the rename stays within one file
  // system and replaces the old file in one step.
  const std::string temp = path + ".new";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fclose comes first in the expression so the file is closed even after a failed write. Its
  // result counts because buffered bytes may only reach the disk, and fail, at that point.
  if (f) ok = std::fclose(f) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, path, ec);
  if (!ok || ec) {
    // Reusing `ec` here is harmless: the failure branch is already taken, and a temporary file
    // that was never created is no further error.
    std::filesystem::remove(temp, ec);
    std::fprintf(stderr, "gemfall tiled-types: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("wrote %s\n", path.c_str());
  return true;
}
}  // namespace

// Prefabs that do not read are named on stderr but do not change the exit code.
int write_tiled_types(const Options& options) {
  std::vector<std::string> skipped;
  const TiledTypes types = tiled_types(registry(), options.data_root + "/prefabs", &skipped);
  for (const std::string& s : skipped)
    std::fprintf(stderr, "gemfall tiled-types: %s does not read; left out\n", s.c_str());
  const std::string project = options.positional.empty()
                                  ? options.data_root + "/levels/gemfall.tiled-project"
                                  : options.positional.front();
  // The object types follow the project file: for "maps/a.tiled-project" they are written into
  // "maps/".
  const std::string beside =
      (std::filesystem::path(project).parent_path() / kTiledObjectTypesFile).string();
  // The second file is attempted only after the first succeeded. If the second fails, the new
  // project file stays in place.
  return write_whole(project, types.project) && write_whole(beside, types.object_types) ? 0 : 1;
}

// With no names it checks the whole data folder, otherwise just the scenes given. One World serves
// every check, and a failure is counted without stopping the rest, so one run lists all the bad
// files.
int check_scenes(const Options& options) {
  log().set_echo(false);
  namespace fs = std::filesystem;
  WorldSettings settings;
  settings.data_root = options.data_root;
  World world(settings);
  int failures = 0;
  auto report = [&](const std::string& path, bool ok, const std::string& error) {
    if (ok) {
      std::printf("ok %s\n", path.c_str());
    } else {
      std::fprintf(stderr, "%s\n", error.c_str());
      ++failures;
    }
  };

  if (options.positional.empty()) {
    // A missing scenes folder most likely means a wrong data root, so it is an error here,
    // although the loop below passes over any missing folder in silence.
    if (std::error_code ec; !fs::is_directory(options.data_root + "/scenes", ec)) {
      std::fprintf(stderr, "%s/scenes: no such folder\n", options.data_root.c_str());
      return 1;
    }
    for (const DataKind& kind : kDataKinds) {
      std::vector<fs::path> files;
      std::error_code ec;
      // With an error code, the iterator of a folder that cannot be opened equals the end
      // iterator, so the loop body does not run.
      for (const auto& e : fs::directory_iterator(options.data_root + "/" + kind.folder, ec))
        if (e.path().extension() == kind.extension) files.push_back(e.path());
      // Directory order is unspecified; sorting keeps the output the same from run to run.
      std::sort(files.begin(), files.end());
      for (const fs::path& f : files) {
        std::string error;
        const bool ok = kind.check(world, f, &error);
        report(f.string(), ok, error);
      }
    }
    for (const DataFile& file : kDataFiles) {
      const std::string path = options.data_root + "/" + file.name;
      if (std::error_code ec; !fs::exists(path, ec)) continue;
      std::string error;
      const bool ok = file.check(path, &error);
      report(path, ok, error);
    }
    // The count is reduced to 0 or 1 because exit codes are commonly cut to eight bits, where 256
    // failures would read as success.
    return failures ? 1 : 0;
  }
  for (const std::string& s : options.positional) {
    // A scene name, or a path to a scene file.
    const bool path = s.find('/') != std::string::npos || s.ends_with(".json");
    // "Demo" becomes <data root>/scenes/Demo.json, while "Demo.json" or "x/Demo" is used as a path
    // exactly as written.
    const std::string file = path ? s : options.data_root + "/scenes/" + s + ".json";
    std::string error;
    const bool ok = SceneBuilder::check_scene_file(world, file, &error);
    report(file, ok, error);
  }
  return failures ? 1 : 0;
}

// Returns null once the reason is on stderr, so callers only have to return a failure code.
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

// Sets up the replay and recording before the scene loads, then steps frames until a limit, the
// replay's end, a quit request or a replay fault.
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
  // Load errors go where `check` prints them: stderr.
  if (std::string error; !rt->world().load_scene_now(scene, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // --frames beats --seconds, and either one also bounds a replay. Seconds are divided by the
  // frame length and rounded to the nearest frame by adding 0.5 before the cast, so 149.9999 gives
  // 150 and not 149. Left empty, it means "until the replay finishes"; with no replay the default
  // is 600.
  std::optional<long> frames;
  if (options.frames)
    frames = *options.frames;
  else if (options.seconds)
    frames = static_cast<long>(*options.seconds / World::kHeadlessFrame + 0.5);
  else if (!options.replay)
    frames = 600;
  for (long i = 0; frames ? i < *frames : !rt->replay_finished(); ++i) {
    rt->step_frame();
    // Tested after each step, so a quit or a fault ends the run on the frame that caused it. A
    // quit is still a success and its recording is saved; a fault returns below before anything is
    // saved.
    if (rt->app().quit_requested() || !rt->replay_fault().empty()) break;
  }
  if (!rt->replay_fault().empty()) {
    std::fflush(stdout);  // the log first, so the reason is the last line
    std::fprintf(stderr, "%s\n", rt->replay_fault().c_str());
    return 1;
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
  // Any code other than kNoWindow is the final result of the windowed game, errors included; only
  // the lack of a window leads to the demo.
  if (const int rc = play_window(options); rc != kNoWindow) return rc;
  std::puts("No display available: running the headless demo.");
  Options demo = options;
  if (!demo.scene) demo.scene = kDemoScene;
  // Applied only when no length was given, so the demo ends by itself and an explicit --frames or
  // --seconds is kept.
  if (!demo.seconds && !demo.frames) demo.seconds = 5;
  return run_headless(demo);
}

}  // namespace gf::app
