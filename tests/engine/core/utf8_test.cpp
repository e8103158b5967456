// Stepping through UTF-8 text by code point: whole letters, and any byte sequence walked to its
// end without losing a byte.
#include "engine/core/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gf {
namespace {

// Cuts the text into the pieces utf8_next marks out. Each step has to end past its start, since
// the loop moves on only by that result.
std::vector<std::string> steps(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = utf8_next(text, at);
    EXPECT_GT(next, at);
    out.emplace_back(text.substr(at, next - at));
    at = next;
  }
  return out;
}

TEST(Utf8, StepsAreWholeCodePointsAndJoinBackToTheText) {
  // One literal is split after \x80 because b is a hex digit and would otherwise join the escape.
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> steps;
  } cases[] = {
      {"plain", "ab", {"a", "b"}},
      {"two-byte letters", "ñé", {"ñ", "é"}},
      {"three bytes", "a€", {"a", "€"}},
      {"four bytes", "\xF0\x9F\x98\x80!", {"\xF0\x9F\x98\x80", "!"}},
      {"a stray continuation byte",
       "a\x80"
       "b",
       {"a", "\x80", "b"}},
      {"a lead byte cut off by the end", "a\xC3", {"a", "\xC3"}},
      {"a lead byte without its continuation",
       "\xE2\x82"
       "x",
       {"\xE2", "\x82", "x"}},
      {"an overlong lead byte", "\xC0\xAF", {"\xC0", "\xAF"}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> got = steps(c.text);
    EXPECT_EQ(got, c.steps);
    // Joining the pieces shows that no byte is dropped or repeated, malformed ones included: E2 82
    // x comes back as three one-byte steps, and utf8_length must count the same three.
    std::string joined;
    for (const std::string& s : got)
      joined += s;
    EXPECT_EQ(joined, c.text);
    EXPECT_EQ(utf8_length(c.text), c.steps.size());
  }
}

}  // namespace
}  // namespace gf
