// Inline scenes for the enemies' tests: a floor, stand-ins for the hero and for an enemy's hurt
// shape that count the hits they are sent, and the shipped enemy prefabs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "flow/Messages.hpp"
#include "support/scene_fixture.hpp"

namespace gf::game::test {

// The hero's hurt box as a bullet or a hazard sees it: it counts the hearts it is sent.
class HeroStandIn : public Component {
 public:
  std::vector<int> hits;
  std::vector<double> times;
  static void describe(TypeBuilder<HeroStandIn>& t) {
    t.op<&HeroStandIn::AddDamage>(msg::AddDamage);
  }
  void AddDamage(int hearts) {
    hits.push_back(hearts);
    times.push_back(world().time());
  }
  int total() const {
    int n = 0;
    for (int h : hits)
      n += h;
    return n;
  }
};

// An enemy's hurt shape: counts the hits without argument (a sword, a deflected bullet).
class EnemyStandIn : public Component {
 public:
  int hits = 0;
  static void describe(TypeBuilder<EnemyStandIn>& t) {
    t.op<&EnemyStandIn::AddDamage>(msg::AddDamage);
  }
  void AddDamage() { ++hits; }
};

class EnemiesTest : public gf::test::SceneFixture {
 public:
  EnemiesTest() {
    if (!registry().find("HeroStandIn")) registry().add<HeroStandIn>("HeroStandIn");
    if (!registry().find("EnemyStandIn")) registry().add<EnemyStandIn>("EnemyStandIn");
  }

  // Ground (layer 6) with its top at y = 0, from x -20 to 40.
  static std::string floor(int id = 900) {
    return R"({"id": )" + std::to_string(id) +
           R"(, "name": "Suelo", "layer": 6, "position": [10, -0.5],
               "components": [{"type": "BoxShape", "size": [60, 1]}]})";
  }
  // A hero stand-in: tagged "Player", a kinematic trigger box the size of the hero's hurt box
  // (one tile tall), moved by writing its position.
  static std::string hero(Vec2 at, int id = 800, std::string_view name = "Heroe") {
    return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + std::string(name) +
           R"(", "tag": "Player", "layer": 8, "position": [)" + num(at.x) + ", " + num(at.y) +
           R"(], "components": [{"type": "Body", "body_type": "kinematic"},
             {"type": "BoxShape", "size": [0.125, 0.225], "offset": [0, 0.1125], "is_trigger": true},
             {"type": "HeroStandIn"}]})";
  }
  static std::string num(float v) {
    std::string s = std::to_string(v);
    return s;
  }

  // A new runtime and an empty log: the next case of a table starts from nothing.
  void fresh() {
    restart();
    log().clear();
  }
  void move(std::string_view name, Vec2 to) { obj(name).set_position(to); }
  HeroStandIn& hero_hits(std::string_view name = "Heroe") { return get<HeroStandIn>(name); }
  // Objects named so, anywhere, alive.
  int count_named(std::string_view name) {
    int n = 0;
    count_in(world().roots(), name, n);
    return n;
  }

 private:
  static void count_in(const std::vector<Object*>& objects, std::string_view name, int& n) {
    for (Object* o : objects) {
      if (o->name() == name && !o->removal_pending()) ++n;
      count_in(o->children(), name, n);
    }
  }
};

}  // namespace gf::game::test
