// Pieces the hero can stand on that go away under it: a fading block and the level-6 platform
// that drops. The hero is let off where it stands, never taken along with the piece.
#include <gtest/gtest.h>

#include <string>

#include "../mechanisms/mechanisms_fixture.hpp"
#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/physics/body.hpp"
#include "support/message_stub.hpp"

namespace gf::game::test {
namespace {

class RidingPiecesTest : public MechanismsTest {
 public:
  RidingPiecesTest() { gf::test::MessageStub::answer({msg::CaenRocas}); }
};

// A piece three tiles long at height 0.25 whose top is at y = 0.2875, with its riding area;
// `piece` holds its body and hazard components.
std::string piece(std::string_view piece) {
  return R"({"id": 10, "name": "Pieza", "layer": 6, "position": [0, 0.25], "components": [
      {"type": "Sprite", "sheet": "block"}, {"type": "BoxShape", "size": [0.75, 0.075]}, )" +
         std::string(piece) + R"(]},
    {"id": 11, "name": "Montura", "parent": 10, "tag": "Plataforma", "layer": 6,
     "position": [0, 0.0625], "components": [{"type": "BoxShape", "size": [0.7, 0.05],
     "is_trigger": true}]},
    {"id": 12, "name": "Vecino", "components": [{"type": "MessageStub"}]})";
}

TEST_F(RidingPiecesTest, APieceRemovedUnderTheHeroLetsItOffWhereItStands) {
  struct Case {
    const char* what;
    const char* components;
    Name message;
    double gone_after;
  } cases[] = {
      {"a barrier block that fades in place", R"({"type": "DesapareceCuboRN4",
         "TiempoParaDesaparecer": 0.5})",
       msg::CaenRocas, 0.5 + 1.05},
      {"the level-6 platform that drops", R"({"type": "Body", "body_type": "kinematic",
         "freeze_rotation": true}, {"type": "PlataformaCaeRn6", "Cubo2": 12})",
       msg::Cae, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    log().clear();
    load(hero(0, 0.3f) + ", " + piece(c.components));
    frames(30);
    Object& p = obj("Pieza");
    ASSERT_TRUE(player().is_descendant_of(p)) << "riding before it goes";
    gf::send(&p, c.message);
    const double t0 = world().time();
    Vec2 at = player().position();
    while (exists("Pieza")) {
      at = player().position();
      frames(1);
      ASSERT_LT(world().time() - t0, c.gone_after + 0.2) << "still there";
    }
    EXPECT_NEAR(world().time() - t0, c.gone_after, 1.5 / 60);
    ASSERT_TRUE(exists("Player")) << "not taken along";
    EXPECT_TRUE(player().active());
    EXPECT_EQ(player().parent(), nullptr);
    EXPECT_NEAR(player().position().y, at.y, 0.0125f) << "let off where it stood";
    // It then falls to the floor and stands there, alive.
    seconds(1.5);
    EXPECT_NEAR(player().position().y, 0, 0.0125f);
    EXPECT_FALSE(active("PanelGameOver"));
    TearDown();
  }
}

TEST_F(RidingPiecesTest, TheLevel6PlatformDropsWithItsPiecesAndTheHeroOnIt) {
  load(hero(0, 0.3f) + ", " + piece(R"({"type": "Body", "body_type": "kinematic",
       "freeze_rotation": true}, {"type": "PlataformaCaeRn6", "Cubo1": 12, "Cubo3": 12})"));
  frames(30);
  Object& p = obj("Pieza");
  gf::send(&p, msg::Cae);
  EXPECT_EQ(p.get<Body>()->body_type(), BodyType::Dynamic);
  EXPECT_EQ(received("Vecino").count("CaenRocas"), 2);  // Cubo2 unset
  seconds(1);
  EXPECT_NEAR(p.position().y, 0.0375f, 0.02f) << "down on the floor";
  EXPECT_TRUE(player().is_descendant_of(p)) << "the hero rode it down";
  // A second "Cae" does not put the removal off.
  gf::send(&p, msg::Cae);
  seconds(4.1);
  EXPECT_FALSE(exists("Pieza"));
  EXPECT_TRUE(exists("Player"));
}

}  // namespace
}  // namespace gf::game::test
