// Riding: the hero stands on moving platforms as their child. A platform moved in the physics
// step carries the hero without a wobble between the two, and one that goes away first lets the
// hero off where it stands.
#include <cmath>
#include <functional>
#include <sstream>

#include "engine/physics/body.hpp"
#include "mechanisms_fixture.hpp"
#include "player/PlayerHealth.hpp"

namespace gf::game::test {
namespace {

using RidingTest = MechanismsTest;

// A kinematic platform: a solid plank of layer 6, three tiles long, whose top is at y = 0.075, and
// its riding area.
std::string platform(std::string_view movers, Vec2 at = {0, 0.0375f}) {
  std::ostringstream s;
  s << R"({"id": 10, "name": "Plataforma", "layer": 6, "position": [)" << at.x << ", " << at.y
    << R"(], "components": [{"type": "Body", "body_type": "kinematic"},
        {"type": "BoxShape", "size": [0.75, 0.075]})"
    << movers << R"(]},
       {"id": 11, "name": "Montura", "parent": 10, "tag": "Plataforma", "layer": 6,
        "position": [0, 0.0625], "components": [{"type": "BoxShape", "size": [0.7, 0.05],
        "is_trigger": true}]},
       {"id": 12, "name": "Destino", "parent": 10, "position": [1, 0.5]})";
  return s.str();
}

TEST_F(RidingTest, APlatformMovedInThePhysicsStepCarriesTheHeroWithoutAWobble) {
  // By its mover writing its place, or by the simulation from its velocity; whichever body the
  // simulation steps first.
  struct Case {
    const char* what;
    bool platform_first;  // created before the hero: its body steps first
    bool by_velocity;     // moved by the simulation instead of by its mover
  } cases[] = {{"hero created first", false, false},
               {"platform created first", true, false},
               {"by velocity, hero first", false, true},
               {"by velocity, platform first", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const std::string p =
        platform(c.by_velocity ? "" : R"(, {"type": "Plataforma1", "target": 12, "speed": 0.375})");
    load(c.platform_first ? p + ", " + hero(0, 0.08f) : hero(0, 0.08f) + ", " + p);
    Object& plank = obj("Plataforma");
    if (c.by_velocity) plank.get<Body>()->set_velocity({0.35f, 0.15f});
    frames(20);
    ASSERT_TRUE(player().is_descendant_of(plank)) << "riding before the platform sets off";
    // The log of the hero's place on the plank, frame by frame, while it travels up and across.
    const Vec2 rest = player().position() - plank.position();
    float worst = 0;
    for (int i = 0; i < 120; ++i) {
      frames(1);
      const Vec2 d = player().position() - plank.position() - rest;
      worst = std::max(worst, std::abs(d.x) + std::abs(d.y));
      ASSERT_TRUE(player().is_descendant_of(plank)) << "frame " << i;
    }
    EXPECT_LT(worst, 0.0025f);
    EXPECT_GT(plank.position().y, 0.375f) << "it did travel";
    TearDown();
  }
}

TEST_F(RidingTest, APlatformThatGoesAwayLetsTheHeroOffWhereItStands) {
  // A hero frozen for a cinematic has its controller off and hears no leave of the riding area;
  // an area that switches the platform off reports its leave only after its own report.
  struct Case {
    const char* what;
    bool frozen;
    std::function<void(World&, Object& plank)> away;
  } cases[] = {
      {"removed", true, [](World& w, Object& plank) { w.remove(plank); }},
      {"switched off", true, [](World&, Object& plank) { plank.set_active(false); }},
      {"its holder switched off", true,
       [](World&, Object& plank) { plank.parent()->set_active(false); }},
      {"switched off by an area the hero rides into", false, [](World&, Object&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    load(hero(0, 0.08f) + ", " + platform("") + R"(, {"id": 20, "name": "Grupo"},
        {"id": 21, "name": "Apagador", "position": [0, 0.4],
         "components": [{"type": "BoxShape", "size": [0.25, 0.05], "is_trigger": true},
           {"type": "DesactivarObjetoScript", "ObjetoParaDesactivadr": 10,
            "Desativar": )" +
         (c.frozen ? "false" : "true") + "}]}");
    Object& plank = obj("Plataforma");
    plank.set_parent(&obj("Grupo"));
    frames(10);
    ASSERT_TRUE(player().is_descendant_of(plank));
    if (c.frozen) gf::send(player(), msg::PlayerFreezeCinematicas);
    plank.get<Body>()->set_velocity({0, 0.125f});
    Vec2 at = player().position();
    for (int i = 0; i < 150 && plank.active(); ++i) {
      at = player().position();
      frames(1);
      if (i == 60) c.away(world(), plank);
    }
    frames(1);
    ASSERT_FALSE(plank.active() && exists("Plataforma"));
    ASSERT_TRUE(exists("Player"));
    EXPECT_TRUE(player().active());
    EXPECT_EQ(player().parent(), nullptr);
    EXPECT_FALSE(player().riding());
    EXPECT_NEAR(player().position().y, at.y, 0.0125f) << "let off where it stood";
    EXPECT_FALSE(active("PanelGameOver")) << "the hero is alive";
    TearDown();
  }
}

TEST_F(RidingTest, TheHeroStaysUprightOnAPlatformThatTurnsAndGetsOffUpright) {
  load(hero(0, 0.08f) + ", " + platform(""));
  frames(10);
  Object& plank = obj("Plataforma");
  ASSERT_TRUE(player().is_descendant_of(plank));
  plank.get<Body>()->set_angular_velocity(15);
  for (int i = 0; i < 60; ++i) {
    frames(1);
    ASSERT_EQ(player().rotation(), 0.f) << "frame " << i;
  }
  EXPECT_GT(plank.rotation(), 10.f);
  EXPECT_TRUE(player().is_descendant_of(plank)) << "still riding the tilted plank";
  plank.get<Body>()->set_angular_velocity(0);
  tap(Key::Space);
  EXPECT_EQ(player().parent(), nullptr);
  frames(30);
  EXPECT_EQ(player().rotation(), 0.f);
}

TEST_F(RidingTest, ACloneTakesNoRiderAndTheOldSceneGoesWholeWithItsRider) {
  load(hero(0, 0.08f) + ", " + platform(""));
  frames(10);
  Object& plank = obj("Plataforma");
  ASSERT_TRUE(player().is_descendant_of(plank));
  Object* copy = world().instantiate(Template(&plank), Vec2{1.25f, 0.75f}, 0.f);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->find_child("Montura/Player"), nullptr);
  EXPECT_EQ(copy->find_child("Montura")->children().size(), 0u);
  // The old scene goes whole: the hero letting go of the platform on its way out does not
  // carry it into the next scene.
  load(R"({"id": 1, "name": "Otra"})");
  EXPECT_FALSE(exists("Player"));
  EXPECT_EQ(world().object_count(), 1u);
}

}  // namespace
}  // namespace gf::game::test
