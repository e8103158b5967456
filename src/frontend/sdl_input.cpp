/*
 * Translates SDL's device codes into the engine's, without keeping any state beyond a lookup table
 * built on first use. Keys have one list of pairs that serves both directions, so a new key needs
 * a single row there. Controller buttons and axes go one way through switches, and codes the
 * engine has no name for come back as nullopt, which callers must check.
 */
#include "frontend/sdl_input.hpp"

#include <algorithm>
#include <array>

namespace gf {

namespace {
// One row of the key list. Each key and each scancode should appear once, because the two
// directions settle duplicates differently: the table keeps the last row, the search returns the
// first.
struct KeyCode {
  Key key;
  SDL_Scancode code;
};
// clang-format off
constexpr KeyCode kKeys[] = {
  {Key::A, SDL_SCANCODE_A}, {Key::B, SDL_SCANCODE_B}, {Key::C, SDL_SCANCODE_C},
  {Key::D, SDL_SCANCODE_D}, {Key::E, SDL_SCANCODE_E}, {Key::F, SDL_SCANCODE_F},
  {Key::G, SDL_SCANCODE_G}, {Key::H, SDL_SCANCODE_H}, {Key::I, SDL_SCANCODE_I},
  {Key::J, SDL_SCANCODE_J}, {Key::K, SDL_SCANCODE_K}, {Key::L, SDL_SCANCODE_L},
  {Key::M, SDL_SCANCODE_M}, {Key::N, SDL_SCANCODE_N}, {Key::O, SDL_SCANCODE_O},
  {Key::P, SDL_SCANCODE_P}, {Key::Q, SDL_SCANCODE_Q}, {Key::R, SDL_SCANCODE_R},
  {Key::S, SDL_SCANCODE_S}, {Key::T, SDL_SCANCODE_T}, {Key::U, SDL_SCANCODE_U},
  {Key::V, SDL_SCANCODE_V}, {Key::W, SDL_SCANCODE_W}, {Key::X, SDL_SCANCODE_X},
  {Key::Y, SDL_SCANCODE_Y}, {Key::Z, SDL_SCANCODE_Z},
  {Key::Num0, SDL_SCANCODE_0}, {Key::Num1, SDL_SCANCODE_1}, {Key::Num2, SDL_SCANCODE_2},
  {Key::Num3, SDL_SCANCODE_3}, {Key::Num4, SDL_SCANCODE_4}, {Key::Num5, SDL_SCANCODE_5},
  {Key::Num6, SDL_SCANCODE_6}, {Key::Num7, SDL_SCANCODE_7}, {Key::Num8, SDL_SCANCODE_8},
  {Key::Num9, SDL_SCANCODE_9},
  {Key::F1, SDL_SCANCODE_F1}, {Key::F2, SDL_SCANCODE_F2}, {Key::F3, SDL_SCANCODE_F3},
  {Key::F4, SDL_SCANCODE_F4}, {Key::F5, SDL_SCANCODE_F5}, {Key::F6, SDL_SCANCODE_F6},
  {Key::F7, SDL_SCANCODE_F7}, {Key::F8, SDL_SCANCODE_F8}, {Key::F9, SDL_SCANCODE_F9},
  {Key::F10, SDL_SCANCODE_F10}, {Key::F11, SDL_SCANCODE_F11}, {Key::F12, SDL_SCANCODE_F12},
  {Key::Space, SDL_SCANCODE_SPACE}, {Key::Return, SDL_SCANCODE_RETURN},
  {Key::Escape, SDL_SCANCODE_ESCAPE}, {Key::Tab, SDL_SCANCODE_TAB},
  {Key::Backspace, SDL_SCANCODE_BACKSPACE}, {Key::Delete, SDL_SCANCODE_DELETE},
  {Key::Insert, SDL_SCANCODE_INSERT}, {Key::Home, SDL_SCANCODE_HOME},
  {Key::End, SDL_SCANCODE_END}, {Key::PageUp, SDL_SCANCODE_PAGEUP},
  {Key::PageDown, SDL_SCANCODE_PAGEDOWN},
  {Key::Left, SDL_SCANCODE_LEFT}, {Key::Right, SDL_SCANCODE_RIGHT},
  {Key::Up, SDL_SCANCODE_UP}, {Key::Down, SDL_SCANCODE_DOWN},
  {Key::LeftShift, SDL_SCANCODE_LSHIFT}, {Key::RightShift, SDL_SCANCODE_RSHIFT},
  {Key::LeftCtrl, SDL_SCANCODE_LCTRL}, {Key::RightCtrl, SDL_SCANCODE_RCTRL},
  {Key::LeftAlt, SDL_SCANCODE_LALT}, {Key::RightAlt, SDL_SCANCODE_RALT},
  {Key::Minus, SDL_SCANCODE_MINUS}, {Key::Equals, SDL_SCANCODE_EQUALS},
  {Key::Comma, SDL_SCANCODE_COMMA}, {Key::Period, SDL_SCANCODE_PERIOD},
  {Key::Slash, SDL_SCANCODE_SLASH}, {Key::Semicolon, SDL_SCANCODE_SEMICOLON},
  {Key::Apostrophe, SDL_SCANCODE_APOSTROPHE}, {Key::Backslash, SDL_SCANCODE_BACKSLASH},
  {Key::LeftBracket, SDL_SCANCODE_LEFTBRACKET}, {Key::RightBracket, SDL_SCANCODE_RIGHTBRACKET},
  {Key::Backquote, SDL_SCANCODE_GRAVE},
};
// clang-format on

// Indexed by scancode; built once.
const std::array<Key, SDL_NUM_SCANCODES>& scancode_table() {
  // A local static is initialised on the first call, and C++ makes that happen once even with
  // several threads. Every slot is set to Unknown first, so the scancodes without a row do not
  // depend on which key has the value zero.
  static const auto table = [] {
    std::array<Key, SDL_NUM_SCANCODES> t{};
    t.fill(Key::Unknown);
    for (const KeyCode& k : kKeys)
      t[k.code] = k.key;
    return t;
  }();
  return table;
}
}  // namespace

std::optional<Key> key_from_scancode(SDL_Scancode code) {
  // The range is checked before indexing, as the code would otherwise read outside the array. An
  // unmapped scancode and an impossible one give the same answer.
  if (code < 0 || code >= SDL_NUM_SCANCODES) return std::nullopt;
  const Key k = scancode_table()[code];
  if (k == Key::Unknown) return std::nullopt;
  return k;
}

// The table is indexed the other way, so this searches the list row by row: Num0 gives
// SDL_SCANCODE_0, which key_from_scancode() turns back into Num0.
SDL_Scancode scancode_from_key(Key key) {
  for (const KeyCode& k : kKeys)
    if (k.key == key) return k.code;
  return SDL_SCANCODE_UNKNOWN;
}

// Takes a plain int because SDL's controller events carry the button as a small integer and not as
// the enum. The triggers are missing here since SDL reports them as axes.
std::optional<PadButton> pad_button_from_sdl(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    // Reached by SDL's invalid code and by buttons without a counterpart above, such as the guide
    // button.
    default:
      return std::nullopt;
  }
}

// Only names the axis; its reading is scaled separately by pad_axis_value(), which takes SDL's
// axis number and not the PadAxis returned here.
std::optional<PadAxis> pad_axis_from_sdl(int axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return PadAxis::RightTrigger;
    default:
      return std::nullopt;
  }
}

// The sign is kept as SDL gives it, so a stick pushed up reads negative on its Y axis. No dead
// zone is applied: a stick slightly off centre gives a small value, not 0.
float pad_axis_value(int axis, Sint16 raw) {
  // The 16-bit range has one more step below zero than above, so each side has its own divisor:
  // -32768 gives exactly -1, 32767 exactly 1 and -16384 gives -0.5.
  const float v = raw < 0 ? raw / 32768.f : raw / 32767.f;
  // A trigger rests at 0 and has no negative side, so a negative reading becomes 0.
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
    return std::clamp(v, 0.f, 1.f);
  return std::clamp(v, -1.f, 1.f);
}

}  // namespace gf
