/*
 * Translates between the input enums and the names used in text files. Each enum has one table
 * indexed by its value: going from value to name reads the table directly, while going from name
 * to value uses a hash index built from the same table on first use. Adding an enum value
 * therefore means adding its name at the same position, and both directions follow.
 */
#include "engine/input/keys.hpp"

#include <array>
#include <string_view>
#include <unordered_map>

namespace gf {

namespace {

// Index = enum value; every entry must stay in enum order (checked by the tests' round trip).
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "",          "a",          "b",         "c",           "d",
    "e",         "f",          "g",         "h",           "i",
    "j",         "k",          "l",         "m",           "n",
    "o",         "p",          "q",         "r",           "s",
    "t",         "u",          "v",         "w",           "x",
    "y",         "z",          "0",         "1",           "2",
    "3",         "4",          "5",         "6",           "7",
    "8",         "9",          "f1",        "f2",          "f3",
    "f4",        "f5",         "f6",        "f7",          "f8",
    "f9",        "f10",        "f11",       "f12",         "space",
    "return",    "escape",     "tab",       "backspace",   "delete",
    "insert",    "home",       "end",       "pageup",      "pagedown",
    "left",      "right",      "up",        "down",        "lshift",
    "rshift",    "lctrl",      "rctrl",     "lalt",        "ralt",
    "minus",     "equals",     "comma",     "period",      "slash",
    "semicolon", "apostrophe", "backslash", "leftbracket", "rightbracket",
    "backquote",
};

// An array given too few names fills its tail with empty views, so an empty last entry shows that
// one is missing. Two names in swapped places would still pass.
static_assert(!kKeyNames.back().empty(), "a key has no name");

constexpr std::array<std::string_view, kPadButtonCount> kPadButtonNames = {
    "a",     "b",  "x",  "y",       "lb",        "rb",        "back",
    "start", "ls", "rs", "dpad_up", "dpad_down", "dpad_left", "dpad_right",
};

constexpr std::array<std::string_view, kPadAxisCount> kPadAxisNames = {
    "left_x", "left_y", "right_x", "right_y", "left_trigger", "right_trigger",
};

static_assert(!kPadButtonNames.back().empty(), "a pad button has no name");
static_assert(!kPadAxisNames.back().empty(), "a pad axis has no name");

// The keys are views of the string literals in the tables, which live as long as the program, so
// nothing is copied. `first` skips leading entries that must not be found by name.
template <class Enum, std::size_t N>
std::unordered_map<std::string_view, Enum> make_index(const std::array<std::string_view, N>& names,
                                                      std::size_t first) {
  std::unordered_map<std::string_view, Enum> index;
  for (std::size_t i = first; i < N; ++i)
    index.emplace(names[i], static_cast<Enum>(i));
  return index;
}

template <class Enum>
std::optional<Enum> find(const std::unordered_map<std::string_view, Enum>& index,
                         std::string_view name) {
  auto it = index.find(name);
  if (it == index.end()) return std::nullopt;
  return it->second;
}

// Count equals N and so falls outside the table, giving an empty name; Key::Unknown reads the
// empty entry 0. Callers can test for empty to reject both.
template <class Enum, std::size_t N>
std::string_view name_of(const std::array<std::string_view, N>& names, Enum value) {
  const auto i = static_cast<std::size_t>(value);
  return i < N ? names[i] : std::string_view();
}

}  // namespace

std::optional<Key> key_from_name(std::string_view name) {
  // Starting at 1 also means that looking up an empty string gives nullopt and not Key::Unknown.
  static const auto index = make_index<Key>(kKeyNames, 1);  // 1: Unknown has no name
  return find(index, name);
}

std::optional<PadButton> pad_button_from_name(std::string_view name) {
  static const auto index = make_index<PadButton>(kPadButtonNames, 0);
  return find(index, name);
}

std::optional<PadAxis> pad_axis_from_name(std::string_view name) {
  static const auto index = make_index<PadAxis>(kPadAxisNames, 0);
  return find(index, name);
}

std::string_view key_name(Key key) {
  return name_of(kKeyNames, key);
}
std::string_view pad_button_name(PadButton button) {
  return name_of(kPadButtonNames, button);
}
std::string_view pad_axis_name(PadAxis axis) {
  return name_of(kPadAxisNames, axis);
}

}  // namespace gf
