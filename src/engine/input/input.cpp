/*
 * Turns raw input events into the per-frame state of named axes and buttons. feed() touches live
 * data alone: source counts, stick positions and edges waiting for the next frame. begin_frame()
 * commits these to the values the queries read and then works out each axis. Buttons and axes
 * share one slot array, buttons first, so axis a owns slot button_count_ + a and answers button
 * queries too. set_bindings() builds the tables that lead from a key or pad button to its slots,
 * so until it has run events reach no named slot.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <cmath>

namespace gf {

namespace {

// Returns `to` itself once it is within reach, so the value lands on the target and cannot swing
// past it: from 0.9 toward 1 with a step of 0.3 gives 1, not 1.2.
float step_toward(float from, float to, float max_step) {
  if (std::fabs(to - from) <= max_step) return to;
  return from + (to > from ? max_step : -max_step);
}

// Past the dead zone the value starts again from 0, so a stick pushed just past it gives a small
// value rather than a jump.
float shape_stick(float v, float dead_zone) {
  const float m = std::fabs(v);
  if (m <= dead_zone) return 0.f;
  // Stretches the range past the dead zone over 0 to 1: 0.6 with a dead zone of 0.2 gives 0.4 /
  // 0.8 = 0.5. With a dead zone of 1 the return above comes first, as |v| is at most 1, so nothing
  // is divided by 0.
  const float shaped = std::min(1.f, (m - dead_zone) / (1.f - dead_zone));
  return v < 0 ? -shaped : shaped;
}

// Packs the targets of all codes into one array; those of a code run from first[code] up to
// first[code + 1]. If code 0 has none and code 1 has two, `first` begins 0, 0, 2. It needs count +
// 1 entries, the extra one closing the last run.
template <class T, class Source>
void build_targets(const Source& sources_of, int count, std::vector<T>& targets,
                   std::span<std::uint32_t> first) {
  targets.clear();
  for (int code = 0; code < count; ++code) {
    first[code] = static_cast<std::uint32_t>(targets.size());
    sources_of(code, targets);
  }
  first[count] = static_cast<std::uint32_t>(targets.size());
}

}  // namespace

void Input::set_bindings(Bindings bindings) {
  bindings_ = std::move(bindings);
  button_count_ = static_cast<int>(bindings_.buttons.size());
  const int slot_count = button_count_ + static_cast<int>(bindings_.axes.size());
  slots_.assign(slot_count, Digital{});
  axes_.assign(bindings_.axes.size(), AxisState{});
  screen_held_.assign(slot_count, 0);
  slot_names_.clear();
  slot_by_hash_.clear();
  for (const ButtonBinding& b : bindings_.buttons)
    slot_names_.push_back(Name::intern(b.name));
  for (const AxisBinding& a : bindings_.axes)
    slot_names_.push_back(Name::intern(a.name));
  // Unnamed slots stay out of the map, so no lookup finds them. When two slots share a name the
  // later one wins, so an axis hides a button of the same name.
  for (int slot = 0; slot < slot_count; ++slot)
    if (!slot_names_[slot].empty()) slot_by_hash_[slot_names_[slot].hash()] = slot;

  // Button targets carry axis -1, which keeps press_targets() away from the axis counts. With 3
  // buttons, a negative key of axis 1 becomes {4, 1, -1}.
  build_targets(
      [&](int code, std::vector<Target>& out) {
        const Key key = static_cast<Key>(code);
        for (int b = 0; b < button_count_; ++b)
          for (Key k : bindings_.buttons[b].keys)
            if (k == key) out.push_back({b, -1, 0});
        for (int a = 0; a < static_cast<int>(bindings_.axes.size()); ++a) {
          for (Key k : bindings_.axes[a].negative_keys)
            if (k == key) out.push_back({button_count_ + a, a, -1});
          for (Key k : bindings_.axes[a].positive_keys)
            if (k == key) out.push_back({button_count_ + a, a, 1});
        }
      },
      kKeyCount, key_targets_, key_first_);
  build_targets(
      [&](int code, std::vector<Target>& out) {
        const PadButton pad = static_cast<PadButton>(code);
        for (int b = 0; b < button_count_; ++b)
          for (PadButton p : bindings_.buttons[b].pad)
            if (p == pad) out.push_back({b, -1, 0});
        for (int a = 0; a < static_cast<int>(bindings_.axes.size()); ++a) {
          for (PadButton p : bindings_.axes[a].negative_pad)
            if (p == pad) out.push_back({button_count_ + a, a, -1});
          for (PadButton p : bindings_.axes[a].positive_pad)
            if (p == pad) out.push_back({button_count_ + a, a, 1});
        }
      },
      kPadButtonCount, pad_targets_, pad_first_);
  reset();
}

// Live counts and waiting edges go too. A key still physically down is forgotten: its KeyUp then
// finds a count of 0 and does nothing.
void Input::reset() {
  for (Digital& d : slots_)
    d = Digital{};
  for (AxisState& a : axes_)
    a = AxisState{};
  std::fill(screen_held_.begin(), screen_held_.end(), 0);
  keys_.fill(Digital{});
  pointers_.fill(Digital{});
  pads_.fill(Digital{});
  pad_axes_live_.fill(0.f);
  pad_axes_.fill(0.f);
  joystick_live_ = joystick_ = 0.f;
}

void Input::press(Digital& d) {
  if (d.sources++ == 0) d.next_down = true;
}

void Input::release(Digital& d) {
  if (d.sources > 0 && --d.sources == 0) d.next_up = true;
}

// Held comes from the live count, the edges from what was collected since the last frame. A tap
// inside one frame therefore commits held false with both edges true; a release followed by a new
// press commits held true with both edges true.
void Input::commit(Digital& d) {
  d.held = d.sources > 0;
  d.went_down = d.next_down;
  d.went_up = d.next_up;
  d.next_down = d.next_up = false;
}

// Must mirror release_targets() exactly, or the counts would not return to 0 and a button or axis
// would stay held.
void Input::press_targets(std::span<const Target> targets) {
  for (const Target& t : targets) {
    press(slots_[t.slot]);
    if (t.axis >= 0) ++(t.sign > 0 ? axes_[t.axis].positive : axes_[t.axis].negative);
  }
}

void Input::release_targets(std::span<const Target> targets) {
  for (const Target& t : targets) {
    release(slots_[t.slot]);
    if (t.axis >= 0) --(t.sign > 0 ? axes_[t.axis].positive : axes_[t.axis].negative);
  }
}

// Makes a stick count as one source of its axis's slot. The flag remembers whether it is counted
// already, so many moves past the dead zone press once and the return releases once.
void Input::set_analog_active(int axis, bool& flag, bool active) {
  if (flag == active) return;
  flag = active;
  Digital& slot = slots_[button_count_ + axis];
  if (active) {
    press(slot);
  } else {
    release(slot);
  }
}

void Input::feed(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp: {
      const int k = static_cast<int>(e.key);
      if (e.key == Key::Unknown || k >= kKeyCount) return;
      const std::span<const Target> targets(key_targets_.data() + key_first_[k],
                                            key_first_[k + 1] - key_first_[k]);
      Digital& d = keys_[k];
      // A key's own count is only 0 or 1, so a key-repeat down, or an up without a down, reaches
      // neither the key nor its targets.
      if (e.kind == Kind::KeyDown && d.sources == 0) {
        press(d);
        press_targets(targets);
      } else if (e.kind == Kind::KeyUp && d.sources > 0) {
        release(d);
        release_targets(targets);
      }
      return;
    }
    case Kind::PadDown:
    case Kind::PadUp: {
      const int p = static_cast<int>(e.pad_button);
      if (p >= kPadButtonCount) return;
      const std::span<const Target> targets(pad_targets_.data() + pad_first_[p],
                                            pad_first_[p + 1] - pad_first_[p]);
      Digital& d = pads_[p];
      if (e.kind == Kind::PadDown && d.sources == 0) {
        press(d);
        press_targets(targets);
      } else if (e.kind == Kind::PadUp && d.sources > 0) {
        release(d);
        release_targets(targets);
      }
      return;
    }
    case Kind::PointerDown:
    case Kind::PointerUp: {
      if (e.pointer >= kPointerButtonCount) return;
      Digital& d = pointers_[e.pointer];
      if (e.kind == Kind::PointerDown && d.sources == 0) press(d);
      if (e.kind == Kind::PointerUp) release(d);
      return;
    }
    case Kind::PadAxis: {
      const int a = static_cast<int>(e.pad_axis);
      if (a >= kPadAxisCount) return;
      pad_axes_live_[a] = clamp_input_value(e.value);
      // Several axes may read the same pad axis, each with its own dead zone, so all of them are
      // checked.
      for (std::size_t i = 0; i < axes_.size(); ++i) {
        const AxisBinding& b = bindings_.axes[i];
        if (b.has_pad_axis && b.pad_axis == e.pad_axis) {
          set_analog_active(static_cast<int>(i), axes_[i].pad_active,
                            std::fabs(pad_axes_live_[a]) > b.dead_zone);
        }
      }
      return;
    }
    case Kind::Joystick: {
      joystick_live_ = clamp_input_value(e.value);
      for (std::size_t i = 0; i < axes_.size(); ++i) {
        if (bindings_.axes[i].screen_joystick) {
          set_analog_active(static_cast<int>(i), axes_[i].joystick_active, joystick_live_ != 0.f);
        }
      }
      return;
    }
    case Kind::ScreenDown:
    case Kind::ScreenUp: {
      auto it = slot_by_hash_.find(e.button.hash());
      if (e.button.empty() || it == slot_by_hash_.end()) return;
      std::uint8_t& on = screen_held_[it->second];
      const bool down = e.kind == Kind::ScreenDown;
      // However often it is pressed, an on-screen name counts as one source. If it names an axis,
      // its slot is held but the raw value does not move.
      if (down == (on != 0)) return;
      on = down ? 1 : 0;
      if (down) {
        press(slots_[it->second]);
      } else {
        release(slots_[it->second]);
      }
      return;
    }
  }
}

// Starts from the keys; another source takes over only with a strictly greater magnitude. One held
// direction gives 1 or -1, which no stick can beat, while both together give 0 and leave the
// choice to the stick.
float Input::compute_raw(int axis) const {
  const AxisBinding& b = bindings_.axes[axis];
  const AxisState& s = axes_[axis];
  float best = static_cast<float>((s.positive > 0 ? 1 : 0) - (s.negative > 0 ? 1 : 0));
  if (b.has_pad_axis) {
    float pad = shape_stick(pad_axes_live_[static_cast<int>(b.pad_axis)], b.dead_zone);
    if (b.invert) pad = -pad;
    if (std::fabs(pad) > std::fabs(best)) best = pad;
  }
  if (b.screen_joystick && std::fabs(joystick_live_) > std::fabs(best)) best = joystick_live_;
  return best;
}

void Input::begin_frame(float dt) {
  // The negated test also catches NaN. With dt 0 smoothing takes no step, but button edges are
  // still committed.
  if (!(dt > 0.f) || !std::isfinite(dt)) dt = 0.f;
  for (Digital& d : slots_)
    commit(d);
  for (Digital& d : keys_)
    commit(d);
  for (Digital& d : pointers_)
    commit(d);
  for (Digital& d : pads_)
    commit(d);
  pad_axes_ = pad_axes_live_;
  joystick_ = joystick_live_;

  for (std::size_t i = 0; i < axes_.size(); ++i) {
    const AxisBinding& b = bindings_.axes[i];
    AxisState& s = axes_[i];
    s.raw = compute_raw(static_cast<int>(i));
    const float target = s.raw;
    float v = s.smoothed;
    if (target != 0.f && v != 0.f && (target > 0.f) != (v > 0.f)) {
      // Reversal: with snap start again from 0, otherwise return to 0 first at gravity speed.
      if (!b.snap) {
        s.smoothed = step_toward(v, 0.f, b.gravity * dt);
        continue;
      }
      v = 0.f;
    }
    // At 3 units per second and dt 0.1, a press moves 0 to 0.3 and letting go moves it back to 0.
    // Reversing from 0.3 toward -1 gives -0.3 at once with snap; without it, 0 now and -0.3 on the
    // next frame.
    const float rate = std::fabs(target) > std::fabs(v) ? b.sensitivity : b.gravity;
    s.smoothed = step_toward(v, target, rate * dt);
  }
}

// Reads the live state, so presses fed since the last begin_frame() are included. Nothing is
// released until the caller feeds the events back.
void Input::release_events(std::vector<InputEvent>& out) const {
  for (int k = 1; k < kKeyCount; ++k)
    if (keys_[k].sources > 0) out.push_back(InputEvent::key_up(static_cast<Key>(k)));
  for (int b = 0; b < kPointerButtonCount; ++b)
    if (pointers_[b].sources > 0) out.push_back(InputEvent::pointer_up(b));
  for (int p = 0; p < kPadButtonCount; ++p)
    if (pads_[p].sources > 0) out.push_back(InputEvent::pad_up(static_cast<PadButton>(p)));
  for (int a = 0; a < kPadAxisCount; ++a)
    if (pad_axes_live_[a] != 0.f) out.push_back(InputEvent::pad_move(static_cast<PadAxis>(a), 0.f));
  if (joystick_live_ != 0.f) out.push_back(InputEvent::joystick(0.f));
  for (std::size_t slot = 0; slot < screen_held_.size(); ++slot)
    if (screen_held_[slot]) out.push_back(InputEvent::screen_up(slot_names_[slot]));
}

AxisId Input::axis_id(std::string_view name) const {
  const ButtonId slot = button_id(name);
  return slot.index >= button_count_ ? AxisId(slot.index - button_count_) : AxisId();
}

// Comparing the text as well means a different name with the same hash gives an invalid id, not
// the wrong slot.
ButtonId Input::button_id(std::string_view name) const {
  auto it = slot_by_hash_.find(hash_name(name));
  if (it == slot_by_hash_.end() || slot_names_[it->second].text() != name) return ButtonId();
  return ButtonId(it->second);
}

std::string_view Input::axis_name(AxisId id) const {
  if (!id.valid() || id.index >= static_cast<int>(axes_.size())) return {};
  return slot_names_[button_count_ + id.index].text();
}

std::string_view Input::button_name(ButtonId id) const {
  if (!id.valid() || id.index >= static_cast<int>(slot_names_.size())) return {};
  return slot_names_[id.index].text();
}

bool Input::key_held(std::string_view name) const {
  const auto k = key_from_name(name);
  return k && key_held(*k);
}

bool Input::key_went_down(std::string_view name) const {
  const auto k = key_from_name(name);
  return k && key_went_down(*k);
}

bool Input::key_went_up(std::string_view name) const {
  const auto k = key_from_name(name);
  return k && key_went_up(*k);
}

float Input::pad_axis(PadAxis a) const {
  const int i = static_cast<int>(a);
  return i < kPadAxisCount ? pad_axes_[i] : 0.f;
}

// A code out of range gets a shared idle state, so the reference is valid and every query on it
// gives false.
const Input::Digital& Input::key_state(Key k) const {
  static const Digital none;
  const int i = static_cast<int>(k);
  return i < kKeyCount ? keys_[i] : none;
}

const Input::Digital& Input::pointer_state(int b) const {
  static const Digital none;
  return b >= 0 && b < kPointerButtonCount ? pointers_[b] : none;
}

const Input::Digital& Input::pad_state(PadButton b) const {
  static const Digital none;
  const int i = static_cast<int>(b);
  return i < kPadButtonCount ? pads_[i] : none;
}

}  // namespace gf
