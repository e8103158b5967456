// A small pilot that plays the real game by keys and presses while the runtime records: the
// writers of data/replays build on it. Distances are in tiles from the level's left edge.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/tiled_map.hpp"
#include "engine/input/input_event.hpp"
#include "mechanisms/CuboDeCompania.hpp"
#include "player/PlayerController.hpp"
#include "playthrough_fixture.hpp"

namespace gf::game::test {

class Pilot : public PlaythroughTest {
 protected:
  float hero_x() { return obj("Player").position().x / kTileSize; }
  float hero_y() { return obj("Player").position().y / kTileSize; }
  bool grounded() { return obj("Player").get<PlayerController>()->grounded(); }
  void key(Key k, bool down) { rt().queue(down ? InputEvent::key_down(k) : InputEvent::key_up(k)); }
  // A key pressed for one frame and let go.
  void tap(Key k) {
    key(k, true);
    frames(1);
    key(k, false);
    frames(1);
  }
  // A key held for `held` frames, let go, then `after` frames more.
  void hold(Key k, int held, int after = 0) {
    key(k, true);
    frames(held);
    key(k, false);
    frames(after);
  }
  // Whether the hero carries the level's companion cube.
  bool carrying() { return obj("CuboDeCompania").get<CuboDeCompania>()->ElJugadorTieneElObjeto; }
  static bool said(std::string_view line) { return gf::test::SceneFixture::logged(line); }
  // Waits for `button` to show, lets the player read it, presses it.
  void next(const std::string& button) {
    ASSERT_TRUE(until([&] { return shown(button); }, 900)) << button;
    frames(20);
    press(button);
    frames(5);
  }
  // Plays data/replays/<name>.replay from program start on a save of `levels_before` finished
  // levels and no coins, calling `each_frame` after every frame, and settles in the menu.
  void play_replay(const std::string& name, int levels_before,
                   const std::function<void()>& each_frame = {}) {
    save_.write(levels_before, 0);
    start("Menu");
    std::string error;
    ASSERT_TRUE(rt().start_replay(replay_path(name), &error)) << error;
    while (!rt().replay_finished()) {
      frames(1);
      if (each_frame) each_frame();
    }
    ASSERT_EQ(rt().replay_fault(), "");
    ASSERT_EQ(world().scene_name(), "Menu");
    frames(30);
  }
  // Runs frames until `done`; false after `limit` frames.
  bool until(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  // Jumps from the ground once the hero is `at` tiles or further right.
  void jump_at(float at) {
    ASSERT_TRUE(until([&] { return hero_x() >= at && grounded(); }, 1200)) << at;
    tap(Key::Space);
    ASSERT_TRUE(until([&] { return !grounded(); }, 30)) << at;
  }
  // Walks right (or left, when `at` is behind) and lets go a tenth of a tile before `at`.
  void walk_to(float at) {
    const bool right = at >= hero_x();
    const Key k = right ? Key::Right : Key::Left;
    key(k, true);
    ASSERT_TRUE(until([&] { return right ? hero_x() >= at - 0.1f : hero_x() <= at + 0.1f; }, 1800))
        << at;
    key(k, false);
    frames(30);
  }
  // Program start on the prepared save, the menu's logo and fade-in, the play button, the
  // world's panel when it is not the castle, and level `n`'s button; recording from frame 0.
  void from_the_menu(int n) {
    start("Menu");
    rt().start_recording();
    frames(449);
    press("BotonJugar");
    if (n >= 8) press("BotonMundoRuinas");
    press("BotonNivel" + std::to_string(n));
    const std::string scene = "Nivel" + std::to_string(n);
    ASSERT_TRUE(until([&] { return world().scene_name() == scene; }, 120)) << scene;
    frames(40);
  }
  // After the gem: the level-complete panel, its continue button, the menu.
  void finish() {
    ASSERT_TRUE(until([&] { return shown("NivelCompleto"); }, 900));
    frames(30);
    press("BotonContinuar");
    ASSERT_TRUE(until([&] { return world().scene_name() == "Menu"; }, 300));
    frames(30);
  }
  // Writes the recording to $GEMFALL_REPLAY_OUT (default: the temp folder) as NAME.replay, with
  // `header` as comment lines under its first line: what the run shows, for whoever reads it.
  void save(const std::string& name, const std::vector<std::string>& header = {}) {
    const char* dir = std::getenv("GEMFALL_REPLAY_OUT");
    const std::string path =
        (dir ? std::string(dir) : fs::temp_directory_path().string()) + "/" + name + ".replay";
    std::string error;
    ASSERT_TRUE(rt().save_recording(path, &error)) << error;
    if (!header.empty()) {
      std::ifstream in(path);
      std::string first;
      std::getline(in, first);
      std::stringstream rest;
      rest << in.rdbuf();
      in.close();
      std::ofstream out(path, std::ios::trunc);
      out << first << "\n";
      for (const std::string& l : header)
        out << "# " << l << "\n";
      out << rest.str();
    }
    std::printf("wrote %s\n", path.c_str());
  }
};

}  // namespace gf::game::test
