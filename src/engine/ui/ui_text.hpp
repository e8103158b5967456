// Text labels of the UI: the coin and heart counters, captions, dialogue lines typed letter by
// letter (rich text with bold, italic, colour and size marks).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace gf {

enum class UiAlign : std::uint8_t { Left, Center, Right };
enum class UiVAlign : std::uint8_t { Top, Middle, Bottom };

// Drawn in its object's UiRect. Scene fields: "text", "font_size" (reference pixels), "color",
// "align" ("left", "center", "right"), "valign" ("top", "middle", "bottom"), "rich".
class UiText : public Component {
 public:
  static void describe(TypeBuilder<UiText>& t);
  void on_create() override;

  const std::string& text() const { return text_; }
  // The game rewrites labels every frame: an unchanged text costs a comparison, no allocation.
  void set_text(std::string_view text);
  // prefix followed by the number in decimal ("Monedas: " 12 gives "Monedas: 12"), built in
  // place without a temporary string.
  void set_text(std::string_view prefix, int number);
  // Adds to the end (a dialogue typing its sentence); nothing to add changes nothing.
  void append_text(std::string_view more);

  int font_size() const { return font_size_; }
  void set_font_size(int size);
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  bool rich() const { return rich_; }
  UiAlign align() const { return align_; }
  UiVAlign valign() const { return valign_; }
  void set_align(UiAlign a, UiVAlign v);

  // Goes up whenever what must be laid out again (text, size) changes; the frontend keeps a
  // rendered label until then.
  std::uint32_t revision() const { return revision_; }

 private:
  std::string text_;
  int font_size_ = 24;
  Color color_{0.2f, 0.2f, 0.2f, 1.f};
  std::string align_name_ = "center";
  std::string valign_name_ = "middle";
  bool rich_ = false;
  UiAlign align_ = UiAlign::Center;
  UiVAlign valign_ = UiVAlign::Middle;
  std::uint32_t revision_ = 0;
};

// A stretch of rich text drawn in one style. `text` points into the parsed string.
struct UiTextRun {
  std::string_view text;
  bool bold = false;
  bool italic = false;
  Color color;
  int size = 0;  // 0: the label's own font size
  bool operator==(const UiTextRun&) const = default;
};

// Splits rich text into runs. Marks: <b>..</b>, <i>..</i>, <color=#rrggbb(aa)>..</color> or a
// colour name (black, white, red, green, blue, yellow, cyan, magenta, grey, orange),
// <size=N>..</size>. Marks may nest; a mark left open lasts to the end. Anything else that looks
// like a mark (unknown, malformed, a closing mark with nothing open, a mark cut off by the end of
// the text while it is being typed out) is shown as it stands.
void parse_rich_text(std::string_view text, Color base, std::vector<UiTextRun>& out);

}  // namespace gf
