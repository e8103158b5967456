// gemfall: the game, its headless runner and its tools.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "app/commands.hpp"
#include "app/save_command.hpp"
#include "app/window_commands.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "game/game_types.hpp"

namespace {
// Takes the stream because requested help goes to stdout, while the reminder after a mistake goes
// to stderr and leaves stdout free for results.
void usage(std::FILE* to) {
  std::fputs(
      "usage: gemfall [play [--scene NAME] [--touch] [--fullscreen] [--record FILE] [--log]]\n"
      "       gemfall run --headless --scene NAME [--seconds S | --frames N] [--data DIR]\n"
      "       gemfall check [SCENE...] [--data DIR]\n"
      "       gemfall screenshot --scene NAME --frames N --out FILE.png [--replay FILE]\n"
      "       gemfall components\n"
      "       gemfall tiled-types [FILE] [--data DIR]\n"
      "       gemfall save show FILE | save write FILE --levels N --coins C [--language CODE]\n",
      to);
}
}  // namespace

// Registers all component types before looking at the command, since the commands read the shared
// registry. Misuse returns 2; other codes come from the command itself.
int main(int argc, char** argv) {
  gf::game::register_types(gf::registry());
  gf::demo::register_demo_types(gf::registry());
  const std::string_view command = argc > 1 ? argv[1] : "play";
  if (command == "-h" || command == "--help" || command == "help") {
    usage(stdout);
    return 0;
  }
  if (command == "components") {
    if (argc > 2) {
      usage(stderr);
      return 2;
    }
    return gf::app::print_components();
  }
  // These two receive argv from the command word on, so their argv[0] is "save" or "screenshot"
  // and their own arguments start at 1.
  if (command == "save") return gf::run_save_command(argc - 1, argv + 1);
  if (command == "screenshot") return gf::app::screenshot_command(argc - 1, argv + 1);
  if (command == "check" || command == "run" || command == "play" || command == "tiled-types") {
    gf::app::Options options;
    std::string error;
    // Skips both program name and command. Without a command argc is 1, so a count of 0 is passed
    // and argv + 2 is never read.
    if (!gf::app::parse_options(argc > 1 ? argc - 2 : 0, argv + 2, &options, &error)) {
      // A string_view carries its length instead of promising a terminator, hence %.*s with the
      // size as an int.
      std::fprintf(stderr, "gemfall %.*s: %s\n", int(command.size()), command.data(),
                   error.c_str());
      usage(stderr);
      return 2;
    }
    if (command == "check") return gf::app::check_scenes(options);
    if (command == "tiled-types") return gf::app::write_tiled_types(options);
    if (command == "run") return gf::app::run_headless(options);
    return gf::app::play(options);
  }
  std::fprintf(stderr, "gemfall: unknown command '%.*s'\n", int(command.size()), command.data());
  usage(stderr);
  return 2;
}
