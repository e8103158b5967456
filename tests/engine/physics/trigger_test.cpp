// Trigger areas: enter, stay on every step (the first one included) and leave, for both sides;
// single-step touches; shapes and objects switched off or removed; shapes moved by writing
// their position, carried by a parent or mirrored; the layer table; callbacks that change the
// scene while reports are being delivered.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/template.hpp"
#include "physics_fixture.hpp"

namespace gf::test {
namespace {

using Lines = std::vector<std::string>;

// A static trigger area at the origin, and a small dynamic ball without gravity at `x`.
std::string area_and_ball(float x, float radius = 0.1f) {
  return R"({"id": 1, "name": "Area", "components": [
      {"type": "BoxShape", "size": [1, 1], "is_trigger": true}, {"type": "ReportLog"}]},
    {"id": 2, "name": "Ball", "position": [)" +
         std::to_string(x) + R"(, 0], "components": [{"type": "Body", "gravity_scale": 0},
      {"type": "CircleShape", "radius": )" +
         std::to_string(radius) + R"(}, {"type": "ReportLog"}]})";
}

Lines expected_pass(const std::string& other, int enter, int leave) {
  Lines l = {std::to_string(enter) + " enter " + other};
  for (int f = enter; f < leave; ++f)
    l.push_back(std::to_string(f) + " stay " + other);
  l.push_back(std::to_string(leave) + " leave " + other);
  return l;
}

using TriggerTest = PhysicsTest;

TEST_F(TriggerTest, EnterStayEveryStepAndLeaveOnBothSides) {
  load(area_and_ball(-1.05f));
  get<Body>("Ball").set_velocity({5, 0});  // 0.1 per step: in from step 5 to step 16
  step(20);
  EXPECT_EQ(reports("Area").lines, expected_pass("Ball", 5, 17));
  EXPECT_EQ(reports("Ball").lines, expected_pass("Area", 5, 17));
}

TEST_F(TriggerTest, ASingleStepTouchEntersStaysAndLeaves) {
  load(area_and_ball(-1.f));
  get<Body>("Ball").set_velocity({50, 0});  // one unit per step: inside at step 1 only
  step(3);
  EXPECT_EQ(reports("Area").lines, (Lines{"1 enter Ball", "1 stay Ball", "2 leave Ball"}));
}

TEST_F(TriggerTest, SwitchingOffOrRemovingEndsTheOverlapAtOnce) {
  struct Case {
    const char* what;
    void (*act)(TriggerTest&);
    void (*undo)(TriggerTest&);
    Lines area, ball;
  };
  const Case cases[] = {
      {"ball shape off",
       [](TriggerTest& t) { t.get<CircleShape>("Ball").set_enabled(false); },
       [](TriggerTest& t) { t.get<CircleShape>("Ball").set_enabled(true); },
       {"1 leave Ball"},
       {"1 leave Area"}},
      {"ball object off",
       [](TriggerTest& t) { t.object("Ball").set_active(false); },
       [](TriggerTest& t) { t.object("Ball").set_active(true); },
       {"1 leave Ball"},
       {}},
      {"area shape off",
       [](TriggerTest& t) { t.get<BoxShape>("Area").set_enabled(false); },
       [](TriggerTest& t) { t.get<BoxShape>("Area").set_enabled(true); },
       {"1 leave Ball"},
       {"1 leave Area"}},
      {"area object off",
       [](TriggerTest& t) { t.object("Area").set_active(false); },
       [](TriggerTest& t) { t.object("Area").set_active(true); },
       {},
       {"1 leave Area"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(area_and_ball(0));
    step();
    EXPECT_EQ(reports("Area").take(), (Lines{"1 enter Ball", "1 stay Ball"}));
    reports("Ball").take();
    c.act(*this);
    step();
    EXPECT_EQ(reports("Area").take(), c.area);
    EXPECT_EQ(reports("Ball").take(), c.ball);
    c.undo(*this);
    step();
    EXPECT_EQ(reports("Area").take(), (Lines{"3 enter Ball", "3 stay Ball"}));
    EXPECT_EQ(reports("Ball").take(), (Lines{"3 enter Area", "3 stay Area"}));
  }
}

TEST_F(TriggerTest, ARemovedShapeLeavesWhenItGoes) {
  load(area_and_ball(0));
  step();
  reports("Area").take();
  world.remove(object("Ball"));  // at the end of the next frame, after its physics step
  step(2);
  EXPECT_EQ(reports("Area").lines, (Lines{"2 stay Ball", "2 leave Ball"}));
}

TEST_F(TriggerTest, ShapesMovedByWritingTheirPositionReport) {
  load(R"({"id": 1, "name": "Area", "position": [3, 0], "components": [
      {"type": "BoxShape", "size": [1, 1], "is_trigger": true}, {"type": "ReportLog"}]},
    {"id": 2, "name": "Crusher", "components": [{"type": "Body", "body_type": "kinematic"},
      {"type": "BoxShape", "size": [0.5, 0.5]}]})");
  step();
  object("Crusher").set_position({3, 0.2f});
  step();
  object("Crusher").set_position({0, 0});
  step();
  EXPECT_EQ(reports("Area").lines, (Lines{"2 enter Crusher", "2 stay Crusher", "3 leave Crusher"}));
}

TEST_F(TriggerTest, AnAreaMovesWithEveryWriteToItsObject) {
  // An area drawn 2 to 3 units right of its object, which stands at x 2.5: each write brings it
  // over the ball asleep at the origin, whether the area has no body, a static or a kinematic one.
  struct Write {
    const char* what;
    void (*act)(Object& area, Object& other);
  };
  const Write writes[] = {
      {"placed",
       [](Object& a, Object&) {
         a.set_position({-2.5f, 0});
       }},
      {"moved locally",
       [](Object& a, Object&) {
         a.set_local_position({-2.5f, 0});
       }},
      {"turned", [](Object& a, Object&) { a.set_rotation(180); }},
      {"turned locally", [](Object& a, Object&) { a.set_local_rotation(180); }},
      {"mirrored",
       [](Object& a, Object&) {
         a.set_local_scale({-1, 1});
       }},
      {"handed to a parent", [](Object& a, Object& o) { a.set_parent(&o, false); }},
  };
  const char* bodies[] = {"", R"({"type": "Body", "body_type": "static"},)",
                          R"({"type": "Body", "body_type": "kinematic"},)"};
  for (const char* body : bodies) {
    for (const Write& w : writes) {
      SCOPED_TRACE(testing::Message() << w.what << " " << body);
      load(std::string(R"({"id": 1, "name": "Area", "position": [2.5, 0], "components": [)") +
           body + R"({"type": "PolygonShape", "is_trigger": true,
            "points": [[2, -0.5], [3, -0.5], [3, 0.5], [2, 0.5]]}]},
        {"id": 2, "name": "Other", "position": [-5, 0]},
        {"id": 3, "name": "Ball", "components": [{"type": "Body", "gravity_scale": 0},
          {"type": "CircleShape", "radius": 0.1}, {"type": "ReportLog"}]})");
      step(60);  // the ball falls asleep
      EXPECT_TRUE(reports("Ball").lines.empty());
      w.act(object("Area"), object("Other"));
      step();
      EXPECT_EQ(reports("Ball").take(), (Lines{"61 enter Area", "61 stay Area"}));
    }
  }
}

TEST_F(TriggerTest, AnAreaOverABallReportsOnceItsLayerCollides) {
  physics.set_layers_collide(3, 4, false);
  load(R"({"id": 1, "name": "Area", "layer": 3, "components": [
      {"type": "BoxShape", "size": [1, 1], "is_trigger": true}]},
    {"id": 2, "name": "Ball", "layer": 4, "components": [{"type": "Body", "gravity_scale": 0},
      {"type": "CircleShape", "radius": 0.1}, {"type": "ReportLog"}]})");
  step(60);
  EXPECT_TRUE(reports("Ball").lines.empty());
  object("Area").set_layer(0);
  step();
  EXPECT_EQ(reports("Ball").take(), (Lines{"61 enter Area", "61 stay Area"}));
}

TEST_F(TriggerTest, AChildShapeRidesItsParentsBody) {
  // The probe has no body of its own: it belongs to the carrier and moves with it.
  load(R"({"id": 1, "name": "Post", "position": [2, 0], "components": [
      {"type": "BoxShape", "size": [0.2, 0.2]}, {"type": "ReportLog"}]},
    {"id": 2, "name": "Carrier", "components": [{"type": "Body", "gravity_scale": 0}]},
    {"id": 3, "name": "Probe", "parent": 2, "position": [1, 0], "components": [
      {"type": "CircleShape", "radius": 0.1, "is_trigger": true}, {"type": "ReportLog"}]})");
  EXPECT_EQ(get<CircleShape>("Probe").body(), &get<Body>("Carrier"));
  get<Body>("Carrier").set_velocity({5, 0});  // the probe reaches the post after 8 steps
  step(12);
  ASSERT_FALSE(reports("Post").lines.empty());
  EXPECT_EQ(reports("Post").lines.front(), "8 enter Probe");
  EXPECT_EQ(reports("Probe").lines.front(), "8 enter Post");
}

TEST_F(TriggerTest, ANegativeXScaleMirrorsShapesAndChildren) {
  load(R"({"id": 1, "name": "Knight", "components": [{"type": "Body", "gravity_scale": 0},
      {"type": "BoxShape", "offset": [0.5, 0], "size": [0.2, 0.2]}]},
    {"id": 2, "name": "Sword", "parent": 1, "position": [1, 0], "components": [
      {"type": "CircleShape", "radius": 0.1, "is_trigger": true}]})");
  step();
  EXPECT_EQ(physics.overlap_circle({1, 0}, 0.01f), object("Sword").get<CircleShape>());
  EXPECT_EQ(physics.overlap_circle({0.5f, 0}, 0.01f), object("Knight").get<BoxShape>());
  object("Knight").set_local_scale({-1, 1});
  step();
  EXPECT_EQ(physics.overlap_circle({1, 0}, 0.01f), nullptr);
  EXPECT_EQ(physics.overlap_circle({-1, 0}, 0.01f), object("Sword").get<CircleShape>());
  EXPECT_EQ(physics.overlap_circle({-0.5f, 0}, 0.01f), object("Knight").get<BoxShape>());
}

TEST_F(TriggerTest, ReportsNeedADynamicOrKinematicSideAndCollidingLayers) {
  struct Case {
    const char* what;
    const char* ball_body;  // the ball's Body, or none
    int ball_layer;
    bool reports;
  };
  const Case cases[] = {
      {"dynamic", R"({"type": "Body", "gravity_scale": 0},)", 0, true},
      {"kinematic", R"({"type": "Body", "body_type": "kinematic"},)", 0, true},
      {"static body", R"({"type": "Body", "body_type": "static"},)", 0, false},
      {"no body", "", 0, false},
      {"layers that do not collide", R"({"type": "Body", "gravity_scale": 0},)", 4, false},
  };
  physics.set_layers_collide(3, 4, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(std::string(R"({"id": 1, "name": "Area", "layer": 3, "components": [
        {"type": "BoxShape", "size": [1, 1], "is_trigger": true}, {"type": "ReportLog"}]},
      {"id": 2, "name": "Ball", "layer": )") +
         std::to_string(c.ball_layer) + R"(, "components": [)" + c.ball_body +
         R"({"type": "CircleShape", "radius": 0.1}]})");
    step(2);
    EXPECT_EQ(reports("Area").lines.size(), c.reports ? 3u : 0u);
  }
}

TEST_F(TriggerTest, PairsWithoutADynamicSideOrAcrossAJointReportToo) {
  // Box2D itself pairs shapes only where a dynamic body takes part and no joint forbids it.
  struct Case {
    const char* what;
    const char* mover;  // components of the mover, which carries the log
    const char* other;  // components of the shape it overlaps
  };
  const Case cases[] = {
      {"kinematic area on a wall",
       R"({"type": "Body", "body_type": "kinematic"},
         {"type": "BoxShape", "size": [1, 1], "is_trigger": true})",
       R"({"type": "BoxShape", "size": [1, 1]})"},
      {"kinematic block in a kinematic area",
       R"({"type": "Body", "body_type": "kinematic"}, {"type": "BoxShape", "size": [1, 1]})",
       R"({"type": "Body", "body_type": "kinematic"},
         {"type": "BoxShape", "size": [1, 1], "is_trigger": true})"},
      {"kinematic area on a static body",
       R"({"type": "Body", "body_type": "kinematic"},
         {"type": "CircleShape", "radius": 0.5, "is_trigger": true})",
       R"({"type": "Body", "body_type": "static"}, {"type": "BoxShape", "size": [1, 1]})"},
      {"area on a body hinged to the other",
       R"({"type": "Body", "gravity_scale": 0},
         {"type": "BoxShape", "size": [1, 1], "is_trigger": true},
         {"type": "HingeJoint", "connected_body": 2})",
       R"({"type": "Body", "gravity_scale": 0}, {"type": "BoxShape", "size": [1, 1]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(std::string(R"({"id": 1, "name": "Mover", "position": [0.3, 0], "components": [)") +
         c.mover + R"(, {"type": "ReportLog"}]},
      {"id": 2, "name": "Other", "components": [)" +
         c.other + "]}");
    step(2);
    // Without the joint Box2D pairs the two itself: the overlap goes on, no new enter.
    if (auto* joint = object("Mover").get<Joint>()) joint->set_enabled(false);
    step();
    object("Mover").set_position({50, 50});
    step();
    EXPECT_EQ(reports("Mover").lines, expected_pass("Other", 1, 4));
  }
}

TEST_F(TriggerTest, AreasTouchWhereTheSkinsOfBothShapesMeet) {
  // A box beside a unit area, face on or turned to point a corner at it: box outlines carry a
  // skin of 0.01 each, so a gap under 0.02 touches.
  struct Case {
    float gap, degrees;
    bool touches;
  };
  const Case cases[] = {{0.005f, 0, true}, {0.015f, 0, true},  {0.03f, 0, false},
                        {0.2f, 0, false},  {0.005f, 45, true}, {0.04f, 45, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gap " << c.gap << " turned " << c.degrees);
    const float half = c.degrees == 0 ? 0.25f : 0.25f * std::sqrt(2.f);  // centre to the near side
    load(R"({"id": 1, "name": "Area", "components": [
        {"type": "BoxShape", "size": [1, 1], "is_trigger": true}, {"type": "ReportLog"}]},
      {"id": 2, "name": "Box", "position": [)" +
         std::to_string(0.5f + c.gap + half) + R"(, 0.1], "rotation": )" +
         std::to_string(c.degrees) + R"(, "components": [{"type": "Body", "gravity_scale": 0},
        {"type": "BoxShape", "size": [0.5, 0.5]}]})");
    step();
    const Lines touched = {"1 enter Box", "1 stay Box"};
    EXPECT_EQ(reports("Area").take(), c.touches ? touched : Lines{});
  }
}

TEST_F(TriggerTest, BodiesAtRestStillHearAreasThatComeAndStay) {
  // The ball falls asleep long before the area is put over it, and both then rest.
  load(R"({"id": 1, "name": "Area", "position": [10, 0], "components": [
      {"type": "BoxShape", "size": [1, 1], "is_trigger": true}, {"type": "ReportLog"}]},
    {"id": 2, "name": "Ball", "components": [{"type": "Body", "gravity_scale": 0},
      {"type": "CircleShape", "radius": 0.1}, {"type": "ReportLog"}]})");
  step(100);
  object("Area").set_position({0, 0});
  step(100);
  object("Area").set_position({10, 0});
  step();
  EXPECT_EQ(reports("Area").lines, expected_pass("Ball", 101, 201));
  EXPECT_EQ(reports("Ball").lines, expected_pass("Area", 101, 201));
}

TEST_F(TriggerTest, TwoTriggerAreasReportToEachOther) {
  load(R"({"id": 1, "name": "A", "components": [{"type": "Body", "gravity_scale": 0},
      {"type": "CircleShape", "radius": 0.5, "is_trigger": true}, {"type": "ReportLog"}]},
    {"id": 2, "name": "B", "position": [0.5, 0], "components": [
      {"type": "CircleShape", "radius": 0.5, "is_trigger": true}, {"type": "ReportLog"}]})");
  step();
  EXPECT_EQ(reports("A").lines, (Lines{"1 enter B", "1 stay B"}));
  EXPECT_EQ(reports("B").lines, (Lines{"1 enter A", "1 stay A"}));
}

TEST_F(TriggerTest, ComponentsThatAreSwitchedOffHearNothing) {
  load(area_and_ball(0));
  reports("Area").set_enabled(false);
  step();
  EXPECT_TRUE(reports("Area").lines.empty());
  EXPECT_EQ(reports("Ball").lines.size(), 2u);
}

// Clones the other side far away, switches it off, asks for its removal in a while and turns
// its own area off, all inside a report.
class Trap : public Component {
 public:
  void on_trigger_enter(Shape& other) override {
    world().instantiate(Template(&other.object()), {5, 5}, 0);
    other.object().set_active(false);
    object().get<BoxShape>()->set_enabled(false);
    world().remove(other.object(), 0.05);
  }
};

TEST_F(TriggerTest, ReportsMaySwitchCloneAndRemoveObjects) {
  load(area_and_ball(0));
  object("Area").add<Trap>();  // after the log: the log hears the enter first
  step();
  EXPECT_EQ(reports("Area").lines, (Lines{"1 enter Ball", "1 leave Ball"}));
  EXPECT_TRUE(reports("Ball").lines.empty());  // switched off before its turn came
  step(3);
  Object* clone = world.find("Ball(Clone)");
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(clone->get<CircleShape>()->simulated());
  EXPECT_EQ(physics.shape_count(), 1u);  // the clone's ball: the area is off, the ball gone
  EXPECT_EQ(physics.trigger_pair_count(), 0u);
}

// Switches off the shapes of the balls before and after the one it hears a stay from.
class Sweeper : public Component {
 public:
  void on_trigger_stay(Shape& other) override {
    if (other.object().name() != "B") return;
    world().find("A")->get<CircleShape>()->set_enabled(false);
    world().find("C")->get<CircleShape>()->set_enabled(false);
  }
};

TEST_F(TriggerTest, StaysGoOnPastPairsThatAReportTakesOut) {
  std::string scene = R"({"id": 1, "name": "Area", "components": [
      {"type": "BoxShape", "size": [4, 1], "is_trigger": true}, {"type": "ReportLog"}]})";
  const char* names[] = {"A", "B", "C", "D"};
  for (int i = 0; i < 4; ++i)
    scene += R"(, {"id": )" + std::to_string(i + 2) + R"(, "name": ")" + names[i] +
             R"(", "position": [)" + std::to_string(-1.5f + i) + R"(, 0], "components": [
        {"type": "Body", "gravity_scale": 0}, {"type": "CircleShape", "radius": 0.1}]})";
  load(scene);
  step();
  reports("Area").take();
  object("Area").add<Sweeper>();  // after the log: the log hears B's stay first
  step();
  EXPECT_EQ(reports("Area").take(),
            (Lines{"2 stay A", "2 stay B", "2 leave A", "2 leave C", "2 stay D"}));
  EXPECT_EQ(physics.trigger_pair_count(), 2u);
  step();
  EXPECT_EQ(reports("Area").take(), (Lines{"3 stay B", "3 stay D"}));
}

TEST_F(TriggerTest, AReportThatAlsoReachesLaterComponentsComesInOrder) {
  // The trap comes first; the log after it must still hear the enter before the leave.
  load(R"({"id": 1, "name": "Area", "components": [
      {"type": "BoxShape", "size": [1, 1], "is_trigger": true}]},
    {"id": 2, "name": "Ball", "components": [{"type": "Body", "gravity_scale": 0},
      {"type": "CircleShape", "radius": 0.1}]})");
  object("Area").add<Trap>();
  ReportLog& log = object("Area").add<ReportLog>();
  step();
  EXPECT_EQ(log.lines, (Lines{"1 enter Ball", "1 leave Ball"}));
}

// Hops onto whatever platform its trigger area stays in, and off on any leave.
class Rider : public Component {
 public:
  void on_trigger_stay(Shape& other) override {
    if (other.tag() == Name("Plataforma")) object().set_parent(&other.object());
  }
  void on_trigger_leave(Shape&) override { object().set_parent(nullptr); }
};

TEST_F(TriggerTest, ABodyRidesAPlatformItIsParentedToFromAReport) {
  load(R"({"id": 1, "name": "Platform", "tag": "Plataforma", "components": [
      {"type": "BoxShape", "size": [2, 0.2]}]},
    {"id": 2, "name": "Player", "position": [0, 0.4], "components": [{"type": "Body"},
      {"type": "BoxShape", "size": [0.3, 0.5]},
      {"type": "CircleShape", "offset": [0, -0.25], "radius": 0.05, "is_trigger": true}]})");
  object("Player").add<Rider>();
  step(20);  // lands and climbs on
  ASSERT_EQ(object("Player").parent(), &object("Platform"));
  const Vec2 start = object("Player").position();
  for (int i = 0; i < 60; ++i) {  // the platform glides 1.2 to the right and 0.3 up
    object("Platform").translate({0.02f, 0.005f});
    step();
  }
  EXPECT_EQ(object("Player").parent(), &object("Platform"));
  EXPECT_NEAR(object("Player").position().x, start.x + 1.2f, 0.01f);
  EXPECT_NEAR(object("Player").position().y, start.y + 0.3f, 0.02f);
}

}  // namespace
}  // namespace gf::test
