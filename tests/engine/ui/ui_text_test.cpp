// Labels: texts rewritten every frame keep their revision when unchanged; counters written as
// prefix and number; alignments from the scene; rich text split into styled runs.
#include "engine/ui/ui_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace gf {
namespace {

// The revision tells whether the text has to be laid out again, so the test counts it: it stays at
// r for equal content, then rises by one for each of the three real changes.
TEST(UiText, UnchangedTextsKeepTheirRevision) {
  World world;
  auto& t = world.create_object("Coins").add<UiText>();
  t.set_text("Coins: 7");
  const auto r = t.revision();
  t.set_text("Coins: 7");
  // The form with a number is compared by its result: "Coins: " and 7 make the text that is
  // already there.
  t.set_text("Coins: ", 7);
  EXPECT_EQ(t.revision(), r);
  t.set_text("Monedas: ", 12);
  EXPECT_EQ(t.text(), "Monedas: 12");
  EXPECT_EQ(t.revision(), r + 1);
  t.set_text("Coins", -3);  // no separator is added
  EXPECT_EQ(t.text(), "Coins-3");
  // The largest 32-bit int with an empty prefix: all ten digits have to fit.
  t.set_text("", 2147483647);
  EXPECT_EQ(t.text(), "2147483647");
  // Setting the size it already has is no change, so the count stays at r + 3.
  t.set_font_size(t.font_size());
  EXPECT_EQ(t.revision(), r + 3);
}

TEST(UiText, AlignmentsComeFromTheSceneAndWrongOnesAreLogged) {
  log().clear();
  World world;
  ASSERT_TRUE(world.load_scene_text(R"({"objects": [
    {"id": 1, "name": "A", "components": [
      {"type": "UiText", "text": "hi", "align": "right", "valign": "top", "rich": true}]},
    {"id": 2, "name": "B", "components": [{"type": "UiText", "align": "middle"}]}
  ]})",
                                    "text.json", "Text"));
  const auto& a = *world.find("A")->get<UiText>();
  EXPECT_EQ(a.text(), "hi");
  EXPECT_EQ(a.align(), UiAlign::Right);
  EXPECT_EQ(a.valign(), UiVAlign::Top);
  EXPECT_TRUE(a.rich());
  // "middle" is not a horizontal alignment: the label still loads, is centred, and the log names
  // the accepted words.
  EXPECT_EQ(world.find("B")->get<UiText>()->align(), UiAlign::Center);
  EXPECT_TRUE(log().contains("UiText on B: align must be left, center or right, not middle"));
}

TEST(UiText, RichTextSplitsIntoStyledRuns) {
  const Color base{0.2f, 0.2f, 0.2f, 1};
  const Color red{1, 0, 0, 1};
  // The hex pair 80 is 128, so green and alpha are 128/255 each.
  const Color half_green{0, 128 / 255.f, 0, 128 / 255.f};
  // An owning copy of a run, with a defaulted comparison so that whole lists can be compared at
  // once. Size 0 means that no size mark applies.
  struct Run {
    std::string text;
    bool bold, italic;
    Color color;
    int size;
    bool operator==(const Run&) const = default;
  };
  struct Case {
    const char* text;
    std::vector<Run> runs;
  };
  // Marks need not be nested: in "<b><i>both</b> i" the closing b ends bold only, and italic lasts
  // to the end. A closing mark with nothing open, a colour with too few digits, a size of 0 and an
  // unknown mark stay in the text as written.
  const Case cases[] = {
      {"plain", {{"plain", false, false, base, 0}}},
      {"a <b>bold</b> word",
       {{"a ", false, false, base, 0},
        {"bold", true, false, base, 0},
        {" word", false, false, base, 0}}},
      {"<color=red>Red <i>and</i></color>",
       {{"Red ", false, false, red, 0}, {"and", false, true, red, 0}}},
      {"<color=#00800080>x</color>", {{"x", false, false, half_green, 0}}},
      {"<size=40>big", {{"big", false, false, base, 40}}},  // left open: lasts to the end
      {"<b><i>both</b> i", {{"both", true, true, base, 0}, {" i", false, true, base, 0}}},
      // Not marks: shown as they stand.
      {"1 < 2 > 0", {{"1 < 2 > 0", false, false, base, 0}}},
      {"<u>x</u>", {{"<u>x</u>", false, false, base, 0}}},
      {"</b>x", {{"</b>x", false, false, base, 0}}},
      {"<color=#12>x", {{"<color=#12>x", false, false, base, 0}}},
      {"<size=0>x", {{"<size=0>x", false, false, base, 0}}},
      // Typed out letter by letter: a mark cut off by the end shows as text.
      {"Hola <colo", {{"Hola <colo", false, false, base, 0}}},
      {"", {}},
  };
  // Reused for all the cases, so parse_rich_text() has to replace what the list holds; the empty
  // text at the end must leave no runs behind.
  std::vector<UiTextRun> out;
  for (const Case& c : cases) {
    parse_rich_text(c.text, base, out);
    std::vector<Run> got;
    for (const UiTextRun& r : out)
      got.push_back({std::string(r.text), r.bold, r.italic, r.color, r.size});
    EXPECT_EQ(got, c.runs) << c.text;
  }
}

}  // namespace
}  // namespace gf
