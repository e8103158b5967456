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

// Where and why a text is not a JSON document the loaders can read.
struct ParseFault {
  std::size_t byte = 0;    // one past the offending byte, as the library counts
  bool too_large = false;  // a number beyond a double (1e400), not a syntax error
  bool too_deep = false;   // arrays and objects nested deeper than kMaxDepth
  std::string what;        // the library's own words
};

// No data file of the game nests deeper than a dozen levels; the bound keeps every later walk
// over a document (copies, checks) far from the end of the stack.
inline constexpr std::size_t kMaxDepth = 64;

namespace detail {
// The library's document builder, keeping the fault instead of throwing it: a number too large
// for a double is an out_of_range exception, which loaders that catch parse errors would miss.
class FaultKeepingBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
 public:
  FaultKeepingBuilder(nlohmann::json& into, ParseFault& fault)
      : json_sax_dom_parser(into, /*allow_exceptions=*/false), fault_(fault) {}
  template <class Exception>
  bool parse_error(std::size_t byte, const std::string& token, const Exception& e) {
    fault_.too_large = e.id == 406;
    // The library reports the end of the number; point at its first digit instead.
    fault_.byte = fault_.too_large && token.size() < byte ? byte - token.size() + 1 : byte;
    fault_.what = e.what();
    return json_sax_dom_parser::parse_error(byte, token, e);
  }

 private:
  ParseFault& fault_;
};
}  // namespace detail

// One past the first '[' or '{' that opens a level deeper than kMaxDepth, or 0. Brackets in
// strings do not count.
inline std::size_t too_deep_at(std::string_view text) {
  std::size_t depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return i + 1;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return 0;
}

// The document, or nothing with *fault filled in. Never throws.
inline std::optional<nlohmann::json> parse(std::string_view text, ParseFault* fault) {
  nlohmann::json doc;
  ParseFault f;
  if (const std::size_t at = too_deep_at(text)) {
    f.byte = at;
    f.too_deep = true;
    f.what = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    if (fault) *fault = std::move(f);
    return std::nullopt;
  }
  detail::FaultKeepingBuilder builder(doc, f);
  if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder) || builder.is_errored()) {
    if (fault) *fault = std::move(f);
    return std::nullopt;
  }
  return doc;
}

// "line L, column C" of the byte the library reports (one past the offending one).
inline std::string line_and_column(std::string_view text, std::size_t byte) {
  std::size_t line = 1, col = 1;
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// "<origin>: a number too large to read at line L, column C", pointing at its first digit.
inline std::string number_too_large(std::string_view text, std::string_view origin,
                                    std::size_t byte) {
  return std::string(origin) + ": a number too large to read at " + line_and_column(text, byte);
}

// "<origin>: malformed JSON at line L, column C" for a parse error at byte `byte` of `text`.
inline std::string malformed_json(std::string_view text, std::string_view origin,
                                  std::size_t byte) {
  return std::string(origin) + ": malformed JSON at " + line_and_column(text, byte);
}

// "<origin>: nested deeper than 64 levels at line L, column C".
inline std::string nested_too_deep(std::string_view text, std::string_view origin,
                                   std::size_t byte) {
  return std::string(origin) + ": nested deeper than " + std::to_string(kMaxDepth) + " levels at " +
         line_and_column(text, byte);
}

// The loaders' one line for any fault that is not a syntax error, or "" for a syntax error
// (which each loader words in its own way).
inline std::string data_fault_line(std::string_view text, std::string_view origin,
                                   const ParseFault& fault) {
  if (fault.too_large) return number_too_large(text, origin, fault.byte);
  if (fault.too_deep) return nested_too_deep(text, origin, fault.byte);
  return {};
}

// The loaders' one line for any fault.
inline std::string fault_line(std::string_view text, std::string_view origin,
                              const ParseFault& fault) {
  std::string line = data_fault_line(text, origin, fault);
  return line.empty() ? malformed_json(text, origin, fault.byte) : line;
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
