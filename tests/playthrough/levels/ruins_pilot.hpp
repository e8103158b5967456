// What the ruins levels' pilots and replay checks have in common: the sword, the crushers, the
// plates, the vendor, a level's recorded run watched frame by frame or checked from its story.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "playthrough/level_replay.hpp"
#include "playthrough/pilot.hpp"

namespace gf::game::test {

class RuinsPilot : public Pilot {
 protected:
  static Vec2 tiles(Vec2 t) { return {t.x * kTileSize, t.y * kTileSize}; }
  void put_hero(float x, float y) { obj("Player").set_position(tiles({x, y})); }
  void strike() { tap(Key::J); }
  // Plays data/replays/level<n>.replay from the menu, calling `in_level` on every frame that
  // level runs with its hero, and settles back in the menu.
  void watch_replay(int n, const std::function<void()>& in_level) {
    const std::string level = "Nivel" + std::to_string(n);
    play_replay("level" + std::to_string(n), n - 1, [&] {
      if (scene() == level && exists("Player")) in_level();
    });
  }
  // Holds on (right held) until the hero lands beyond `x`, then lets go and stands.
  void land_beyond(float x) {
    ASSERT_TRUE(until([&] { return hero_x() > x && grounded(); }, 120)) << x;
    key(Key::Right, false);
    frames(10);
  }
  // Lets the cube fall on the plate under it and waits until the plate has broken it.
  void drop_on_the_plate(int after) {
    tap(Key::Q);
    ASSERT_TRUE(until([&] { return !exists("CuboDeCompania"); }, 300));
    frames(after);
  }
  // Walks on with the cube until it is over the plate at `x`, lets it fall there and stands.
  void carry_onto_the_plate(float x) {
    key(Key::Right, true);
    ASSERT_TRUE(until([&] { return obj("CuboDeCompania").position().x / kTileSize >= x; }, 600));
    tap(Key::Q);
    key(Key::Right, false);
    ASSERT_TRUE(until([&] { return !exists("CuboDeCompania"); }, 300));
    frames(120);
  }
  // Walks on to the gem, until its panel opens.
  void on_to_the_gem() {
    key(Key::Right, true);
    ASSERT_TRUE(until([&] { return shown("NivelCompleto"); }, 900));
    key(Key::Right, false);
  }
  // In the ruins vendor's shop, just opened: a heart asked for, then the shop closed; each
  // pause in frames.
  void buy_a_heart(int read, int after_buying, int after_closing) {
    ASSERT_TRUE(until([&] { return shown("MenuComprasRuinas"); }, 30));
    frames(read);
    press("Agregar1CorazonRuinas");
    frames(after_buying);
    press("CerrarTiendaRuinas");
    frames(after_closing);
  }
  // Walks right until `done` (at most `limit` frames), stopping to strike whenever `in_reach`
  // says an enemy is within the sword's reach, and on again `pause` frames later.
  void strike_on_the_way(const std::function<bool()>& in_reach, const std::function<bool()>& done,
                         int pause, int limit) {
    key(Key::Right, true);
    for (int i = 0; i < limit && !done(); ++i) {
      if (in_reach()) {
        key(Key::Right, false);
        strike();
        frames(pause);
        key(Key::Right, true);
      } else {
        frames(1);
      }
    }
  }
  // Walks on until the crusher ahead slams, waits until it is back up, and walks under it.
  void past_crusher(const std::string& name) {
    const float rest = obj(name).position().y;
    log().clear();  // a crusher before wrote the same line
    key(Key::Right, true);
    ASSERT_TRUE(until([&] { return said("Crusher Arrasa"); }, 900)) << name;
    key(Key::Right, false);
    ASSERT_TRUE(until([&] { return obj(name).position().y < rest - 0.5f; }, 120)) << name;
    ASSERT_TRUE(until([&] { return obj(name).position().y >= rest - 0.01f; }, 400)) << name;
    key(Key::Right, true);
    const float past = obj(name).position().x / kTileSize + 1.5f;
    ASSERT_TRUE(until([&] { return hero_x() >= past; }, 300)) << name;
  }
  // Where the hero (and the cube, while there is one) stands, for whoever tunes the pilot.
  void note(const char* what) {
    std::printf("%s: frame %llu x %.2f y %.2f", what,
                static_cast<unsigned long long>(world().frame_count()), hero_x(), hero_y());
    if (const Object* cube = world().find("CuboDeCompania"))
      std::printf(" cube %.2f %.2f", cube->position().x / kTileSize,
                  cube->position().y / kTileSize);
    std::printf("\n");
  }
};

// Level `n`'s recorded run, checked to end with nobody hurt, `n` finished levels and `coins`
// coins, telling `story` in order.
inline LevelRun unhurt_run_of(int n, int coins, const std::vector<std::string>& story) {
  SaveFolder save;
  LevelRun run = run_level_replay(save, n);
  expect_finished_unhurt(run, n, coins);
  EXPECT_TRUE(in_order(run.story, story)) << run.outcome.out;
  return run;
}

// The coins the story's "Se Recogio<N>Monedas" lines add up to.
inline int coins_taken(const std::vector<std::string>& story) {
  int n = 0;
  for (const std::string& line : story)
    if (line.starts_with("Se Recogio") && line.ends_with("Monedas"))
      n += std::stoi(line.substr(10, line.size() - 17));
  return n;
}

}  // namespace gf::game::test
