/*
 * Turns the bindings JSON into a Bindings value or a one-line error. load_file() hands a file's
 * text to parse(), which walks the two top-level lists and gives each entry to read_axis() or
 * read_button(). Those use small readers for the optional fields that share one contract: an
 * absent field succeeds and leaves the default alone, a bad one reports through the Checker and
 * returns false. Reading stops at the first mistake. One set of used names runs through both
 * lists, and the caller's object is assigned only after the whole text has passed.
 */
#include "engine/input/bindings.hpp"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include <optional>
#include <sstream>
#include <unordered_set>
#include "engine/core/json_text.hpp"

namespace gf {

namespace {

using Json = nlohmann::json;

// Upper bound for the rates, tested on the double before it is narrowed: 1e39 is finite as a
// double but lies above this, so it is refused instead of overflowing the float.
constexpr float kMaxRate = std::numeric_limits<float>::max();

// A replay line such as "btn+ Jump" holds the name as one word, so a name with a space in it could
// not be recorded.
bool has_space(std::string_view s) {
  for (char c : s)
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return true;
  return false;
}

// `lookup` must return an optional of Enum, which is deduced from `out`. Values are appended in
// file order and duplicates stay, so ["a", "a"] gives two entries. On failure `out` may already
// hold the names before the bad one; parse() drops the whole result then.
template <class Enum, class Lookup>
bool read_list(json_text::Checker& check, const std::string& entry, const Json& object,
               const char* field, const char* what, Lookup lookup, std::vector<Enum>& out) {
  auto it = object.find(field);
  if (it == object.end()) return true;
  const std::string type_error =
      json_text::in_quotes(field) + " must be an array of " + what + " names";
  if (!it->is_array()) return check.fail(entry, type_error);
  for (const Json& item : *it) {
    if (!item.is_string()) return check.fail(entry, type_error);
    // get_ref() throws on a value of another type, so the is_string() test has to come first.
    const std::string& name = item.get_ref<const std::string&>();
    const std::optional<Enum> value = lookup(name);
    if (!value) {
      return check.fail(entry, "unknown " + std::string(what) + " name " +
                                   json_text::in_quotes(name) + " in " +
                                   json_text::in_quotes(field));
    }
    out.push_back(*value);
  }
  return true;
}

// Strict about the type: 1 or "true" is refused, not converted.
bool read_bool(json_text::Checker& check, const std::string& entry, const Json& object,
               const char* field, bool& out) {
  auto it = object.find(field);
  if (it == object.end()) return true;
  if (!it->is_boolean())
    return check.fail(entry, json_text::in_quotes(field) + " must be true or false");
  out = it->get<bool>();
  return true;
}

// Accepts numbers in [low, high), or [low, high] when `high_inclusive`; low is inclusive unless
// `low_exclusive`.
bool read_number(json_text::Checker& check, const std::string& entry, const Json& object,
                 const char* field, float low, bool low_exclusive, float high, bool high_inclusive,
                 const char* range_text, float& out) {
  auto it = object.find(field);
  if (it == object.end()) return true;
  const std::string message = json_text::in_quotes(field) + " must be " + range_text;
  if (!it->is_number()) return check.fail(entry, message);
  const double v = it->get<double>();
  // For a dead zone the low end is inclusive, so 0 passes and 1 does not; for sensitivity and
  // gravity it is exclusive, so 0 is refused.
  const bool low_ok = low_exclusive ? v > low : v >= low;
  const bool high_ok = high_inclusive ? v <= high : v < high;
  if (!std::isfinite(v) || !low_ok || !high_ok) return check.fail(entry, message);
  out = static_cast<float>(v);
  return true;
}

// Without this check a misspelt "deadzone" would go unnoticed and leave dead_zone at its default,
// since an absent field is no error. `known` must therefore list each field the caller reads.
bool check_fields(json_text::Checker& check, const std::string& entry, const Json& object,
                  std::initializer_list<const char*> known) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool found = false;
    for (const char* k : known)
      found = found || it.key() == k;
    if (!found) return check.fail(entry, "unknown field " + json_text::in_quotes(it.key()));
  }
  return true;
}

// Reads "name" and makes the entry's label: axis "Horizontal", or axes[2] while it has none.
bool read_name(json_text::Checker& check, const char* kind, const char* list, std::size_t index,
               const Json& object, std::unordered_set<std::string>& used, std::string& name,
               std::string& entry) {
  // The index label is set first so that an error found before the name is known can still point
  // at the entry.
  entry = std::string(list) + "[" + std::to_string(index) + "]";
  if (!object.is_object()) return check.fail(entry, std::string("must be an object"));
  auto it = object.find("name");
  // The order of the tests matters: is_string() must hold before get_ref() is reached.
  if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty() ||
      has_space(it->get_ref<const std::string&>())) {
    return check.fail(entry, "\"name\" must be a non-empty string without spaces");
  }
  name = it->get<std::string>();
  entry = std::string(kind) + " " + json_text::in_quotes(name);
  // Axes and buttons share `used` because an axis can also be looked up as a button, so one name
  // must not stand for two things. The second entry with a name gets the error.
  if (!used.insert(name).second) {
    return check.fail(entry, "the name is already used by another axis or button");
  }
  return true;
}

// `axis` arrives with the defaults of AxisBinding, which stay for absent fields. The name is read
// first because later messages use the label made from it.
bool read_axis(json_text::Checker& check, const Json& object, std::size_t index,
               std::unordered_set<std::string>& used, AxisBinding& axis) {
  std::string entry;
  if (!read_name(check, "axis", "axes", index, object, used, axis.name, entry)) return false;
  if (!check_fields(check, entry, object,
                    {"name", "negative", "positive", "pad_negative", "pad_positive", "pad_axis",
                     "invert", "dead_zone", "screen_joystick", "sensitivity", "gravity", "snap"})) {
    return false;
  }
  if (!read_list(check, entry, object, "negative", "key", key_from_name, axis.negative_keys) ||
      !read_list(check, entry, object, "positive", "key", key_from_name, axis.positive_keys) ||
      !read_list(check, entry, object, "pad_negative", "pad button", pad_button_from_name,
                 axis.negative_pad) ||
      !read_list(check, entry, object, "pad_positive", "pad button", pad_button_from_name,
                 axis.positive_pad)) {
    return false;
  }
  if (auto it = object.find("pad_axis"); it != object.end()) {
    if (!it->is_string()) return check.fail(entry, "\"pad_axis\" must be a pad axis name");
    const auto pad_axis = pad_axis_from_name(it->get_ref<const std::string&>());
    if (!pad_axis) {
      return check.fail(entry, "unknown pad axis name " +
                                   json_text::in_quotes(it->get_ref<const std::string&>()) +
                                   " in \"pad_axis\"");
    }
    // The flag tells a chosen axis from an absent field, as pad_axis holds LeftX by default either
    // way.
    axis.has_pad_axis = true;
    axis.pad_axis = *pad_axis;
  }
  return read_bool(check, entry, object, "invert", axis.invert) &&
         read_bool(check, entry, object, "screen_joystick", axis.screen_joystick) &&
         read_bool(check, entry, object, "snap", axis.snap) &&
         read_number(check, entry, object, "dead_zone", 0.f, false, 1.f, false,
                     "a number from 0 up to (not including) 1", axis.dead_zone) &&
         read_number(check, entry, object, "sensitivity", 0.f, true, kMaxRate, true,
                     "a number above 0", axis.sensitivity) &&
         read_number(check, entry, object, "gravity", 0.f, true, kMaxRate, true, "a number above 0",
                     axis.gravity);
}

// Both lists may be absent: a button without keys or pad buttons is accepted, and an on-screen
// button can still drive it by name.
bool read_button(json_text::Checker& check, const Json& object, std::size_t index,
                 std::unordered_set<std::string>& used, ButtonBinding& button) {
  std::string entry;
  if (!read_name(check, "button", "buttons", index, object, used, button.name, entry)) {
    return false;
  }
  return check_fields(check, entry, object, {"name", "keys", "pad"}) &&
         read_list(check, entry, object, "keys", "key", key_from_name, button.keys) &&
         read_list(check, entry, object, "pad", "pad button", pad_button_from_name, button.pad);
}

}  // namespace

bool Bindings::parse(std::string_view text, std::string_view source, Bindings& out,
                     std::string& error) {
  json_text::Checker check(source);
  json_text::ParseFault fault;
  auto parsed = json_text::parse(text, &fault);
  // For these two faults data_fault_line() supplies the whole error, so the Checker and the
  // message clean-up below are bypassed.
  if (!parsed && (fault.too_large || fault.too_deep)) {
    error = json_text::data_fault_line(text, source, fault);
    return false;
  }
  if (!parsed) {
    // what() starts with "[json.exception.parse_error.101] "; the rest is the useful part.
    std::string what = fault.what;
    if (auto close = what.find("] "); what.starts_with("[json.") && close != std::string::npos) {
      what.erase(0, close + 2);
    }
    // The header promises a one-line error, so line breaks in the parser's text become spaces.
    for (char& c : what)
      if (c == '\n' || c == '\r') c = ' ';
    check.fail("", "malformed JSON: " + what);
    error = check.error();
    return false;
  }
  const Json& root = *parsed;

  // Everything is collected here first, which is what keeps `out` untouched when a later entry
  // fails.
  Bindings result;
  std::unordered_set<std::string> used;
  bool ok = root.is_object() ? true
                             : check.fail("",
                                          "the top level must be an object with \"axes\" and "
                                          "\"buttons\"");
  ok = ok && check_fields(check, "", root, {"axes", "buttons"});
  if (ok) {
    // Both lists are optional, so an empty object parses to Bindings with no axes and no buttons.
    if (auto it = root.find("axes"); it != root.end()) {
      if (!it->is_array()) {
        ok = check.fail("", "\"axes\" must be an array");
      } else {
        for (std::size_t i = 0; ok && i < it->size(); ++i) {
          // The reference from emplace_back() is used only during this call, before the next
          // emplace_back() can move the vector's storage. A failed entry stays half filled in
          // `result`, which is never handed out.
          ok = read_axis(check, (*it)[i], i, used, result.axes.emplace_back());
        }
      }
    }
  }
  if (ok) {
    if (auto it = root.find("buttons"); it != root.end()) {
      if (!it->is_array()) {
        ok = check.fail("", "\"buttons\" must be an array");
      } else {
        for (std::size_t i = 0; ok && i < it->size(); ++i) {
          // `used` already holds the axis names here, so when a button repeats one, the error
          // names the button.
          ok = read_button(check, (*it)[i], i, used, result.buttons.emplace_back());
        }
      }
    }
  }
  if (!ok) {
    error = check.error();
    return false;
  }
  out = std::move(result);
  return true;
}

// The path doubles as the source name in parse()'s messages. Binary mode keeps the bytes as
// stored, without line-end translation.
bool Bindings::load_file(const std::string& path, Bindings& out, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot open the file";
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    error = path + ": cannot read the file";
    return false;
  }
  return parse(text.str(), path, out, error);
}

}  // namespace gf
