/*
 * Keeps a label's text, size and alignment, and splits marked-up text into runs of one style each.
 * The text and size setters raise revision_ only when they change something. parse_rich_text scans
 * from left to right, asks read_mark about each stretch between '<' and '>', and keeps the marks
 * still open in a Style, whose run() lays them over the base colour. The runs are views into the
 * caller's string, which must outlive them.
 */
#include "engine/ui/ui_text.hpp"

#include <array>
#include <charconv>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"

namespace gf {

void UiText::describe(TypeBuilder<UiText>& t) {
  t.field<&UiText::text_>("text")
      .field<&UiText::font_size_>("font_size", Range::positive(1000))
      .field<&UiText::color_>("color")
      .field<&UiText::align_name_>("align")
      .field<&UiText::valign_name_>("valign")
      .field<&UiText::rich_>("rich");
}

// A word that is not known is logged and leaves the enum as it was, Center or Middle unless
// set_align ran earlier.
void UiText::on_create() {
  // The scene names alignments in words; resolve them once.
  if (align_name_ == "left")
    align_ = UiAlign::Left;
  else if (align_name_ == "center")
    align_ = UiAlign::Center;
  else if (align_name_ == "right")
    align_ = UiAlign::Right;
  else
    log_line("UiText on " + object().name() + ": align must be left, center or right, not " +
             align_name_);
  if (valign_name_ == "top")
    valign_ = UiVAlign::Top;
  else if (valign_name_ == "middle")
    valign_ = UiVAlign::Middle;
  else if (valign_name_ == "bottom")
    valign_ = UiVAlign::Bottom;
  else
    log_line("UiText on " + object().name() + ": valign must be top, middle or bottom, not " +
             valign_name_);
}

void UiText::set_text(std::string_view text) {
  if (text_ == text) return;
  text_.assign(text);
  ++revision_;
}

void UiText::set_text(std::string_view prefix, int number) {
  // The longest 32-bit int, -2147483648, takes 11 characters, so to_chars cannot run out of room
  // and its error code is not looked at.
  std::array<char, 16> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  const std::string_view num(digits.data(), static_cast<std::size_t>(end - digits.data()));
  const std::string_view now(text_);
  // Compares the two parts in place. The length test is needed: "Coins: 112" starts with "Coins: "
  // and ends with "12", and only its 10 characters against 9 tell it from "Coins: 12".
  if (now.size() == prefix.size() + num.size() && now.starts_with(prefix) && now.ends_with(num))
    return;
  text_.assign(prefix);
  text_.append(num);
  ++revision_;
}

void UiText::append_text(std::string_view more) {
  if (more.empty()) return;
  text_.append(more);
  ++revision_;
}

void UiText::set_font_size(int size) {
  if (font_size_ == size) return;
  font_size_ = size;
  ++revision_;
}

void UiText::set_align(UiAlign a, UiVAlign v) {
  // Both tables follow the order of the enumerators, which index them; a new enumerator needs its
  // word at the same position.
  static constexpr const char* kAlign[] = {"left", "center", "right"};
  static constexpr const char* kVAlign[] = {"top", "middle", "bottom"};
  align_ = a;
  valign_ = v;
  align_name_ = kAlign[static_cast<int>(a)];
  valign_name_ = kVAlign[static_cast<int>(v)];
}

namespace {

std::optional<Color> parse_color(std::string_view s) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"black", {0, 0, 0, 1}},      {"white", {1, 1, 1, 1}},   {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},    {"yellow", {1, 0.92f, 0.016f, 1}},
      {"cyan", {0, 1, 1, 1}},       {"magenta", {1, 0, 1, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"orange", {1, 0.65f, 0, 1}},
  };
  for (const Named& n : kNames)
    if (n.name == s) return n.color;
  // The length is tested before s[0] is read, so an empty string never gets that far.
  if (s.size() != 7 && s.size() != 9) return std::nullopt;
  if (s[0] != '#') return std::nullopt;
  // Alpha starts at 1, so a colour with six digits is opaque.
  float c[4] = {0, 0, 0, 1};
  // Seven characters give three pairs and nine give four: "#ff8000" becomes 1, 128/255 and 0.
  for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    unsigned v = 0;
    const char* first = s.data() + 1 + i * 2;
    auto [p, ec] = std::from_chars(first, first + 2, v, 16);
    // Both characters must be hex digits; for "1g" from_chars stops after the 1 and the colour is
    // refused.
    if (ec != std::errc() || p != first + 2) return std::nullopt;
    c[i] = static_cast<float>(v) / 255.f;
  }
  return Color{c[0], c[1], c[2], c[3]};
}

struct Style {
  enum class Mark : std::uint8_t { Bold, Italic, Color, Size };
  struct Open {
    Mark mark;
    Color color;
    int size;
  };
  std::vector<Open> open;  // innermost last

  // Applies the marks from the outermost in, so the innermost of a kind wins: inside
  // <size=10><size=20> the size is 20, and closing one brings back 10.
  UiTextRun run(Color base) const {
    UiTextRun r;
    r.color = base;
    for (const Open& o : open) {
      switch (o.mark) {
        case Mark::Bold:
          r.bold = true;
          break;
        case Mark::Italic:
          r.italic = true;
          break;
        case Mark::Color:
          r.color = o.color;
          break;
        case Mark::Size:
          r.size = o.size;
          break;
      }
    }
    return r;
  }
  // Closes the innermost open mark of this kind.
  void close(Mark m) {
    // The mark need not be the last one opened: in <b><i></b> the bold goes and the italic stays
    // open.
    for (std::size_t i = open.size(); i-- > 0;) {
      if (open[i].mark == m) {
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }
};

// What a mark does: open a style, or close the innermost open one of a kind.
struct MarkAction {
  bool closes = false;
  // For a closing mark only its kind matters; colour and size are unused.
  Style::Open open;
};

// The mark written as `tag` (the text between '<' and '>'); nothing when it is not one we know.
std::optional<MarkAction> read_mark(std::string_view tag) {
  using Mark = Style::Mark;
  struct Simple {
    std::string_view tag;
    Mark mark;
    bool closes;
  };
  static constexpr Simple kSimple[] = {
      {"b", Mark::Bold, false},   {"i", Mark::Italic, false},    {"/b", Mark::Bold, true},
      {"/i", Mark::Italic, true}, {"/color", Mark::Color, true}, {"/size", Mark::Size, true},
  };
  for (const Simple& m : kSimple)
    if (m.tag == tag) return MarkAction{m.closes, {m.mark, {}, 0}};
  if (tag.starts_with("color=")) {
    auto c = parse_color(tag.substr(6));
    if (!c) return std::nullopt;
    return MarkAction{false, {Mark::Color, *c, 0}};
  }
  if (tag.starts_with("size=")) {
    const std::string_view n = tag.substr(5);
    int v = 0;
    auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
    // The number must fill the rest of the tag, so "12px" is refused. So is 0, which in a run
    // means the label's own size.
    if (ec != std::errc() || p != n.data() + n.size() || v <= 0) return std::nullopt;
    return MarkAction{false, {Mark::Size, {}, v}};
  }
  return std::nullopt;
}

bool is_open(const Style& style, Style::Mark m) {
  for (const Style::Open& o : style.open)
    if (o.mark == m) return true;
  return false;
}

}  // namespace

void parse_rich_text(std::string_view text, Color base, std::vector<UiTextRun>& out) {
  out.clear();
  Style style;
  // First character not yet given to a run. For "a<b>c</b>" it goes 0, 4, 9, giving a plain "a"
  // and a bold "c".
  std::size_t run_start = 0;
  auto flush = [&](std::size_t end) {
    // Marks that touch each other have no text between them and make no run.
    if (end <= run_start) return;
    UiTextRun r = style.run(base);
    r.text = text.substr(run_start, end - run_start);
    out.push_back(r);
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const std::size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) break;  // cut off: the rest is shown as it stands
    const auto mark = read_mark(text.substr(i + 1, close - i - 1));
    if (!mark || (mark->closes && !is_open(style, mark->open.mark))) {
      // Moves one character, not past the '>', so that in "<x<b>" the <b> is still found.
      ++i;  // not a mark: shown as text
      continue;
    }
    // The text before the mark is emitted first, while the style still lacks the change.
    flush(i);
    if (mark->closes)
      style.close(mark->open.mark);
    else
      style.open.push_back(mark->open);
    run_start = close + 1;
    i = close + 1;
  }
  flush(text.size());
}

}  // namespace gf
