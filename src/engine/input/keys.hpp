// The devices the game can be played with, in our own codes: keyboard keys, pointer buttons and
// one gamepad. The frontend translates platform codes into these; bindings and replays name them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace gf {

// Keyboard keys by position on a US layout. Names are lower case ("a", "space", "left", "f11").
// clang-format off
enum class Key : std::uint8_t {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  Left, Right, Up, Down,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  Minus, Equals, Comma, Period, Slash, Semicolon, Apostrophe, Backslash, LeftBracket,
  RightBracket, Backquote,
  Count
};
// clang-format on
inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// Gamepad buttons by position: south/east/west/north face buttons are "a", "b", "x", "y".
// clang-format off
enum class PadButton : std::uint8_t {
  A, B, X, Y, LeftShoulder, RightShoulder, Back, Start, LeftStick, RightStick,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  Count
};
// clang-format on
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);

// Gamepad axes, each -1..1 (triggers 0..1). Stick y is positive downwards, as pads report it.
enum class PadAxis : std::uint8_t {
  LeftX,
  LeftY,
  RightX,
  RightY,
  LeftTrigger,
  RightTrigger,
  Count
};
inline constexpr int kPadAxisCount = static_cast<int>(PadAxis::Count);

// Pointer buttons 0 (primary), 1 (middle) and 2 (secondary).
inline constexpr int kPointerButtonCount = 3;

// Name lookups go through a hash table built once; a name not in the table gives nullopt.
std::optional<Key> key_from_name(std::string_view name);
std::optional<PadButton> pad_button_from_name(std::string_view name);
std::optional<PadAxis> pad_axis_from_name(std::string_view name);

// The canonical name, the one bindings and replay files use; "" for Unknown and Count.
std::string_view key_name(Key key);
std::string_view pad_button_name(PadButton button);
std::string_view pad_axis_name(PadAxis axis);

}  // namespace gf
