// Recorded input: every frame's raw events and UI button presses, written as a text file that a
// later run reads back to play the same game, frame for frame.
//
// File format (text, UTF-8, one item per line; blank lines and lines starting with '#' are
// ignored, a trailing '\r' is dropped):
//
//   gemfall-replay 1            first line: format name and version
//   meta scene Nivel1           optional, before the first frame line: meta KEY VALUE...
//   0 key+ right                FRAME EVENT: one event per line; several lines may share a frame
//   30 key- right               frame numbers count from 0 at program start and never go back
//   31 key+ space
//   31 key- space               a press and its release in one frame: a tap
//   40 ptr+ 0                   pointer button 0..2 down / up: ptr+ N, ptr- N
//   50 pad+ a                   gamepad button down / up: pad+ NAME, pad- NAME
//   50 axis left_x -0.75        gamepad axis moved: axis NAME VALUE (-1..1)
//   60 joy 0.5                  on-screen joystick moved: joy VALUE (-1..1)
//   70 btn+ Jump                on-screen button feeding an input button: btn+ NAME, btn- NAME
//   80 press Boton Jugar        a UI button press: press OBJECT NAME (the rest of the line)
//   85 touch+ BotonSalto        an on-screen touch control held / let go: touch+ NAME, touch- NAME
//   90 stick 0.5 0 Joystick     an on-screen joystick moved to X Y (-1..1): stick X Y NAME
//   95 ad finished              from here on the local advertising provider has every video
//                               ready and ends each one so: finished, skipped or failed;
//                               "ad unready" makes none ready
//   96 ad skipped 240           the video asked for in this frame covers the game for 240
//                               frames, then ends so (what a recording of the window writes)
//   end 600                     last line: the last frame of the run
//
// A file without its "end" line was cut short and is refused, and so is a frame beyond
// Replay::kMaxFrames.
//
// Key, pad button and pad axis names are those of keys.hpp ("space", "left", "f11", "dpad_up",
// "left_x"). Values are written in the shortest form that reads back to the same float.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/input_event.hpp"

namespace gf {

class Input;

// Something the player did to an on-screen control, by the control's object name; or (Ad) how
// the advertisements go from that frame, with the outcome word in `object`.
struct ReplayUiAction {
  enum class Kind : std::uint8_t { Press, TouchDown, TouchUp, Stick, Ad };
  Kind kind = Kind::Press;
  std::string object;
  float x = 0, y = 0;  // Stick: where the stick was pushed, each -1..1
  // Ad with a length: the video of that frame lasts this many frames.
  bool timed = false;
  std::uint32_t frames = 0;
  bool operator==(const ReplayUiAction&) const = default;
};

// Collects what a run feeds to its input and UI, and writes it in the format above.
class ReplayRecorder {
 public:
  // KEY: one word; VALUE: one line. Setting a key twice keeps the last value.
  bool set_meta(std::string_view key, std::string_view value);
  // Call in frame order. Returns false, recording nothing, for a frame before the last one
  // recorded, or an event that cannot be fed (no key, pointer button above 2, unnamed button).
  // Analog values are stored as the input state takes them (see clamp_input_value).
  bool record(std::uint64_t frame, const InputEvent& event);
  // A UI button press by object name. Returns false, recording nothing, for a frame before the
  // last one, or a name that is empty, starts or ends with a space or holds a control character.
  bool record_press(std::uint64_t frame, std::string_view object_name);
  // Any UI action, with the same rules for the name (stick values are clamped to -1..1).
  bool record_ui(std::uint64_t frame, const ReplayUiAction& action);
  // A video's outcome, written at the frame it was asked for, which may lie before frames
  // already recorded (the outcome is known only when the video ends).
  bool record_ad(std::uint64_t frame, std::string_view outcome, std::uint32_t frames);
  // Marks the last frame of the run; false if earlier than the last event.
  bool finish(std::uint64_t end_frame);

  // Ends with the "end" line: finish()'s frame, or else the last frame recorded.
  std::string text() const;
  // Writes text() with Files::write_atomic (a regular file or a link to one, nothing else).
  [[nodiscard]] bool save(const std::string& path, std::string& error) const;

  std::uint64_t last_frame() const { return last_frame_; }

 private:
  bool start_line(std::uint64_t frame);

  std::vector<std::pair<std::string, std::string>> meta_;
  std::string body_;
  std::uint64_t last_frame_ = 0;
  std::optional<std::uint64_t> end_;
};

// A replay file read up front; hands out each frame's events and UI presses.
class Replay {
 public:
  // No frame or "end" line may go beyond this: a day of play at 60 frames a second.
  static constexpr std::uint64_t kMaxFrames = 60ull * 60 * 60 * 24;

  // Replaces the contents with the parsed text. On a malformed line, or a text without its
  // "end" line, returns false, leaves the replay empty and sets `error` to "SOURCE:LINE:
  // reason". With `names`, a btn+/btn- naming no button or axis of that input is refused too.
  [[nodiscard]] bool parse(std::string_view text, std::string_view source, std::string& error,
                           const Input* names = nullptr);
  [[nodiscard]] bool load(const std::string& path, std::string& error,
                          const Input* names = nullptr);

  // Empty for a frame without input. A binary search; no allocation.
  std::span<const InputEvent> events(std::uint64_t frame) const;
  // UI actions (presses, touch controls, joystick moves), in file order, for the caller to
  // deliver to the UI.
  std::span<const ReplayUiAction> ui_actions(std::uint64_t frame) const;

  // The "end" line's frame: the last frame of the run (0 for an empty replay).
  std::uint64_t end_frame() const;
  // Where an action of ui_actions() stands, for messages about it: "SOURCE:LINE".
  std::string where(const ReplayUiAction& action) const;
  // "" when the key is absent.
  std::string_view meta(std::string_view key) const;
  bool empty() const { return frames_.empty(); }

 private:
  struct Frame {
    std::uint64_t frame;
    std::uint32_t event_first, event_count, action_first, action_count;
  };
  const Frame* find(std::uint64_t frame) const;

  std::vector<Frame> frames_;
  std::vector<InputEvent> events_;
  std::vector<ReplayUiAction> actions_;
  std::vector<std::uint32_t> action_lines_;  // beside actions_
  std::vector<std::pair<std::string, std::string>> meta_;
  std::optional<std::uint64_t> end_;
  std::string source_;
};

}  // namespace gf
