// The commands that open a window: playing the game, and taking a screenshot of a scene after a
// number of fixed frames (which works under a virtual display such as xvfb-run).
#pragma once

namespace gf::app {

struct Options;

// What play_window returns when no window can open (no display): the caller runs the headless
// demo instead.
inline constexpr int kNoWindow = -1;

// `gemfall play`: the scene of --scene (else the menu, else the demo) in a window, with
// --touch, --fullscreen, --record FILE and --replay FILE. Returns the exit code, or kNoWindow.
int play_window(const Options& options);

// `gemfall screenshot --scene NAME --frames N --out FILE.png [--replay FILE] [--touch]
// [--data DIR]`; argv[0] is "screenshot".
int screenshot_command(int argc, char** argv);

}  // namespace gf::app
