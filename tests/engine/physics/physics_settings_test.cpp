// The physics settings file: what it sets, and the one line it refuses a bad file with.
#include "engine/physics/physics_settings.hpp"

#include <gtest/gtest.h>

#include <string>

namespace gf {
namespace {

TEST(PhysicsSettings, ReadsGravityLayerPairsAndMaterials) {
  PhysicsSettings s;
  std::string error;
  // Material fields compare in the order friction, bounciness, so Rubber reads as {1, 0.8}.
  ASSERT_TRUE(parse_physics_settings(R"({"gravity": [0.5, -3], "no_collision": [[9, 11], [4, 4]],
      "materials": {"Ice": {"friction": 0}, "Rubber": {"friction": 1, "bounciness": 0.8}}})",
                                     "test.json", s, &error))
      << error;
  EXPECT_EQ(s.gravity, (Vec2{0.5f, -3.f}));
  // One listed pair works both ways: [9, 11] also stops 11 against 9. A pair such as [4, 4] stops
  // a layer colliding with itself, which 9 still does because only its pair with 11 is listed.
  EXPECT_FALSE(s.layers_collide(9, 11));
  EXPECT_FALSE(s.layers_collide(11, 9));
  EXPECT_FALSE(s.layers_collide(4, 4));
  EXPECT_TRUE(s.layers_collide(9, 9));
  EXPECT_TRUE(s.layers_collide(0, 31));
  // ASSERT rather than EXPECT, because the next line dereferences the pointer.
  ASSERT_NE(s.material("Ice"), nullptr);
  // Ice gives only a friction, and the bounciness it leaves out reads as 0.
  EXPECT_EQ(*s.material("Ice"), (Material{0.f, 0.f}));
  EXPECT_EQ(*s.material("Rubber"), (Material{1.f, 0.8f}));
  EXPECT_EQ(s.material("Stone"), nullptr);
}

TEST(PhysicsSettings, NamesLayersAndPairsThemByName) {
  PhysicsSettings s;
  std::string error;
  // The pairs stand before the "layers" table in the text, so names have to be resolved
  // independently of key order. A pair may also mix a name with a number.
  ASSERT_TRUE(parse_physics_settings(R"({"no_collision": [["enemies", "dead"], ["dead", 4]],
      "layers": {"enemies": 9, "dead": 11}})",
                                     "test.json", s, &error))
      << error;
  EXPECT_EQ(s.layer("enemies"), 9);
  EXPECT_EQ(s.layer("ground"), -1);
  EXPECT_FALSE(s.layers_collide(9, 11));
  EXPECT_FALSE(s.layers_collide(4, 11));
  // 9 and 4 are each closed to 11, which must not close them to each other.
  EXPECT_TRUE(s.layers_collide(9, 4));
  // In turn: an index one past the last layer, a layer name that is itself a number, and a name
  // the file does not define. The last is refused although `s` already knows "dead" from the parse
  // above, so names do not carry over between files.
  for (const char* bad : {R"({"layers": {"dead": 32}})", R"({"layers": {"9": 9}})",
                          R"({"no_collision": [["dead", 1]]})"}) {
    EXPECT_FALSE(parse_physics_settings(bad, "test.json", s, &error)) << bad;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(PhysicsSettings, DefaultsWhenKeysAreMissing) {
  PhysicsSettings s;
  std::string error;
  ASSERT_TRUE(parse_physics_settings("{}", "test.json", s, &error)) << error;
  EXPECT_EQ(s.gravity, (Vec2{0.f, -9.81f}));
  // Walks all 32 x 32 ordered pairs, each layer against itself included.
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b)
      EXPECT_TRUE(s.layers_collide(a, b));
}

TEST(PhysicsSettings, RefusesABadFileWithOneLineAndKeepsWhatItHad) {
  struct Case {
    const char* json;
    const char* says;
  };
  // Each `says` is a fragment looked up in the whole message. Entries count from 1, so a bad
  // second pair is "entry 2". -1e38 can be read but breaks the range rule, while 1e400 overflows
  // even a double and is reported by position instead: column 17 is where that number starts.
  const Case cases[] = {
      {"[1, 2", "test.json: not valid JSON"},
      {"[]", "test.json: the file must hold one JSON object"},
      {R"({"gravty": [0, 1]})", "unknown key \"gravty\"; the keys are gravity, no_collision"},
      {R"({"gravity": [0]})", "\"gravity\" must be two numbers"},
      {R"({"gravity": "down"})", "\"gravity\" must be two numbers"},
      {R"({"no_collision": [9, 11]})", "\"no_collision\" entry 1 must be a pair of layers 0-31"},
      {R"({"no_collision": [[9, 11], [3, 32]]})", "entry 2 must be a pair of layers 0-31"},
      {R"({"no_collision": [[9, 1.5]]})", "entry 1 must be a pair"},
      {R"({"gravity": [0, -1e38]})", "\"gravity\" must be two numbers from -1000 to 1000"},
      {R"({"gravity": [0, 1e400]})", "test.json: a number too large to read at line 1, column 17"},
      {R"({"materials": {"Ice": {"friction": -1}}})",
       "material \"Ice\": \"friction\" must be a number from 0 to 1000000"},
      {R"({"materials": {"Ice": {"bounciness": 1e39}}})",
       "material \"Ice\": \"bounciness\" must be a number from 0 to 1000000"},
      {R"({"materials": {"Ice": {"grip": 1}}})", "material \"Ice\": unknown key \"grip\""},
      {R"({"materials": {"Ice": 0}})", "material \"Ice\" must be an object"},
  };
  for (const Case& c : cases) {
    PhysicsSettings s;
    // A gravity that is not the default, so both a half-applied file and a reset to defaults would
    // show up below.
    s.gravity = {1, 2};
    std::string error;
    EXPECT_FALSE(parse_physics_settings(c.json, "test.json", s, &error)) << c.json;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.json << " -> " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(s.gravity, (Vec2{1, 2})) << c.json;
  }
}

TEST(PhysicsSettings, LoadsTheGameFileAndNamesAMissingOne) {
  PhysicsSettings s;
  std::string error;
  EXPECT_TRUE(load_physics_settings(std::string(GEMFALL_DATA_DIR) + "/physics.json", s, &error))
      << error;
  // Only the presence of the material is checked, which leaves its values free to be tuned.
  EXPECT_NE(s.material("MateIce"), nullptr);
  EXPECT_FALSE(load_physics_settings("/nonexistent/physics.json", s, &error));
  // The whole message is compared here, not a fragment: the path as it was given, then the reason.
  EXPECT_EQ(error, "/nonexistent/physics.json: cannot be read");
}

}  // namespace
}  // namespace gf
