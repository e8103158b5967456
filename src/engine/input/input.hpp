// The game's input state for one frame: named axes and buttons ("Horizontal", "Jump", ...) made
// from keys, the gamepad and the on-screen controls, plus raw keys and pointer buttons.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/input/bindings.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/keys.hpp"

namespace gf {

// Resolved once from a name, then used every frame. A default (or unresolved) id is invalid and
// every query on it answers 0 / false.
struct AxisId {
  int index = -1;
  constexpr AxisId() = default;
  constexpr explicit AxisId(int i) : index(i) {}
  constexpr bool valid() const { return index >= 0; }
  constexpr bool operator==(const AxisId&) const = default;
};

// A button, or an axis used as a button (held while any of its sources is pushed).
struct ButtonId {
  int index = -1;
  constexpr ButtonId() = default;
  constexpr explicit ButtonId(int i) : index(i) {}
  constexpr bool valid() const { return index >= 0; }
  constexpr bool operator==(const ButtonId&) const = default;
};

// How a frame goes: the frontend or the replay reader calls feed() with that frame's raw events,
// then the frame loop calls begin_frame(dt); every query then describes that frame and stays the
// same until the next begin_frame(), so went_down/went_up are true for exactly one frame. Events
// fed after begin_frame() count for the next frame.
//
// A named button is held while at least one of its sources (key, pad button, on-screen button) is
// held; it goes down when the first source goes down and up when the last one goes up. A press
// and release inside one frame gives went_down and went_up on that frame, so no tap is lost.
//
// An axis's raw value is the strongest of: its keys (-1, 0 or 1; both directions held give 0),
// its pad stick past the dead zone (rescaled so it leaves 0 smoothly) and the on-screen joystick.
// The smoothed value follows the raw one as AxisBinding describes.
class Input {
 public:
  Input() = default;
  explicit Input(Bindings bindings) { set_bindings(std::move(bindings)); }

  // Replaces the names and forgets every held key and button (ids resolved before are stale).
  void set_bindings(Bindings bindings);
  const Bindings& bindings() const { return bindings_; }

  // Events that do not apply (an unknown key, a pointer button above 2, an on-screen button whose
  // name is not bound, a second down for a key already held) change nothing.
  void feed(const InputEvent& event);
  void feed(std::span<const InputEvent> events) {
    for (const InputEvent& e : events)
      feed(e);
  }
  // `dt`: the frame's duration in seconds, which the axis smoothing follows.
  void begin_frame(float dt);
  // Forgets every held key and button without reporting any went_up.
  void reset();
  // Appends the events that would release everything held now (keys, buttons, sticks, joystick):
  // for the frontend to feed, and record, when the window loses focus.
  void release_events(std::vector<InputEvent>& out) const;

  // Hash lookups; call once and keep the id.
  AxisId axis_id(std::string_view name) const;
  ButtonId button_id(std::string_view name) const;  // axis names too
  std::string_view axis_name(AxisId id) const;
  std::string_view button_name(ButtonId id) const;

  float axis(AxisId id) const { return id.valid() ? axes_[id.index].smoothed : 0.f; }
  float axis_raw(AxisId id) const { return id.valid() ? axes_[id.index].raw : 0.f; }
  bool held(ButtonId id) const { return id.valid() && slots_[id.index].held; }
  bool went_down(ButtonId id) const { return id.valid() && slots_[id.index].went_down; }
  bool went_up(ButtonId id) const { return id.valid() && slots_[id.index].went_up; }

  // By name: one hash lookup per call. Unknown names answer 0 / false.
  float axis(std::string_view name) const { return axis(axis_id(name)); }
  float axis_raw(std::string_view name) const { return axis_raw(axis_id(name)); }
  bool held(std::string_view name) const { return held(button_id(name)); }
  bool went_down(std::string_view name) const { return went_down(button_id(name)); }
  bool went_up(std::string_view name) const { return went_up(button_id(name)); }

  bool key_held(Key k) const { return key_state(k).held; }
  bool key_went_down(Key k) const { return key_state(k).went_down; }
  bool key_went_up(Key k) const { return key_state(k).went_up; }
  // Key names as in bindings ("space", "left", "f11").
  bool key_held(std::string_view name) const;
  bool key_went_down(std::string_view name) const;
  bool key_went_up(std::string_view name) const;

  // Pointer buttons 0 (primary), 1, 2.
  bool pointer_held(int b) const { return pointer_state(b).held; }
  bool pointer_went_down(int b) const { return pointer_state(b).went_down; }
  bool pointer_went_up(int b) const { return pointer_state(b).went_up; }

  bool pad_held(PadButton b) const { return pad_state(b).held; }
  bool pad_went_down(PadButton b) const { return pad_state(b).went_down; }
  bool pad_went_up(PadButton b) const { return pad_state(b).went_up; }
  // As the pad reported it, before dead zone and inversion.
  float pad_axis(PadAxis a) const;

  // The on-screen joystick's horizontal position, -1..1.
  float joystick() const { return joystick_; }

 private:
  struct Digital {
    int sources = 0;                                        // live: how many sources hold it now
    bool held = false, went_down = false, went_up = false;  // this frame
    bool next_down = false, next_up = false;                // collected for the next frame
  };
  struct AxisState {
    int positive = 0, negative = 0;  // digital sources held in each direction
    bool pad_active = false, joystick_active = false;
    float raw = 0, smoothed = 0;
  };
  // What a key or pad button drives: a slot, and with axis >= 0 one direction of that axis.
  struct Target {
    int slot;
    int axis;
    int sign;
  };

  static void press(Digital& d);
  static void release(Digital& d);
  static void commit(Digital& d);
  void press_targets(std::span<const Target> targets);
  void release_targets(std::span<const Target> targets);
  void set_analog_active(int axis, bool& flag, bool active);
  float compute_raw(int axis) const;
  const Digital& key_state(Key k) const;
  const Digital& pointer_state(int b) const;
  const Digital& pad_state(PadButton b) const;

  Bindings bindings_;
  int button_count_ = 0;  // slots [0, button_count_) are buttons; then one slot per axis
  std::vector<Digital> slots_;
  std::vector<AxisState> axes_;
  std::vector<Name> slot_names_;
  std::vector<std::uint8_t> screen_held_;  // per slot: held by an on-screen button
  std::unordered_map<std::uint64_t, int> slot_by_hash_;

  std::vector<Target> key_targets_, pad_targets_;
  std::array<std::uint32_t, kKeyCount + 1>
      key_first_{};  // targets of key k: [first[k], first[k+1])
  std::array<std::uint32_t, kPadButtonCount + 1> pad_first_{};

  std::array<Digital, kKeyCount> keys_{};
  std::array<Digital, kPointerButtonCount> pointers_{};
  std::array<Digital, kPadButtonCount> pads_{};
  std::array<float, kPadAxisCount> pad_axes_live_{}, pad_axes_{};
  float joystick_live_ = 0, joystick_ = 0;
};

}  // namespace gf
