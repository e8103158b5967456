// Stepping through UTF-8 text one code point at a time: labels typed out letter by letter must
// append "ñ" or "é" whole, never half a letter.
#pragma once

#include <cstddef>
#include <string_view>

namespace gf {

// The index just past the code point that starts at `at` (at < text.size()). A byte that does
// not start a well-formed sequence (a stray continuation byte, a lead byte whose continuation is
// missing or cut off by the end of the text) is one step of its own, so any text is walked to
// its end and the steps joined give the text back unchanged.
inline std::size_t utf8_next(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  if (at + length > text.size()) return at + 1;
  for (std::size_t i = 1; i < length; ++i)
    if ((byte(at + i) & 0xC0) != 0x80) return at + 1;
  return at + length;
}

// The number of steps utf8_next takes through `text`.
inline std::size_t utf8_length(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t at = 0; at < text.size(); at = utf8_next(text, at))
    ++n;
  return n;
}

}  // namespace gf
