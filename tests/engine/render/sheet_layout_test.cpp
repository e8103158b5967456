// Sheet layouts: what the game knows of a PNG sheet without its pixels, and the one line a bad
// layout is refused with; every shipped sheet has a layout that reads and a PNG beside it.
#include "engine/render/sheet_layout.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace gf {
namespace {

TEST(SheetLayout, ReadsFramesPivotScaleAndColumns) {
  SheetLayout s;
  std::string error;
  ASSERT_TRUE(parse_sheet_layout(
      R"({"frame": [16, 8], "columns": 2, "frames": ["a", "b", "c"], "ppu": 32})", "t.json", s,
      &error))
      << error;
  EXPECT_EQ(s.width, 16);
  EXPECT_EQ(s.height, 8);
  EXPECT_EQ(s.pivot, (Vec2{8, 8}));  // the bottom centre unless given
  EXPECT_FLOAT_EQ(s.ppu, 32);
  EXPECT_EQ(s.find_frame("c"), 2);
  EXPECT_EQ(s.find_frame("d"), -1);
  EXPECT_EQ(s.image_width(), 32);
  EXPECT_EQ(s.image_height(), 16);  // two rows for three frames

  const struct {
    const char* text;
    const char* says;
  } bad[] = {
      {"{", "t.json: malformed JSON"},
      {R"({"frames": ["a"]})", "\"frame\" (the frame size) is missing"},
      {R"({"frame": [0, 8], "frames": ["a"]})", "\"frame\" is [width, height]"},
      {R"({"frame": [8, 8], "frames": []})", "\"frames\" is a list of frame names"},
      {R"({"frame": [8, 8], "frames": ["a"], "ppu": 0})", "\"ppu\" is a number above 0"},
      {R"({"frame": [8, 8], "frames": ["a"], "columns": -1})", "\"columns\" is a whole number"},
      {R"({"frame": [8, 8], "frames": ["a"], "size": 1})", "unknown key \"size\""},
  };
  for (const auto& c : bad) {
    SheetLayout kept;
    kept.width = 3;
    EXPECT_FALSE(parse_sheet_layout(c.text, "t.json", kept, &error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(kept.width, 3);
  }
}

TEST(SheetLayout, EveryShippedSheetHasALayoutAndAPng) {
  const std::string art = std::string(GEMFALL_DATA_DIR) + "/art";
  std::map<std::string, SheetLayout> layouts;
  std::vector<std::string> problems;
  std::string error;
  ASSERT_TRUE(load_sheet_layouts(art, &layouts, &problems, &error)) << error;
  EXPECT_TRUE(problems.empty()) << problems.front();
  for (const char* sheet : {"hero", "castle", "coin", "gem", "heart", "spikes", "lighthouse"})
    EXPECT_TRUE(layouts.count(sheet)) << sheet;
  for (const auto& [name, layout] : layouts)
    EXPECT_TRUE(std::filesystem::is_regular_file(art + "/" + name + ".png")) << name;
  EXPECT_EQ(layouts["hero"].find_frame("jump"), 6);
  EXPECT_TRUE(check_sheet_file(art + "/hero.json", &error)) << error;
  const std::filesystem::path lone = std::filesystem::temp_directory_path() / "gemfall-lone.json";
  std::filesystem::copy_file(art + "/hero.json", lone,
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_FALSE(check_sheet_file(lone.string(), &error));
  EXPECT_NE(error.find("its picture gemfall-lone.png is missing"), std::string::npos) << error;
  std::filesystem::remove(lone);
  // A tile is a quarter of a world unit, as the maps expect.
  EXPECT_FLOAT_EQ(layouts["castle"].width / layouts["castle"].ppu, 0.25f);
}

}  // namespace
}  // namespace gf
