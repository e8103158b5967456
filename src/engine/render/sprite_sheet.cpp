/*
 * Reads colour palettes and sprite sheets from text into pixel data. Both parsers go line by line,
 * skip blank and '#' lines, split the rest into words and build a local result that replaces the
 * output only on success. Errors name the source and the line. A sheet starts from a base palette,
 * which its own colour lines extend or override, and its frame rows come raw from the same line
 * reader and are looked up key by key.
 */
#include "engine/render/sprite_sheet.hpp"

#include <charconv>

namespace gf {

namespace {

// Splits a text into lines, dropping a trailing '\r'.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  // The line is a view into the text given to the constructor, so that text must outlive it. A
  // final newline adds no empty line: "a\n" yields just "a".
  bool next(std::string_view* line) {
    if (pos_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view l = text_.substr(pos_, end - pos_);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    // Lands one past the end of the text when the last line has no newline, which is why the test
    // at the top is >= and not ==.
    pos_ = end + 1;
    ++number_;
    *line = l;
    return true;
  }
  // Counts the lines handed out, so it is the 1-based number of the line last read; error messages
  // rely on that.
  int number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int number_ = 0;
};

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

// The words of a directive line. Comments are whole lines, so '#' may be a colour key.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
      ++i;
    if (i >= line.size()) break;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t')
      ++j;
    out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// The whole word has to be a number: "12x" stops at the x and fails, as does a value too large for
// int. `out` is written only on success.
bool parse_int(std::string_view s, int* out) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return false;
  *out = v;
  return true;
}

bool parse_float(std::string_view s, float* out) {
  float v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return false;
  *out = v;
  return true;
}

std::string where(std::string_view source, int line) {
  return std::string(source) + ":" + std::to_string(line) + ": ";
}

std::string show_key(char c) {
  return std::string("'") + c + "'";
}

// A "color KEY #hex" line into `palette`; false with a reason.
bool color_line(const std::vector<std::string_view>& w, Palette& palette, std::string* reason) {
  if (w.size() != 3 || w[1].size() != 1) {
    *reason = "a colour line is 'color KEY #rrggbb' with a one-character key";
    return false;
  }
  const char key = w[1][0];
  if (key == '.') {
    *reason = "'.' is always transparent and cannot be given a colour";
    return false;
  }
  // Leaves '!' to '~'. Where char is signed, bytes above 127 are negative and fail the first test;
  // where it is unsigned, they fail the second.
  if (key <= ' ' || key >= 127) {
    *reason = "colour keys are printable ASCII characters";
    return false;
  }
  std::uint32_t rgba = 0;
  if (!parse_hex_color(w[2], &rgba)) {
    *reason = "colour '" + std::string(w[2]) + "' is not #rrggbb or #rrggbbaa";
    return false;
  }
  palette.set(key, rgba);
  return true;
}

bool is_comment_or_blank(std::string_view line) {
  const std::string_view t = trim(line);
  return t.empty() || t.front() == '#';
}

}  // namespace

// Takes digits of either case and writes `rgba` only when the whole text is valid.
bool parse_hex_color(std::string_view text, std::uint32_t* rgba) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  std::uint32_t v = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    int d = -1;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    if (d < 0) return false;
    v = v << 4 | static_cast<std::uint32_t>(d);
  }
  // Six digits carry no alpha, so an opaque one is appended: "#ff8000" becomes 0xff8000ff, while
  // "#ff800080" is already complete.
  if (text.size() == 7) v = v << 8 | 0xffu;
  *rgba = v;
  return true;
}

void Palette::set(char key, std::uint32_t rgba) {
  // A refused key is dropped without a report, so color_line() checks keys first to be able to
  // give a reason.
  if (!valid_key(key)) return;
  colors_[static_cast<unsigned char>(key)] = rgba;
  present_[static_cast<unsigned char>(key)] = true;
}

bool Palette::has(char key) const {
  // The sign test comes first because a negative char would turn into an index of 128 or more.
  return key >= 0 && present_[static_cast<unsigned char>(key)];
}

// An unset key reads as transparent, so a caller that must tell the two apart asks has() first, as
// the sheet parser does.
std::uint32_t Palette::get(char key) const {
  return has(key) ? colors_[static_cast<unsigned char>(key)] : kTransparent;
}

bool Palette::parse(std::string_view text, std::string_view source, Palette& out,
                    std::string& error) {
  // Begins with the colours already in `out`, so several texts can be parsed in turn, later ones
  // overriding earlier ones key by key.
  Palette p = out;
  Lines lines(text);
  std::string_view line;
  while (lines.next(&line)) {
    if (is_comment_or_blank(line)) continue;
    // There is at least one word here: the blank check and words() treat the same two characters
    // as space.
    const auto w = words(line);
    std::string reason;
    if (w[0] != "color")
      reason = "expected a colour line, got '" + std::string(w[0]) + "'";
    else
      color_line(w, p, &reason);
    if (!reason.empty()) {
      error = where(source, lines.number()) + reason;
      return false;
    }
  }
  out = p;
  return true;
}

// The parser accepts repeated frame names; the first one wins here. Returns -1 when there is no
// match.
int SpriteSheet::find_frame(std::string_view frame_name) const {
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (frames[i].name == frame_name) return static_cast<int>(i);
  return -1;
}

bool SpriteSheet::parse(std::string_view text, std::string_view source, const Palette& base,
                        SpriteSheet& out, std::string& error) {
  constexpr int kMaxSide = 1024;
  SpriteSheet sheet;
  Palette palette = base;
  bool has_pivot = false;
  Lines lines(text);
  std::string_view line;
  // Reports the line last read, so a bad pixel row is named by its own line and not by its
  // frame's. Returns false so that callers can return the call itself.
  auto fail = [&](const std::string& reason) {
    error = where(source, lines.number()) + reason;
    return false;
  };

  while (lines.next(&line)) {
    if (is_comment_or_blank(line)) continue;
    const auto w = words(line);
    const std::string_view d = w[0];
    if (d == "size") {
      // The width doubles as the mark that a size was given: it starts at 0, and a size line that
      // passes leaves it at 1 or more.
      if (sheet.width) return fail("the size is given twice");
      if (w.size() != 3 || !parse_int(w[1], &sheet.width) || !parse_int(w[2], &sheet.height) ||
          sheet.width <= 0 || sheet.height <= 0 || sheet.width > kMaxSide ||
          sheet.height > kMaxSide)
        return fail("the size is 'size WIDTH HEIGHT' with whole numbers from 1 to 1024");
    } else if (d == "pivot") {
      if (w.size() != 3 || !parse_float(w[1], &sheet.pivot.x) || !parse_float(w[2], &sheet.pivot.y))
        return fail("the pivot is 'pivot X Y' in pixels");
      has_pivot = true;
    } else if (d == "ppu") {
      if (w.size() != 2 || !parse_float(w[1], &sheet.ppu) || !(sheet.ppu > 0))
        return fail("'ppu' needs a number of pixels per world unit above 0");
    } else if (d == "color") {
      // Rows become colours as they are read, so a colour set later could not reach the frames
      // before it.
      if (!sheet.frames.empty()) return fail("colours come before the first frame");
      std::string reason;
      if (!color_line(w, palette, &reason)) return fail(reason);
    } else if (d == "frame") {
      if (!sheet.width) return fail("'size WIDTH HEIGHT' must come before the first frame");
      if (w.size() != 2) return fail("a frame line is 'frame NAME' with a one-word name");
      SpriteFrame frame;
      frame.name = std::string(w[1]);
      frame.pixels.reserve(static_cast<std::size_t>(sheet.width) * sheet.height);
      for (int row = 0; row < sheet.height; ++row) {
        std::string_view r;
        // Rows skip the comment and blank checks: a row may start with '#' as a colour key, and a
        // blank line inside a frame counts as a row and fails the width check.
        if (!lines.next(&r))
          return fail("frame '" + frame.name + "' has " + std::to_string(row) + " rows, " +
                      std::to_string(sheet.height) + " expected");
        if (static_cast<int>(r.size()) != sheet.width)
          return fail("row " + std::to_string(row + 1) + " of frame '" + frame.name + "' is " +
                      std::to_string(r.size()) + " wide, " + std::to_string(sheet.width) +
                      " expected");
        for (int col = 0; col < sheet.width; ++col) {
          const char k = r[static_cast<std::size_t>(col)];
          if (!palette.has(k))
            return fail("column " + std::to_string(col + 1) + ": key " + show_key(k) +
                        " is not in the palette");
          frame.pixels.push_back(palette.get(k));
        }
      }
      sheet.frames.push_back(std::move(frame));
    } else {
      return fail("unknown line '" + std::string(d) +
                  "' (expected size, pivot, ppu, color or frame)");
    }
  }
  if (!sheet.width) return fail("no 'size WIDTH HEIGHT' line");
  if (sheet.frames.empty()) return fail("no frames");
  // Without a pivot line, a 16x24 sheet gets (8, 24): the middle of the width at the full height.
  if (!has_pivot) sheet.pivot = {sheet.width / 2.f, static_cast<float>(sheet.height)};
  // The text holds no sheet name, so the caller's is carried over; this must precede the next
  // line, which overwrites `out`.
  sheet.name = std::move(out.name);
  out = std::move(sheet);
  return true;
}

}  // namespace gf
