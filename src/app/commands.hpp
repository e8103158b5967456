// The commands of the gemfall executable that run or inspect scenes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gf::app {

struct Options {
  std::string data_root;                // --data, default: the game's data folder
  std::optional<std::string> scene;     // --scene
  std::optional<double> seconds;        // --seconds
  std::optional<long> frames;           // --frames
  std::optional<std::string> replay;    // --replay
  std::optional<std::string> record;    // --record
  std::optional<std::string> save_dir;  // --save-dir
  bool headless = false;                // --headless
  bool touch = false;                   // --touch
  bool fullscreen = false;              // --fullscreen
  bool log = false;                     // --log: play prints the log as well as filing it
  std::vector<std::string> positional;  // scene names for check
};

// False with a reason for unknown or malformed words.
bool parse_options(int argc, char** argv, Options* out, std::string* error);

int print_components();
int check_scenes(const Options& options);
// Writes the Tiled project of the level editor (data/levels/gemfall.tiled-project, or the path
// given) with the registry's and the prefabs' custom types, and its object types beside it.
int write_tiled_types(const Options& options);
int run_headless(const Options& options);
int play(const Options& options);

// The scene the headless demo runs.
inline constexpr const char* kDemoScene = "Demo";

}  // namespace gf::app
