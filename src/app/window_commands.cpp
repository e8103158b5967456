#include "app/window_commands.hpp"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/commands.hpp"

#if GEMFALL_HAVE_FRONTEND
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/files/files.hpp"
#include "engine/runtime/runtime.hpp"
#include "frontend/frontend.hpp"
#endif

namespace gf::app {

#if GEMFALL_HAVE_FRONTEND
namespace {

// An explicit --scene is not checked for existence here; only the fallback looks for the menu
// file.
std::string default_scene(const Options& o) {
  if (o.scene) return *o.scene;
  return std::filesystem::exists(o.data_root + "/scenes/Menu.json") ? "Menu" : kDemoScene;
}

// Loads the scene and starts a replay or a recording. False with the reason printed.
bool start(Runtime& rt, const Options& o, std::string_view command) {
  std::string error;
  if (!rt.init(&error)) {
    std::fprintf(stderr, "gemfall %.*s: %s\n", int(command.size()), command.data(), error.c_str());
    return false;
  }
  if (o.replay && !rt.start_replay(*o.replay, &error)) {
    std::fprintf(stderr, "gemfall %.*s: %s\n", int(command.size()), command.data(), error.c_str());
    return false;
  }
  if (o.record) rt.start_recording();
  if (!rt.world().load_scene_now(default_scene(o), &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  return true;
}

// A person playing sees the window, not the log's every-frame lines: those go to a file of the
// per-user data folder (printed too with --log). Without the file nothing is lost: it prints.
constexpr std::size_t kLogFileBytes = 2u << 20;

void file_the_log(const Options& o) {
  const Files files(o.save_dir ? *o.save_dir : Files::default_data_folder());
  std::string error = files.ensure_data_folder();
  if (error.empty() && log().open_file(files.data_path("gemfall.log"), kLogFileBytes, &error)) {
    log().set_echo(o.log);
    if (!o.log) std::fprintf(stderr, "gemfall: the log is in %s\n", log().file_path().c_str());
    return;
  }
  std::fprintf(stderr, "gemfall play: %s; the log prints here\n", error.c_str());
  log().set_echo(true);
}

RuntimeSettings runtime_settings(const Options& o) {
  RuntimeSettings rs;
  rs.data_root = o.data_root;
  rs.headless = false;  // placeholder videos for the advertisements
  if (o.save_dir) rs.save_dir = *o.save_dir;
  return rs;
}

}  // namespace

int play_window(const Options& options) {
  FrontendOptions fo;
  fo.data_root = options.data_root;
  fo.fullscreen = options.fullscreen;
  fo.touch = options.touch;
  Frontend window(fo);
  std::string error;
  if (!window.open(&error)) return kNoWindow;
  file_the_log(options);
  Runtime runtime(runtime_settings(options));
  // A player's click on the privacy link opens the browser (still http/https only, no shell).
  runtime.app().set_spawn_opener(true);
  if (!start(runtime, options, "play")) return 1;
  window.attach(runtime);
  const int code = window.run();
  log().close_file();
  if (!runtime.replay_fault().empty()) {
    std::fprintf(stderr, "gemfall play: %s\n", runtime.replay_fault().c_str());
    return 1;
  }
  if (options.record && !runtime.save_recording(*options.record, &error)) {
    std::fprintf(stderr, "gemfall play: %s\n", error.c_str());
    return 1;
  }
  return code;
}

int screenshot_command(int argc, char** argv) {
  Options o;
  std::string error;
  std::optional<std::string> out;
  // The shared options, without --out, which only this command knows.
  std::vector<char*> rest;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--out") {
      if (i + 1 >= argc) {
        std::fputs("gemfall screenshot: '--out' needs a value\n", stderr);
        return 2;
      }
      out = argv[++i];
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (!parse_options(static_cast<int>(rest.size()), rest.data(), &o, &error)) {
    std::fprintf(stderr, "gemfall screenshot: %s\n", error.c_str());
    return 2;
  }
  if (!o.scene || !out) {
    std::fputs(
        "usage: gemfall screenshot --scene NAME --frames N --out FILE.png [--replay FILE] "
        "[--touch] [--data DIR]\n",
        stderr);
    return 2;
  }
  const long frames = o.frames.value_or(60);

  FrontendOptions fo;
  fo.data_root = o.data_root;
  fo.touch = o.touch;
  fo.audio = false;  // the same picture on every machine, with or without a sound card
  fo.vsync = false;
  fo.pace = false;
  Frontend window(fo);
  if (!window.open(&error)) {
    std::fprintf(stderr, "gemfall screenshot: %s\n", error.c_str());
    return 1;
  }
  Runtime runtime(runtime_settings(o));
  if (!start(runtime, o, "screenshot")) return 1;
  window.attach(runtime);
  for (long i = 0; i < frames; ++i) {
    window.handle_events();  // keeps the window alive; input is the replay's, if any
    runtime.step_frame(World::kHeadlessFrame);
    if (!runtime.replay_fault().empty()) break;
    window.update_sound();
    if (i + 1 < frames) {
      window.draw();
      window.present();
    }
  }
  if (!runtime.replay_fault().empty()) {
    std::fprintf(stderr, "gemfall screenshot: %s\n", runtime.replay_fault().c_str());
    return 1;
  }
  window.draw();
  if (!window.save_png(*out, &error)) {
    std::fprintf(stderr, "gemfall screenshot: %s\n", error.c_str());
    return 1;
  }
  window.present();
  return 0;
}

#else

// kNoWindow makes play fall back to the headless demo, just as when no display is found.
int play_window(const Options&) {
  return kNoWindow;
}

int screenshot_command(int, char**) {
  std::fputs("gemfall screenshot: this build has no window (GEMFALL_FRONTEND=OFF)\n", stderr);
  return 1;
}

#endif

}  // namespace gf::app
