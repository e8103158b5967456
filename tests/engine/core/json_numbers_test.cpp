// A number too large for a double in any of the game's JSON data files is refused with one line
// naming the file, like any other malformed JSON: the parser's overflow never ends the game.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/controller.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/bindings.hpp"
#include "engine/physics/physics_settings.hpp"
#include "engine/settings/settings.hpp"

namespace gf {
namespace {

TEST(JsonNumbers, ANumberPastADoublesRangeIsMalformedJsonInEveryDataFile) {
  const std::string huge = "1E400";
  struct Case {
    const char* file;
    std::function<std::string(const std::string& text)> load;  // the error, "" when it loaded
    std::string text;
  };
  const Case cases[] = {
      {"scene.json",
       [](const std::string& text) {
         World w;
         log().clear();
         if (w.load_scene_text(text, "scene.json", "S")) return std::string();
         return log().lines().empty() ? std::string("(no line)") : log().lines().back();
       },
       R"({"objects": [{"id": 1, "name": "A", "position": [)" + huge + ", 0]}]}"},
      {"animator.json",
       [](const std::string& text) {
         std::string error;
         return anim::parse_controller(text, "animator.json", &error) ? std::string() : error;
       },
       R"({"parameters": [{"name": "x", "type": "float", "default": )" + huge + "}]}"},
      {"bindings.json",
       [](const std::string& text) {
         Bindings b;
         std::string error;
         return Bindings::parse(text, "bindings.json", b, error) ? std::string() : error;
       },
       R"({"axes": {"Horizontal": {"gravity": )" + huge + "}}}"},
      {"settings.json",
       [](const std::string& text) {
         SettingsResult r = parse_settings(text, "settings.json");
         return r ? std::string() : r.error;
       },
       R"({"unlock_sequence": )" + huge + "}"},
      {"physics.json",
       [](const std::string& text) {
         PhysicsSettings p;
         std::string error;
         return parse_physics_settings(text, "physics.json", p, &error) ? std::string() : error;
       },
       R"({"gravity": [0, -)" + huge + "]}"},
  };
  for (const Case& c : cases) {
    const std::string error = c.load(c.text);
    EXPECT_TRUE(error.starts_with(std::string(c.file) + ": ")) << c.file << ": " << error;
    EXPECT_NE(error.find(" at line "), std::string::npos) << "names where: " << error;
    EXPECT_TRUE(error.find("too large") != std::string::npos ||
                error.find("overflow") != std::string::npos)
        << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// Names quoted from an animator file cannot break its error message into several lines.
TEST(JsonNumbers, AnAnimatorErrorQuotingAKeyWithANewlineStaysOneLine) {
  std::string error;
  EXPECT_FALSE(anim::parse_controller("{\"stat\\nes\": []}", "a.json", &error));
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_NE(error.find("stat\\nes"), std::string::npos) << error;
}

}  // namespace
}  // namespace gf
