/*
 * Checks the text formats for sprite sheets and shared palettes by parsing literals and comparing
 * the result or the exact error. A sheet is parsed on top of a base palette, so its own colour
 * lines sit over the shared ones, and a failed parse must leave the caller's output alone. Errors
 * carry file name and line number, which the tests compare as text.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_sheet.hpp"

namespace gf {
namespace {

// CRLF line ends must leave no '\r' in names or rows, or "side" would not be found and rows would
// be 4 wide. '#' both starts a comment and serves as a colour key.
constexpr const char* kSheet =
    "# a coin\r\n"
    "size 3 2\r\n"
    "ppu 8\r\n"
    "color y #ffcc00\r\n"
    "color # #102030ff\r\n"
    "\r\n"
    "frame front\r\n"
    ".y#\r\n"
    "yyy\r\n"
    "frame side\r\n"
    "..y\r\n"
    "..y\r\n";

TEST(SpriteSheet, ParsesFramesColoursAndDefaults) {
  Palette base;
  base.set('y', 0x000000ffu);  // the sheet's own colour wins
  SpriteSheet s;
  s.name = "coin";
  std::string error;
  ASSERT_TRUE(SpriteSheet::parse(kSheet, "coin.txt", base, s, error)) << error;
  EXPECT_EQ(s.name, "coin");
  EXPECT_EQ(s.width, 3);
  EXPECT_EQ(s.height, 2);
  EXPECT_FLOAT_EQ(s.ppu, 8);
  EXPECT_FLOAT_EQ(s.pivot.x, 1.5f);  // bottom centre
  EXPECT_FLOAT_EQ(s.pivot.y, 2);
  EXPECT_FLOAT_EQ(s.world_size().x, 3.f / 8);
  ASSERT_EQ(s.frames.size(), 2u);
  EXPECT_EQ(s.find_frame("side"), 1);
  EXPECT_EQ(s.find_frame("back"), -1);
  // Pixels run row by row from the top as 0xRRGGBBAA: '.' gives 0, and #ffcc00 without alpha gets
  // ff, so 0xffcc00ff.
  EXPECT_EQ(s.frames[0].pixels,
            (std::vector<std::uint32_t>{0, 0xffcc00ffu, 0x102030ffu, 0xffcc00ffu, 0xffcc00ffu,
                                        0xffcc00ffu}));
}

TEST(SpriteSheet, RefusesBrokenSheetsNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Faults found only at the end carry the last line read: 1 for a lone size line, 0 for empty
  // text.
  const Case cases[] = {
      {"frame a\n..\n", "s.txt:1: 'size WIDTH HEIGHT' must come before the first frame"},
      {"size 2 0\n", "s.txt:1: the size is 'size WIDTH HEIGHT'"},
      {"size 2 x\n", "s.txt:1: the size is 'size WIDTH HEIGHT'"},
      {"size 2 1\nsize 2 1\n", "s.txt:2: the size is given twice"},
      {"size 2 1\n", "s.txt:1: no frames"},
      {"", "s.txt:0: no 'size WIDTH HEIGHT' line"},
      {"size 2 2\nframe a\n..\n.\n", "s.txt:4: row 2 of frame 'a' is 1 wide, 2 expected"},
      {"size 2 2\nframe a\n..\n", "s.txt:3: frame 'a' has 1 rows, 2 expected"},
      {"size 2 1\nframe a\n.z\n", "s.txt:3: column 2: key 'z' is not in the palette"},
      {"size 2 1\ncolor k #12345\n", "s.txt:2: colour '#12345' is not #rrggbb or #rrggbbaa"},
      {"size 2 1\ncolor . #123456\n", "s.txt:2: '.' is always transparent"},
      {"size 2 1\ncolor kk #123456\n", "s.txt:2: a colour line is 'color KEY #rrggbb'"},
      {"size 2 1\nframe a\n..\ncolor k #123456\n", "s.txt:4: colours come before the first"},
      {"size 2 1\nframe\n", "s.txt:2: a frame line is 'frame NAME'"},
      {"size 2 1\nppu 0\n", "s.txt:2: 'ppu' needs a number of pixels per world unit above 0"},
      {"size 2 1\npivot 1\n", "s.txt:2: the pivot is 'pivot X Y' in pixels"},
      {"size 2 1\nscale 2\n", "s.txt:2: unknown line 'scale'"},
  };
  for (const Case& c : cases) {
    SpriteSheet s;
    s.width = 99;  // untouched on failure
    std::string error;
    EXPECT_FALSE(SpriteSheet::parse(c.text, "s.txt", Palette{}, s, error)) << c.text;
    // Only the start is compared, so an entry may stop before the message does.
    EXPECT_TRUE(error.starts_with(c.error)) << "got: " << error << "\nwanted: " << c.error;
    EXPECT_EQ(s.width, 99);
  }
}

TEST(SpriteSheet, PaletteFileAddsColoursOrRefusesTheWholeFile) {
  Palette p;
  std::string error;
  ASSERT_TRUE(Palette::parse("# shared\ncolor k #000000\ncolor w #ffffff80\n", "p", p, error));
  EXPECT_EQ(p.get('k'), 0x000000ffu);
  EXPECT_EQ(p.get('w'), 0xffffff80u);
  EXPECT_TRUE(p.has('.'));
  EXPECT_FALSE(p.has('q'));

  EXPECT_FALSE(Palette::parse("color q #00ff00\nsize 1 1\n", "p.txt", p, error));
  EXPECT_EQ(error, "p.txt:2: expected a colour line, got 'size'");
  EXPECT_FALSE(p.has('q'));  // nothing of the refused file
}

}  // namespace
}  // namespace gf
