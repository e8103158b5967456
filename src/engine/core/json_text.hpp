// Shared by the engine's data loaders (scenes, animators, bindings, settings, physics): the words
// their error lines use and the reading of a data file. Engine .cpp files only: it brings in the
// JSON library, which no header the game includes may expose.
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace gf::json_text {

// "a string", "an integer"...: for "expected X, got Y" lines.
inline std::string type_word(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "an integer";
    case nlohmann::json::value_t::number_float:
      return "a number";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

inline std::string in_quotes(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

// A message that quotes names from a file stays one line: control characters are escaped.
inline std::string one_line(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (u < 0x20 || u == 0x7f) {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

// Keeps the first problem found, as "<source>: <entry>: <what>".
class Checker {
 public:
  explicit Checker(std::string_view source) : source_(source) {}

  bool fail(std::string_view entry, const std::string& what) {
    error_ = std::string(source_) + ": ";
    if (!entry.empty()) error_ += std::string(entry) + ": ";
    error_ += what;
    return false;
  }
  const std::string& error() const { return error_; }

 private:
  std::string_view source_;
  std::string error_;
};

// "<origin>: malformed JSON at line L, column C" for a parse error at byte `byte` of `text`.
inline std::string malformed_json(std::string_view text, std::string_view origin,
                                  std::size_t byte) {
  std::size_t line = 1, col = 1;
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return std::string(origin) + ": malformed JSON at line " + std::to_string(line) + ", column " +
         std::to_string(col);
}

// The whole file, or nothing when it cannot be opened.
inline std::optional<std::string> read_text_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace gf::json_text
