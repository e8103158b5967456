#if GEMFALL_HAVE_FRONTEND
#include "frontend/sdl_input.hpp"

#include <gtest/gtest.h>

namespace gf {
namespace {

// Every key the bindings can name comes from exactly one key of a real keyboard.
TEST(SdlInput, EveryKeyHasItsScancodeBothWays) {
  for (int i = 1; i < kKeyCount; ++i) {
    const Key k = static_cast<Key>(i);
    const SDL_Scancode sc = scancode_from_key(k);
    ASSERT_NE(sc, SDL_SCANCODE_UNKNOWN) << key_name(k);
    EXPECT_EQ(key_from_scancode(sc), k) << key_name(k);
  }
  EXPECT_FALSE(key_from_scancode(SDL_SCANCODE_KP_5));
  EXPECT_FALSE(key_from_scancode(static_cast<SDL_Scancode>(-3)));
  EXPECT_FALSE(key_from_scancode(SDL_NUM_SCANCODES));
  // Position, not letter: the key right of Tab is "q" on every layout.
  EXPECT_EQ(key_from_scancode(SDL_SCANCODE_Q), Key::Q);
}

TEST(SdlInput, PadButtonsAndAxesMapToTheEnginesCodes) {
  EXPECT_EQ(pad_button_from_sdl(SDL_CONTROLLER_BUTTON_A), PadButton::A);
  EXPECT_EQ(pad_button_from_sdl(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), PadButton::LeftShoulder);
  EXPECT_EQ(pad_button_from_sdl(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), PadButton::DpadRight);
  EXPECT_FALSE(pad_button_from_sdl(SDL_CONTROLLER_BUTTON_GUIDE));
  EXPECT_EQ(pad_axis_from_sdl(SDL_CONTROLLER_AXIS_LEFTY), PadAxis::LeftY);
  EXPECT_FALSE(pad_axis_from_sdl(SDL_CONTROLLER_AXIS_MAX));

  EXPECT_FLOAT_EQ(pad_axis_value(SDL_CONTROLLER_AXIS_LEFTX, -32768), -1);
  EXPECT_FLOAT_EQ(pad_axis_value(SDL_CONTROLLER_AXIS_LEFTX, 32767), 1);
  EXPECT_FLOAT_EQ(pad_axis_value(SDL_CONTROLLER_AXIS_LEFTX, 0), 0);
  EXPECT_FLOAT_EQ(pad_axis_value(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -200), 0);  // triggers 0..1
}

}  // namespace
}  // namespace gf
#endif
