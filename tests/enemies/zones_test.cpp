// Bullet sinks and the ledge zone: what they remove or send, and to what.
#include <gtest/gtest.h>

#include "hazards_fixture.hpp"

namespace gf::game::test {
namespace {

using ZonesTest = HazardsTest;

// A kinematic trigger with the tag given, moved by the test.
std::string mover(int id, std::string_view name, std::string_view tag, float x) {
  return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + std::string(name) +
         R"(", "tag": ")" + std::string(tag) + R"(", "position": [)" + std::to_string(x) +
         R"(, 0], "components": [{"type": "Body", "body_type": "kinematic"},
             {"type": "BoxShape", "size": [0.3, 0.3], "is_trigger": true}]})";
}

TEST_F(ZonesTest, TheBulletSinkRemovesBulletsOnly) {
  start(R"({"id": 1, "name": "Sumidero", "components": [
      {"type": "BoxShape", "size": [1, 2], "is_trigger": true}, {"type": "DB"}]}, )" +
        mover(2, "Bala", "Big Bullet", -4) + ", " + mover(3, "Desviada", "Big Bullet", -4) + ", " +
        mover(4, "Otra", "Enemy", -4) + ", " + hero(-4, 0));
  frames(2);
  for (const char* name : {"Bala", "Desviada", "Otra", "Heroe"})
    move(name, {0, 0});
  frames(3);
  EXPECT_FALSE(exists("Bala"));
  EXPECT_FALSE(exists("Desviada"));
  EXPECT_TRUE(exists("Otra"));
  EXPECT_TRUE(exists("Heroe"));
  EXPECT_EQ(log().count("se destruyo la bala"), 2u);
}

TEST_F(ZonesTest, TheLedgeZoneHoldsTheControllerOffWhileAnythingIsInside) {
  start(R"({"id": 1, "name": "Borde", "components": [
      {"type": "BoxShape", "size": [1, 1], "is_trigger": true},
      {"type": "EdegeCaidaM1N1", "Player": 2}]}, )" +
        stub(2, "Player") + ", " + mover(3, "Caja", "", -4) + ", " + hero(-4, 0));
  frames(2);
  EXPECT_EQ(count("DesactivaPlayerController"), 0);
  // Any shape, the player's or not, holds it off at every step inside.
  move("Caja", {0, 0});
  move("Heroe", {0, 0});
  frames(6);  // 5 physics steps
  const int held = count("DesactivaPlayerController");
  EXPECT_GE(held, 2 * 4);
  EXPECT_EQ(count("ActivaPlayerController"), 0);
  // The first to leave hands control back; the one still inside takes it again next step.
  move("Caja", {-4, 0});
  frames(1);
  EXPECT_EQ(count("ActivaPlayerController"), 1);
  const int after_leave = count("DesactivaPlayerController");
  frames(3);
  EXPECT_GT(count("DesactivaPlayerController"), after_leave);
  const gf::test::Heard last = deliveries().back();
  EXPECT_EQ(last.message, "DesactivaPlayerController");
  EXPECT_EQ(last.receiver, "Player");
  move("Heroe", {-4, 0});
  frames(2);
  EXPECT_EQ(count("ActivaPlayerController"), 2);
  const int out = count("DesactivaPlayerController");
  frames(5);
  EXPECT_EQ(count("DesactivaPlayerController"), out);
}

}  // namespace
}  // namespace gf::game::test
