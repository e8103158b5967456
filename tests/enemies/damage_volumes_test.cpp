// Damage volumes and deactivation zones: the entry damage, the two hearts every 1.1 s inside,
// what leaving cancels, and what a zone switches off.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "../economy/level_fixture.hpp"
#include "enemies/DanoPorObjeto.hpp"

namespace gf::game::test {
namespace {

using DanoPorObjetoTest = LevelTest;
using DisableTest = LevelTest;

// A 1 x 1 volume at the origin; the player's root and feet are both inside at y 0.5, only the
// root at y -0.2.
std::string volume_json(const std::string& dano) {
  return R"({"id": 40, "name": "Pinchos", "components": [
      {"type": "BoxShape", "size": [1, 1], "is_trigger": true},
      {"type": "DanoPorObjeto", "Dano": )" +
         dano + R"(, "Player": 2}]})";
}

constexpr Vec2 kRootInside{0, -0.2f};
constexpr Vec2 kBothInside{0, 0.5f};
constexpr Vec2 kOutside{-5, 0};

// Times of the timed damage (the "AddDamage" 2 sent to the player), after `from`.
std::vector<double> timed_damage(const LevelHeard& player, double from) {
  std::vector<double> out;
  for (const Heard& h : player.of(msg::AddDamage))
    if (h.arg == 2 && h.time > from + 1e-9) out.push_back(h.time - from);
  return out;
}

TEST_F(DanoPorObjetoTest, EntryDamageIsDanoAsAWholeNumber) {
  struct Case {
    const char* dano;
    int hearts;
  } cases[] = {
      {"1", 1}, {"1.7", 1},
      {"0", 0}, {"-1.5", -1},
      {"3", 3}, {"1e12", std::numeric_limits<int>::max()},  // held at the int range, not undefined
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dano);
    SetUp();
    load(player_json() + ", " + volume_json(c.dano));
    step();
    move("Player", kRootInside);
    step();
    EXPECT_EQ(recorder("Player").of(msg::AddDamage), (std::vector<Heard>{{"AddDamage", c.hearts}}));
    EXPECT_EQ(log().count("Quitar vida"), 1u);
    TearDown();
  }
  EXPECT_EQ(DanoPorObjeto::whole_hearts(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(DanoPorObjeto::whole_hearts(-1e12f), std::numeric_limits<int>::min());
}

TEST_F(DanoPorObjetoTest, StayingTakesTwoHeartsEvery1Point1SecondsPlusAStep) {
  // Dano 0: nothing on entry, the timed damage all the same.
  load(player_json() + ", " + volume_json("0"));
  step();
  move("Player", kRootInside);
  step();
  const double entered = world().time();
  EXPECT_TRUE(obj("Pinchos").get<DanoPorObjeto>()->EsAcidoPincho);
  run_until(entered, 3.5);
  const std::vector<double> times = timed_damage(recorder("Player"), entered);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[0], 1.1, 1e-6);
  EXPECT_NEAR(times[1], 2.2 + World::kFixedStep, 1e-6);
  EXPECT_NEAR(times[2], 3.3 + 2 * World::kFixedStep, 1e-6);
  EXPECT_EQ(recorder("Player").health, 3 - 3 * 2);
  // Only the entry logs.
  EXPECT_EQ(log().count("Quitar vida"), 1u);
}

TEST_F(DanoPorObjetoTest, LeavingCancelsThePendingDamage) {
  struct Case {
    const char* what;
    Vec2 in, then;
    double leave_after;
    std::vector<double> timed;  // after entry
  } cases[] = {
      {"out before 1.1 s: only the entry damage", kRootInside, kOutside, 1.0, {}},
      {"out after the first: the next one is cancelled", kRootInside, kOutside, 1.5, {1.1}},
      // The feet leave while the root stays: the wait starts again from the leave.
      {"one of two shapes leaves", kBothInside, kRootInside, 0.6, {0.6 + 1.1, 0.6 + 2.2 + 0.02}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    load(player_json() + ", " + volume_json("1"));
    step();
    move("Player", c.in);
    step();
    const double entered = world().time();
    run_until(entered, c.leave_after);
    move("Player", c.then);
    run_until(entered, 3.0);
    const std::vector<double> times = timed_damage(recorder("Player"), entered);
    ASSERT_EQ(times.size(), c.timed.size());
    for (std::size_t i = 0; i < times.size(); ++i)
      EXPECT_NEAR(times[i], c.timed[i], World::kFixedStep + 1e-6) << i;
    TearDown();
  }
}

TEST_F(DanoPorObjetoTest, TwoShapesEnteringTakeTheEntryDamageTwiceButOneTimedDamage) {
  load(player_json() + ", " + volume_json("1"));
  step();
  move("Player", kBothInside);
  step();
  const double entered = world().time();
  run_until(entered, 1.5);
  const auto damage = recorder("Player").of(msg::AddDamage);
  EXPECT_EQ(damage, (std::vector<Heard>{{"AddDamage", 1}, {"AddDamage", 1}, {"AddDamage", 2}}));
}

TEST_F(DanoPorObjetoTest, OnlyThePlayerIsHurt) {
  load(player_json() + ", " + others_json() + ", " + volume_json("1"));
  step();
  move("Enemigo", {0, 0});
  move("Cubo", {0, 0.1f});
  step(100);
  EXPECT_TRUE(recorder("Player").heard.empty());
  EXPECT_FALSE(obj("Pinchos").get<DanoPorObjeto>()->EsAcidoPincho);
  EXPECT_EQ(log().count("Quitar vida"), 0u);
}

TEST_F(DisableTest, WhateverEntersIsSwitchedOff) {
  struct Case {
    const char* what;
    const char* mover;
    Vec2 to;
    std::vector<const char*> off, on;
  } cases[] = {
      {"the player's root shape", "Player", kRootInside, {"Player", "PlayerFeet"}, {"Enemigo"}},
      // Only the object of the shape that entered: the feet, not the player.
      {"only the player's feet", "Player", {0, 1.05f}, {"PlayerFeet"}, {"Player"}},
      {"an enemy", "Enemigo", {0, 0}, {"Enemigo"}, {"Player", "Cubo"}},
      {"the cube", "Cubo", {0, 0}, {"Cubo"}, {"Player", "Enemigo"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    load(player_json() + ", " + others_json() + R"(,
      {"id": 50, "name": "Vacio", "components": [
        {"type": "BoxShape", "size": [1, 1], "is_trigger": true}, {"type": "Disable"}]})");
    step();
    move(c.mover, c.to);
    step();
    for (const char* name : c.off)
      EXPECT_FALSE(active(name)) << name;
    for (const char* name : c.on)
      EXPECT_TRUE(active(name)) << name;
    EXPECT_TRUE(active("Vacio"));
    TearDown();
  }
}

}  // namespace
}  // namespace gf::game::test
