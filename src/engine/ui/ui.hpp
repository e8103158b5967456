// The UI service: presses controls by object name (tests, replays) or by pointer position (the
// frontend), keeps the list of what the player did for the replay recorder, and gives the
// frontend the visible elements in drawing order.
//
// The UI components:
//   UiRect         layout in the 1280x720 reference screen (ui_rect.hpp)
//   UiPanel        a group shown and hidden as one, optionally with a backdrop (ui_image.hpp)
//   UiImage        a tinted sprite or colour (ui_image.hpp)
//   UiText         a label, plain or rich (ui_text.hpp)
//   UiButton       a press calls an operation by name; UiCall adds more calls (ui_button.hpp)
//   UiJoystick     the on-screen stick, UiTouchButton the held buttons (ui_controls.hpp)
//
// Everything here runs on the main thread between frames: what a press calls has finished when
// the function returns, and input it feeds counts from the next frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_controls.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_text.hpp"

namespace gf {

class World;
class Object;
class Registry;

void register_ui_types(Registry& r);

// One thing the player did to the UI, by the control's object name. Played back through
// Ui::apply at the same frame, it has the same effect.
struct UiEvent {
  enum class Kind : std::uint8_t { Click, TouchDown, TouchUp, Joystick };
  Kind kind = Kind::Click;
  std::uint64_t frame = 0;  // World::frame_count() when it happened
  std::string object;
  Vec2 value;  // Joystick: the stick
  bool operator==(const UiEvent&) const = default;
};

// A visible element, ready to draw: its rectangle on the reference screen and its parts (null
// when absent).
struct UiDrawItem {
  Object* object = nullptr;
  const UiRect* rect = nullptr;
  UiBox box;
  const UiPanel* panel = nullptr;
  const UiImage* image = nullptr;
  const UiText* text = nullptr;
  const UiButton* button = nullptr;
  const UiJoystick* joystick = nullptr;
  const UiTouchButton* touch = nullptr;
};

class Ui {
 public:
  // ---- by object name: the first active object of that name (World::find). Each returns
  // whether the control took it; a hidden, disabled or non-interactable control takes nothing.
  bool press_button(World& world, std::string_view object_name);
  bool press_touch(World& world, std::string_view object_name);
  bool release_touch(World& world, std::string_view object_name);
  bool move_joystick(World& world, std::string_view object_name, Vec2 stick);
  bool apply(World& world, const UiEvent& event);

  // ---- one control, recorded like the above
  bool press(UiButton& button);
  bool press(UiTouchButton& touch);
  bool release(UiTouchButton& touch);
  bool move(UiJoystick& joystick, Vec2 stick);

  // ---- pointers (mouse, fingers), in reference pixels, y up: the frontend takes out the
  // letterbox and scales. A button clicks when a pointer goes down and up on it; touch buttons
  // and the joystick follow their pointer from down to up.
  void pointer_down(World& world, int pointer, Vec2 at);
  void pointer_move(World& world, int pointer, Vec2 at);
  void pointer_up(World& world, int pointer, Vec2 at);
  // The topmost visible element under `at` that catches the pointer (a control, an image, a
  // panel that catches), or null.
  Object* hit(World& world, Vec2 at);

  // ---- keyboard and gamepad. The focus rests on a shown, interactable, focusable button that
  // nothing covers; it is shown only after a navigation key and hidden again by a pointer.
  // These presses are not listed in events(): a replay makes them again from its keys.
  enum class Move : std::uint8_t { Up, Down, Left, Right };
  // Shows the focus, or moves it to the nearest button that way (nothing there: it stays).
  void navigate(World& world, Move move);
  // Presses the focused button; with no focus shown it only shows it. False when nothing was
  // pressed.
  bool submit(World& world);
  // Presses the topmost shown button marked cancel (the back arrow, a close control). False
  // when there is none.
  bool cancel(World& world);
  // Presses the topmost shown button marked menu_key that nothing covers (a level's pause
  // button, not while its own panel is over it). False when there is none.
  bool menu(World& world);
  // The focused button's object while the focus shows, else null.
  const Object* focused() const { return focus_shown_ ? focus_.get() : nullptr; }
  void hide_focus() { focus_shown_ = false; }

  // Visible elements in drawing order: depth first through the scene, parents before children,
  // siblings in order. Objects without a UiRect are not drawn but their children are.
  void draw_list(const World& world, std::vector<UiDrawItem>& out) const;

  // ---- what the player did, oldest first, for the replay recorder. Presses by name and by
  // pointer are both here; releases that come from hiding a control are not (a replay hides
  // it again). Presses that were not taken are not listed.
  const std::vector<UiEvent>& events() const { return events_; }
  // Moves the events out (appending to `out`) and forgets them.
  void take_events(std::vector<UiEvent>& out);

 private:
  struct Capture {
    int pointer;
    ObjectRef object;  // the control's object
  };
  Capture* capture(int pointer);
  void record(UiEvent::Kind kind, const Object& object, Vec2 value = {});

  std::vector<UiEvent> events_;
  std::vector<Capture> captures_;
  // Buttons the focus may rest on now, in drawing order.
  void focus_candidates(World& world, std::vector<const UiDrawItem*>& out);
  bool press_quietly(UiButton& button);

  std::vector<std::string> warned_;  // control names already reported as shared
  ObjectRef focus_;
  bool focus_shown_ = false;
  std::vector<UiDrawItem> nav_items_;
  mutable std::vector<UiDrawItem> scratch_;
};

}  // namespace gf
