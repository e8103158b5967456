// The game's window: the only code that talks to SDL. It reads the engine's state to draw and
// play it, and feeds the engine input; the engine and the game never call it.
//
//   gf::Frontend window(options);
//   if (!window.open(&error)) ...   // no display: run headless instead
//   window.attach(runtime);
//   return window.run();            // until the window closes or the game quits
#pragma once

#include <memory>
#include <string>

namespace gf {

class Runtime;

struct FrontendOptions {
  std::string data_root = "data";  // art/ and sounds/ are read from here
  std::string title = "Gemfall";
  int width = 1280, height = 720;  // of the window; the picture keeps 16:9 inside it
  bool fullscreen = false;
  bool touch = false;  // show the on-screen joystick and buttons
  bool vsync = true;
  bool audio = true;    // open the audio device (without one the game runs silent)
  bool pace = true;     // hold 60 frames per second
  bool hidden = false;  // a window that is not shown (benchmarks)
  // "software" forces SDL's software renderer; empty lets SDL choose.
  std::string renderer;
};

// Counts of the last frame drawn, for benchmarks and checks.
struct FrameStats {
  int sprites = 0;
  int lights = 0;
  int ui_items = 0;
};

class Frontend {
 public:
  explicit Frontend(FrontendOptions options);
  ~Frontend();
  Frontend(const Frontend&) = delete;
  Frontend& operator=(const Frontend&) = delete;

  // Opens the window, the renderer, the fonts, the art and (when asked) the audio. False with a
  // one-line reason when there is no display or no renderer; a missing audio device or a broken
  // sheet or sound only prints a warning.
  bool open(std::string* error);
  // Names the game to draw and feed. The runtime must outlive the frontend's use of it.
  void attach(Runtime& runtime);

  // The frame loop of `gemfall play`: events, one fixed frame of the game, sound, drawing and
  // pacing, until the window closes or the game asks to quit. While the window is out of focus or
  // the app is in the background, no frame runs and sound holds. Returns the exit code.
  int run();

  // ---- the loop's parts, for screenshots and benchmarks
  // Handles pending window and input events; false once the window was closed.
  bool handle_events();
  // Focus lost, minimised or in the background.
  bool suspended() const;
  // Starts, holds and stops sounds as the last frame asked.
  void update_sound();
  // Draws the world as it is now into the back buffer.
  void draw();
  // Writes what draw() drew as a PNG; call before present().
  bool save_png(const std::string& path, std::string* error);
  void present();
  // Clears and presents an empty frame (the benchmarks' baseline).
  void present_empty();
  // Sleeps until the next 1/60 s tick.
  void pace();

  FrameStats stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gf
