// SDL's keyboard scancodes and game controller codes in the engine's own device codes. Keys go
// by position (scancodes), so the bindings mean the same keys on every keyboard layout.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/input/keys.hpp"

namespace gf {

std::optional<Key> key_from_scancode(SDL_Scancode code);
SDL_Scancode scancode_from_key(Key key);  // SDL_SCANCODE_UNKNOWN for Unknown and Count
std::optional<PadButton> pad_button_from_sdl(int button);  // SDL_GameControllerButton
std::optional<PadAxis> pad_axis_from_sdl(int axis);        // SDL_GameControllerAxis
// -32768..32767 into -1..1 (triggers 0..1).
float pad_axis_value(int axis, Sint16 raw);

}  // namespace gf
