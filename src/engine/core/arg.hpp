// The one argument a named message may carry: none, int, bool, string or an absent string.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gf {

class Arg {
 public:
  enum class Kind : unsigned char { None, Int, Bool, String, AbsentString };

  constexpr Arg() = default;
  constexpr Arg(int v) : kind_(Kind::Int), int_(v) {}                  // NOLINT
  constexpr Arg(bool v) : kind_(Kind::Bool), bool_(v) {}               // NOLINT
  constexpr Arg(std::string_view s) : kind_(Kind::String), str_(s) {}  // NOLINT
  constexpr Arg(const char* s) : kind_(Kind::String), str_(s) {}       // NOLINT
  Arg(const std::string& s) : kind_(Kind::String), str_(s) {}          // NOLINT
  // A string that may be absent (a language code before any is chosen).
  Arg(const std::optional<std::string>& s)  // NOLINT
      : kind_(s ? Kind::String : Kind::AbsentString), str_(s ? std::string_view(*s) : "") {}
  static constexpr Arg absent_string() {
    Arg a;
    a.kind_ = Kind::AbsentString;
    return a;
  }

  constexpr Kind kind() const { return kind_; }
  constexpr int as_int() const { return int_; }
  constexpr bool as_bool() const { return bool_; }
  // The argument only lives for the call: a receiver that keeps it must copy it.
  constexpr std::string_view as_string() const { return str_; }

 private:
  Kind kind_ = Kind::None;
  int int_ = 0;
  bool bool_ = false;
  std::string_view str_;
};

// The parameter an operation takes: the kinds an argument can have, or none.
enum class Param : unsigned char { None, Int, Bool, String };
std::string_view to_string(Param p);

}  // namespace gf
