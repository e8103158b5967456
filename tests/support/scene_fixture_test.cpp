// The fixture itself: the tap names sender and receiver, the bounded wait gives up, lookups of
// missing objects fail the test without crashing it, and a written scene hides a shipped one.
#include "support/scene_fixture.hpp"

#include <gtest/gtest-spi.h>

#include "engine/core/registry.hpp"

namespace gf::test {
namespace {

// Sends "Ping" with its count to its target every frame; answers "Ping" by counting.
class TapProbe : public Component {
 public:
  ObjectRef target;
  int pings = 0;
  static void describe(TypeBuilder<TapProbe>& t) {
    t.field<&TapProbe::target>("target").op<&TapProbe::Ping>("Ping");
  }
  void on_frame() override { gf::send(target.get(), Name("Ping"), pings); }
  // Keeps the last argument plus one, not a running total: a 5 leaves 6, and a later 0 would bring
  // it back to 1.
  void Ping(int n) { pings = n + 1; }
};

class SceneFixtureTest : public SceneFixture {
 protected:
  // Runs before each test body, so the type is registered by the time probes() asks for its name
  // and load() reads the JSON.
  SceneFixtureTest() { registry().ensure<TapProbe>(); }
  static std::string probes() {
    const std::string type = std::string(type_name_of(typeid(TapProbe)));
    // Bare objects without the "objects" wrapper, which load() also accepts. A targets id 2, which
    // is B; B is given no target.
    return R"({"id": 1, "name": "A", "components": [{"type": ")" + type +
           R"(", "target": 2}]}, {"id": 2, "name": "B", "components": [{"type": ")" + type +
           R"("}]})";
  }
};

TEST_F(SceneFixtureTest, TheTapNamesSenderReceiverArgumentAndFrame) {
  load(probes());
  frames(2);
  const auto pings = heard("Ping", "B");
  ASSERT_EQ(pings.size(), 2u);
  EXPECT_EQ(pings[0].sender, "A");
  EXPECT_EQ(pings[0].kind, Arg::Kind::Int);
  EXPECT_EQ(pings[1].number, 0) << "A is never pinged, so it counts 0";
  EXPECT_EQ(pings[1].frame, pings[0].frame + 1);
  // Sent between frames, so A's next 0 cannot overwrite the result: B holds 5 + 1 = 6 when read
  // below.
  gf::send(obj("B"), Name("Ping"), 5);
  EXPECT_EQ(heard("Ping").back().sender, "") << "sent from outside the scene";
  EXPECT_EQ(get<TapProbe>("B").pings, 6);
}

SceneFixtureTest* g_current = nullptr;

TEST_F(SceneFixtureTest, MissingThingsAndEndlessWaitsFailTheTestWithoutCrashingIt) {
  load(probes());
  g_current = this;
  // The lookup must do both: throw, which the inner check catches, and record exactly one
  // non-fatal failure containing this text, which the outer check absorbs.
  EXPECT_NONFATAL_FAILURE(EXPECT_THROW(g_current->obj("Nobody"), LookupFailure),
                          "no object 'Nobody'");
  // A exists but has no children; the message must carry the whole path, not just the missing
  // part.
  EXPECT_NONFATAL_FAILURE(EXPECT_THROW(g_current->obj("A/Child"), LookupFailure),
                          "no object 'A/Child'");
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(g_current->run_until([] { return false; }, 0.5, "done")),
                          "still not done after 0.5 s");
  // 0.5 s is 30 frames of 1/60 s; the 0.02 tolerance allows one frame (about 0.0167 s) either way.
  EXPECT_NEAR(world().time(), 0.5, 0.02) << "gave up at the bound";
  g_current = nullptr;
}

TEST_F(SceneFixtureTest, AWrittenSceneHidesTheShippedOneOfThatName) {
  write_scene("Menu", R"({"objects": [{"id": 1, "name": "OnlyThis"}]})");
  load_scene("Menu");
  EXPECT_TRUE(exists("OnlyThis"));
  EXPECT_EQ(world().object_count(), 1u);
  EXPECT_TRUE(std::filesystem::exists(std::string(GEMFALL_DATA_DIR) + "/scenes/Menu.json"))
      << "the real file is untouched";
}

TEST_F(SceneFixtureTest, WrittenDataNeverReachesTheRealDataFolder) {
  const std::string real = std::string(GEMFALL_DATA_DIR) + "/animators/FixtureProbe.json";
  write_data("animators/FixtureProbe.json", "{}");
  EXPECT_FALSE(std::filesystem::exists(real));
  EXPECT_TRUE(std::filesystem::exists(data_dir() / "animators" / "FixtureProbe.json"));
  EXPECT_TRUE(std::filesystem::exists(data_dir() / "animators" / "Player.json"))
      << "the real animators are still seen";
  // Does nothing when the file is absent. After a leak it clears the stray file, so the next run
  // starts clean; the EXPECT checks above let execution get here even when they fail.
  std::filesystem::remove(real);
}

}  // namespace
}  // namespace gf::test
