// The camera and light arena as the game ships it: its lever cinematic and its key cinematic
// move the camera to their shots and back while the hero is held, and its dark zone darkens the
// castle and lights the hero and the key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/tile_layer.hpp"
#include "flow/Tags.hpp"
#include "presentation_fixture.hpp"

namespace gf::game::test {
namespace {

using ArenaCamarasTest = PresentationTest;

TEST_F(ArenaCamarasTest, ItsCinematicsShowTheirShotsWhileTheHeroIsHeldThenComeBack) {
  struct Case {
    const char* what;
    Vec2 start;           // where the hero is put
    Key key;              // then held for a moment: walking into the zone, or the interact pose
    const char* message;  // what the rig is sent
    int live;             // the shot of the rig's controller
    const char* shot;     // its virtual camera
    double on, off;       // from the message
    double held;          // how long the hero's body is held static
  } cases[] = {
      {"the lever shows the wizard's wall",
       {8.5f, 0.05f},
       Key::E,
       "Ani",
       1,
       "TomaParedDelMago",
       1.5,
       4.1,
       3},
      {"the zone shows where the key lies",
       {3.6f, 0.05f},
       Key::Right,
       "AniLLave",
       2,
       "TomaLlave",
       0.3,
       6.3,
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load_scene("ArenaCamaras");
    frames(2);
    move("Player", c.start);
    seconds(0.5);
    auto& camera = get<CameraRig>("CameraRig");
    auto& body = get<Body>("Player");
    const Vec2 shot = obj(c.shot).position();
    key_down(c.key);
    ASSERT_TRUE(run_until([&] { return count(c.message) == 1; }, 1, c.message));
    const double sent = heard(c.message)[0].time;
    key_up(c.key);

    Span on_shot, frozen;
    Vec2 first_view{NAN, NAN};
    float closest = 1e9f;
    while (world().time() - sent < c.off + 2) {
      const double t = world().time() - sent;
      const bool live = camera.live == c.live;
      if (live && on_shot.on < 0) {
        on_shot.on = t;
        first_view = camera.view().center;
      }
      if (!live && on_shot.on >= 0 && on_shot.off < 0) on_shot.off = t;
      if (live) closest = std::min(closest, distance(camera.view().center, shot));
      const bool still = body.body_type() == BodyType::Static;
      if (still && frozen.on < 0) frozen.on = t;
      if (!still && frozen.on >= 0 && frozen.off < 0) frozen.off = t;
      frames(1);
    }
    EXPECT_NEAR(on_shot.on, c.on, kFrame + 1e-6);
    EXPECT_NEAR(on_shot.off, c.off, kFrame + 1e-6);
    EXPECT_NEAR(frozen.on, kFrame, 1e-6);
    EXPECT_NEAR(frozen.off, c.held + kFrame, kFrame + 1e-6);
    // The camera glides to the shot (a blend, not a cut), holds it, and comes back to the hero.
    EXPECT_GT(distance(first_view, shot), 1.f);
    EXPECT_LT(closest, 1e-3f);
    EXPECT_EQ(camera.live, 0);
    const CameraView follow = clamp_view({obj("Player").position() + camera.offset, camera.height},
                                         camera.bounds_min, camera.bounds_max);
    EXPECT_LT(distance(camera.view().center, follow.center), 0.05f);
  }
}

TEST_F(ArenaCamarasTest, ItsDarkZoneDarkensTheCastleAndLightsTheHeroAndTheKey) {
  load_scene("ArenaCamaras");
  frames(2);
  auto& global = get<Light>("LuzGlobal");
  EXPECT_FLOAT_EQ(global.intensity, 1);
  EXPECT_FALSE(active("LuzDelPlayer"));
  EXPECT_FLOAT_EQ(get<Light>("LuzDeLaLlave").intensity, 0);
  move("Player", {17, 0.05f});
  step();
  EXPECT_TRUE(active("LuzDelPlayer"));
  // Once for the hero: its hurt box counts, its body (which answers no tag) does not.
  EXPECT_EQ(heard("ActivaElAnimator", "LuzGlobal").size(), 1u);
  seconds(2);
  EXPECT_LT(global.intensity, 0.35f);
  EXPECT_GT(get<Light>("LuzDelPlayer").intensity, 0.9f);
  EXPECT_GT(get<Light>("LuzDeLaLlave").intensity, 0.9f);
  // The candle near the hero burns, the far one does not.
  auto lit = [&](const char* candle) { return obj(candle).find_child("Luz")->active(); };
  EXPECT_FALSE(lit("Vela1"));
  move("Player", {21, 0.05f});
  step();
  EXPECT_TRUE(lit("Vela1"));
  EXPECT_FALSE(lit("Vela2"));
  move("Player", {24, 0.05f});
  step();
  EXPECT_FALSE(lit("Vela1"));
}

TEST_F(ArenaCamarasTest, ItsReplayPassesTheShotsAndTheDarkZoneAtTheFramesOfItsPictures) {
  load_scene("ArenaCamaras");
  std::string error;
  ASSERT_TRUE(
      rt().start_replay(std::string(GEMFALL_DATA_DIR) + "/replays/arena-camaras.replay", &error))
      << error;
  auto until_frame = [&](std::uint64_t n) {
    while (world().frame_count() < n)
      frames(1);
  };
  auto& camera = get<CameraRig>("CameraRig");
  until_frame(260);
  EXPECT_EQ(camera.live, 2) << "the key's shot";
  until_frame(870);
  EXPECT_EQ(camera.live, 1) << "the wizard's wall";
  EXPECT_LT(distance(camera.view().center, obj("TomaParedDelMago").position()), 1e-3f);
  until_frame(1680);
  EXPECT_EQ(camera.live, 0);
  EXPECT_LT(get<Light>("LuzGlobal").intensity, 0.35f);
  EXPECT_TRUE(active("LuzDelPlayer"));
  EXPECT_TRUE(obj("Vela1").find_child("Luz")->active());
  EXPECT_FALSE(obj("Vela2").find_child("Luz")->active());
}

TEST_F(ArenaCamarasTest, ItsLineSignShowsOnlyWhileTheHeroStandsBetweenTheBlockAndTheWall) {
  load_scene("ArenaCamaras");
  frames(2);
  auto& sign = get<Sprite>("SenalDeLinea");
  for (float x : {30.f, 38.f, 30.f}) {
    move("Player", {x, 0.05f});
    step();
    frames(1);
    EXPECT_EQ(sign.visible, x > 34) << "hero at " << x;
  }
}

TEST_F(ArenaCamarasTest, ItsSolidShapesMatchTheDrawnTiles) {
  load_scene("ArenaCamaras");
  frames(1);
  const Object& layer = obj("Suelo");
  const TileLayer& tiles = get<TileLayer>("Suelo");
  PhysicsWorld& physics = rt().physics();
  for (int row = 0; row < tiles.rows_count(); ++row)
    for (int col = 0; col < tiles.columns(); ++col) {
      const Vec2 centre{layer.position().x + (col + 0.5f) * tiles.cell_size,
                        layer.position().y - (row + 0.5f) * tiles.cell_size};
      EXPECT_EQ(physics.overlap_circle(centre, 0.2f, LayerMask{1u << layer::Ground}) != nullptr,
                tiles.tile(col, row) >= 0)
          << "cell at " << centre.x << "," << centre.y;
    }
}

}  // namespace
}  // namespace gf::game::test
