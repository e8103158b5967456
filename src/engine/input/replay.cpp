/*
 * Writes and reads the text form of a replay: a header, meta lines, one event or UI action per
 * line in frame order, and an end line. The recorder builds one string of such lines, refusing
 * names that could not be read back, and text() wraps it with the rest. Replay::parse() goes the
 * other way and sorts the lines into two flat arrays, input events and UI actions, with an index
 * entry for each frame that has any. Lookups by frame number search that index. Both sides depend
 * on frame numbers that never go backwards.
 */
#include "engine/input/replay.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/files/files.hpp"
#include "engine/input/input.hpp"

namespace gf {

namespace {

constexpr std::string_view kHeader = "gemfall-replay";
constexpr std::string_view kVersion = "1";
// The leading '#' makes parse() skip this line as a comment.
constexpr std::string_view kFormatNote =
    "# FRAME EVENT per line: key+/key- KEY, ptr+/ptr- 0..2, pad+/pad- BUTTON, axis AXIS VALUE, "
    "joy VALUE, btn+/btn- BUTTON, press UI OBJECT NAME, touch+/touch- CONTROL NAME, "
    "stick X Y JOYSTICK NAME, ad finished/skipped/failed/unready; last line: end FRAME";
// parse() refuses a verb that is not listed here. A verb added here also needs its own branch
// there, or its lines would be stored as a default InputEvent.
constexpr std::array<std::string_view, 15> kEvents = {"key+",  "key-",   "ptr+",   "ptr-",  "pad+",
                                                      "pad-",  "axis",   "joy",    "btn+",  "btn-",
                                                      "press", "touch+", "touch-", "stick", "ad"};

// "unready" counts as an outcome, but it cannot carry a frame count: record_ad() refuses it and so
// does parse() when a number follows.
bool known_ad_outcome(std::string_view word) {
  return word == "finished" || word == "skipped" || word == "failed" || word == "unready";
}

bool known_event(std::string_view verb) {
  return std::find(kEvents.begin(), kEvents.end(), verb) != kEvents.end();
}

std::string event_list() {
  std::string list;
  for (std::string_view v : kEvents)
    list += (list.empty() ? "" : ", ") + std::string(v);
  return list;
}

bool is_space(char c) {
  return c == ' ' || c == '\t';
}

// Returns a view into the same text, without copying. Dropping '\r' at the back lets files with
// CRLF line ends parse like the others.
std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && (is_space(s.back()) || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Splits off the first word; `rest` keeps what follows, leading spaces removed.
std::string_view next_word(std::string_view& rest) {
  // "12 key+ space" gives "12" and leaves "key+ space". With nothing left, both the word and
  // `rest` are empty, so callers test rest.empty() to find surplus words.
  rest = trim(rest);
  std::size_t end = 0;
  while (end < rest.size() && !is_space(rest[end]))
    ++end;
  const std::string_view word = rest.substr(0, end);
  rest = trim(rest.substr(end));
  return word;
}

// A line break inside a name would split one record into two lines. The cast matters where char is
// signed: bytes of 0x80 and up, as in UTF-8 names, would be negative and fail the test.
bool one_line_text(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

std::string in_quotes(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

std::string format_float(float v) {
  char buf[32];
  // to_chars without a precision writes the shortest text that reads back as the same float (0.1f
  // becomes "0.1"), whatever the locale, so replayed values equal the recorded ones exactly.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The whole string must be the number: "12x" stops early and "-1" does not start, so both fail, as
// does a value too large for 64 bits. `out` may be changed even on failure ("12x" leaves 12), so
// use it only after true.
bool parse_u64(std::string_view s, std::uint64_t& out) {
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// from_chars also reads "inf" and "nan", hence the isfinite() test. A value outside -1..1 is an
// error here, while the recorder clamps before writing.
bool parse_unit_float(std::string_view s, float& out) {
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out) && out >= -1.f &&
         out <= 1.f;
}

}  // namespace

// ---- recording ----

bool ReplayRecorder::set_meta(std::string_view key, std::string_view value) {
  // A key is one word because parse() takes the first word after "meta" as the key and the
  // remainder as the value. The value may hold spaces or be empty.
  if (key.empty() || !one_line_text(key) || key.find(' ') != std::string_view::npos ||
      !one_line_text(value)) {
    return false;
  }
  // Setting a key again replaces its value and keeps its place in the file.
  for (auto& [k, v] : meta_) {
    if (k == key) {
      v = std::string(value);
      return true;
    }
  }
  meta_.emplace_back(std::string(key), std::string(value));
  return true;
}

// Writes the frame number straight into body_, so callers must finish their own checks first; a
// refusal after this call would leave half a line. Equal frame numbers are fine, since a frame can
// hold many events.
bool ReplayRecorder::start_line(std::uint64_t frame) {
  if (frame < last_frame_ || (end_ && frame > *end_)) return false;
  last_frame_ = frame;
  body_ += std::to_string(frame);
  body_ += ' ';
  return true;
}

bool ReplayRecorder::record(std::uint64_t frame, const InputEvent& e) {
  using Kind = InputEvent::Kind;
  std::string line;
  switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
      // key_name() gives "" for Unknown and Count, which have no name to write.
      if (key_name(e.key).empty()) return false;
      line =
          std::string(e.kind == Kind::KeyDown ? "key+ " : "key- ") + std::string(key_name(e.key));
      break;
    case Kind::PointerDown:
    case Kind::PointerUp:
      // InputEvent turns an out-of-range button into 255, which is refused here.
      if (e.pointer >= kPointerButtonCount) return false;
      line =
          std::string(e.kind == Kind::PointerDown ? "ptr+ " : "ptr- ") + std::to_string(e.pointer);
      break;
    case Kind::PadDown:
    case Kind::PadUp:
      if (pad_button_name(e.pad_button).empty()) return false;
      line = std::string(e.kind == Kind::PadDown ? "pad+ " : "pad- ") +
             std::string(pad_button_name(e.pad_button));
      break;
    case Kind::PadAxis:
      if (pad_axis_name(e.pad_axis).empty()) return false;
      // Clamping as the input state does keeps recording and game in step: 1.5 is written as "1"
      // and NaN as "0".
      line = "axis " + std::string(pad_axis_name(e.pad_axis)) + " " +
             format_float(clamp_input_value(e.value));
      break;
    case Kind::Joystick:
      line = "joy " + format_float(clamp_input_value(e.value));
      break;
    case Kind::ScreenDown:
    case Kind::ScreenUp:
      // parse() reads this name as a single word, so "btn+ Fast Run" would fail there on the
      // leftover "Run".
      if (e.button.empty() || !one_line_text(e.button.text()) ||
          e.button.text().find(' ') != std::string_view::npos) {
        return false;
      }
      line = std::string(e.kind == Kind::ScreenDown ? "btn+ " : "btn- ") +
             std::string(e.button.text());
      break;
    default:
      return false;
  }
  if (!start_line(frame)) return false;
  body_ += line;
  body_ += '\n';
  return true;
}

// Unlike the other record functions, this one accepts a frame earlier than the last line written.
// The line is built whole, as it may go into the middle of body_.
bool ReplayRecorder::record_ad(std::uint64_t frame, std::string_view outcome,
                               std::uint32_t frames) {
  if (!known_ad_outcome(outcome) || outcome == "unready" || (end_ && frame > *end_)) return false;
  const std::string line =
      std::to_string(frame) + " ad " + std::string(outcome) + " " + std::to_string(frames) + "\n";
  if (frame >= last_frame_) {
    last_frame_ = frame;
    body_ += line;
    return true;
  }
  // Before the first line of a later frame: the file stays in frame order.
  std::size_t at = 0;
  while (at < body_.size()) {
    std::uint64_t line_frame = 0;
    const auto [end, ec] =
        std::from_chars(body_.data() + at, body_.data() + body_.size(), line_frame);
    // Lines in body_ start with their frame number, so this stops at the first later frame. With
    // lines for frames 5, 9, 9 and 12, an ad on frame 9 lands just before 12, after the others of
    // its frame. last_frame_ stays 12.
    if (ec == std::errc() && line_frame > frame) break;
    const std::size_t eol = body_.find('\n', at);
    // Without the npos case, eol + 1 would wrap to 0 and start the scan over.
    at = eol == std::string::npos ? body_.size() : eol + 1;
  }
  body_.insert(at, line);
  return true;
}

bool ReplayRecorder::record_press(std::uint64_t frame, std::string_view object_name) {
  return record_ui(frame, {ReplayUiAction::Kind::Press, std::string(object_name)});
}

bool ReplayRecorder::record_ui(std::uint64_t frame, const ReplayUiAction& a) {
  const std::string_view name = a.object;
  // The name is the rest of the line and may contain spaces, but parse() trims the line, so spaces
  // at either end would be lost.
  if (name.empty() || trim(name) != name || !one_line_text(name)) return false;
  // For an ad the object field holds the outcome word. No frame count is written on this path;
  // record_ad() does that.
  if (a.kind == ReplayUiAction::Kind::Ad && !known_ad_outcome(name)) return false;
  if (!start_line(frame)) return false;
  switch (a.kind) {
    case ReplayUiAction::Kind::Press:
      body_ += "press ";
      break;
    case ReplayUiAction::Kind::TouchDown:
      body_ += "touch+ ";
      break;
    case ReplayUiAction::Kind::TouchUp:
      body_ += "touch- ";
      break;
    case ReplayUiAction::Kind::Stick:
      // The two numbers go before the name because a name with spaces has to be last: "stick 0.5
      // -1 Left Pad".
      body_ += "stick " + format_float(clamp_input_value(a.x)) + " " +
               format_float(clamp_input_value(a.y)) + " ";
      break;
    case ReplayUiAction::Kind::Ad:
      body_ += "ad ";
      break;
  }
  body_ += name;
  body_ += '\n';
  return true;
}

// Once set, the end frame bars later frames but not further events up to it. Another call may move
// it, though not before the last recorded frame.
bool ReplayRecorder::finish(std::uint64_t end_frame) {
  if (end_frame < last_frame_) return false;
  end_ = end_frame;
  return true;
}

std::string ReplayRecorder::text() const {
  std::string out;
  out.reserve(body_.size() + 256);
  out += kHeader;
  out += ' ';
  out += kVersion;
  out += '\n';
  out += kFormatNote;
  out += '\n';
  for (const auto& [k, v] : meta_)
    out += "meta " + k + " " + v + "\n";
  out += body_;
  // Without finish() the last recorded frame serves as the end, so the text has its closing line
  // at any point of the recording.
  out += "end " + std::to_string(end_ ? *end_ : last_frame_) + "\n";
  return out;
}

bool ReplayRecorder::save(const std::string& path, std::string& error) const {
  const std::string contents = text();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(contents.data());
  // write_atomic() returns the error text, so an empty string means success, and `error` is
  // cleared in that case.
  error = Files().write_atomic(path, std::span(bytes, contents.size()));
  return error.empty();
}

// ---- reading ----

bool Replay::parse(std::string_view text, std::string_view source, std::string& error,
                   const Input* names) {
  *this = Replay();
  // Kept so that where() can name the file after parsing is over.
  source_ = std::string(source);

  std::size_t line_number = 0;
  // Sets the message and empties the object, so a failed parse leaves no partial replay behind. It
  // returns false, which lets callers write `return fail(...)`.
  auto fail = [&](const std::string& reason) {
    error = std::string(source) + ":" + std::to_string(line_number) + ": " + reason;
    *this = Replay();
    return false;
  };
  const std::string limit = " is beyond the limit of " + std::to_string(kMaxFrames) +
                            " frames (a day at 60 frames a second)";

  bool header_seen = false;
  bool frame_seen = false;
  std::uint64_t last_frame = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t eol = text.find('\n', pos);
    // A last line without a newline still counts.
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view rest = trim(text.substr(pos, eol - pos));
    pos = eol + 1;
    ++line_number;
    // Skipped lines have already been counted, so reported numbers match the file. Only a '#' at
    // the start of a line makes a comment; after an event it is surplus text and an error.
    if (rest.empty() || rest.front() == '#') continue;

    if (!header_seen) {
      // Both words are taken before either is tested, so "gemfall-replay 2" gets the version
      // message and "gemfall-replay 1 x" the header one.
      const std::string_view name = next_word(rest);
      const std::string_view version = next_word(rest);
      if (name != kHeader || !rest.empty()) {
        return fail("expected the header line \"gemfall-replay 1\"");
      }
      if (version != kVersion) {
        return fail("unsupported replay version " + in_quotes(version) + " (this build reads 1)");
      }
      header_seen = true;
      continue;
    }
    if (end_) return fail("nothing may follow the \"end\" line");

    const std::string_view first = next_word(rest);
    if (first == "meta") {
      if (frame_seen) return fail("\"meta\" lines must come before the first frame line");
      const std::string_view key = next_word(rest);
      if (key.empty()) return fail("\"meta\" needs a key");
      // A repeated key is stored again, and meta() answers with the first.
      meta_.emplace_back(std::string(key), std::string(rest));
      continue;
    }
    if (first == "end") {
      std::uint64_t end_frame = 0;
      const std::string_view word = next_word(rest);
      if (!parse_u64(word, end_frame) || !rest.empty()) {
        return fail("\"end\" needs one frame number, found " + in_quotes(word));
      }
      if (end_frame > kMaxFrames) return fail("end frame " + std::to_string(end_frame) + limit);
      // The end may equal the last frame. With no frame lines at all, any end up to the limit is
      // accepted.
      if (frame_seen && end_frame < last_frame) {
        return fail("end frame " + std::to_string(end_frame) + " is before frame " +
                    std::to_string(last_frame));
      }
      end_ = end_frame;
      continue;
    }

    std::uint64_t frame = 0;
    if (!parse_u64(first, frame)) {
      return fail("expected a frame number, \"meta\" or \"end\", found " + in_quotes(first));
    }
    if (frame > kMaxFrames) return fail("frame " + std::to_string(frame) + limit);
    // Frames 12, 12, 15 pass and 15, 12 fails. This order is what find() relies on for its binary
    // search.
    if (frame_seen && frame < last_frame) {
      return fail("frame " + std::to_string(frame) + " comes after frame " +
                  std::to_string(last_frame) + ": frame numbers must not go backwards");
    }
    const std::string_view verb = next_word(rest);
    if (verb.empty()) return fail("missing event after frame " + std::to_string(frame));

    if (!known_event(verb)) {
      return fail("unknown event " + in_quotes(verb) + " (expected one of " + event_list() + ")");
    }

    // A line yields one or the other: if `action` is still empty at the end of the branches,
    // `event` is stored.
    std::optional<ReplayUiAction> action;
    InputEvent event;
    if (verb == "ad") {
      const std::string_view outcome = next_word(rest);
      const std::string_view length = next_word(rest);
      if (!known_ad_outcome(outcome) || !rest.empty())
        return fail("\"ad\" needs one of finished, skipped, failed, unready");
      ReplayUiAction a{ReplayUiAction::Kind::Ad, std::string(outcome)};
      if (!length.empty()) {
        std::uint64_t n = 0;
        // The cap also keeps the count well inside 32 bits for the cast below. "ad finished 120"
        // gives timed with 120 frames, while plain "ad finished" leaves both fields at their
        // defaults.
        if (outcome == "unready" || !parse_u64(length, n) || n > 100000000)
          return fail("\"ad " + std::string(outcome) +
                      "\" takes a number of frames after it, found " + in_quotes(length));
        a.timed = true;
        a.frames = static_cast<std::uint32_t>(n);
      }
      action = std::move(a);
    } else if (verb == "press" || verb == "touch+" || verb == "touch-" || verb == "stick") {
      ReplayUiAction a;
      a.kind = verb == "press"    ? ReplayUiAction::Kind::Press
               : verb == "touch+" ? ReplayUiAction::Kind::TouchDown
               : verb == "touch-" ? ReplayUiAction::Kind::TouchUp
                                  : ReplayUiAction::Kind::Stick;
      if (a.kind == ReplayUiAction::Kind::Stick) {
        // X and Y are taken off first, so what remains is the name, spaces included.
        const std::string_view xs = next_word(rest), ys = next_word(rest);
        if (!parse_unit_float(xs, a.x) || !parse_unit_float(ys, a.y))
          return fail("\"stick\" needs X and Y from -1 to 1, then the joystick's object name");
      }
      if (rest.empty()) return fail(in_quotes(verb) + " needs a UI object name");
      // What the recorder could not write back (a tab, a stray carriage return) is no name.
      if (!one_line_text(rest)) return fail("the UI object name holds a control character");
      a.object = std::string(rest);
      action = std::move(a);
    } else {
      const std::string_view arg = next_word(rest);
      std::string_view value_word;
      // Only "axis" has a second word; for the other verbs it would be left in `rest` and refused
      // next. A missing axis value stays empty and fails as a number below.
      if (verb == "axis") value_word = next_word(rest);
      if (!rest.empty()) return fail("unexpected " + in_quotes(rest) + " after the event");
      if (arg.empty()) return fail(in_quotes(verb) + " needs an argument");

      if (verb == "key+" || verb == "key-") {
        const auto key = key_from_name(arg);
        if (!key) return fail("unknown key name " + in_quotes(arg));
        event = verb == "key+" ? InputEvent::key_down(*key) : InputEvent::key_up(*key);
      } else if (verb == "ptr+" || verb == "ptr-") {
        std::uint64_t b = 0;
        if (!parse_u64(arg, b) || b >= kPointerButtonCount) {
          return fail("pointer button must be 0, 1 or 2, found " + in_quotes(arg));
        }
        const int button = static_cast<int>(b);
        event = verb == "ptr+" ? InputEvent::pointer_down(button) : InputEvent::pointer_up(button);
      } else if (verb == "pad+" || verb == "pad-") {
        const auto pad = pad_button_from_name(arg);
        if (!pad) return fail("unknown pad button name " + in_quotes(arg));
        event = verb == "pad+" ? InputEvent::pad_down(*pad) : InputEvent::pad_up(*pad);
      } else if (verb == "axis") {
        const auto axis = pad_axis_from_name(arg);
        if (!axis) return fail("unknown pad axis name " + in_quotes(arg));
        float v = 0;
        if (!parse_unit_float(value_word, v)) {
          return fail("axis value must be a number from -1 to 1, found " + in_quotes(value_word));
        }
        event = InputEvent::pad_move(*axis, v);
      } else if (verb == "joy") {
        float v = 0;
        if (!parse_unit_float(arg, v)) {
          return fail("joystick value must be a number from -1 to 1, found " + in_quotes(arg));
        }
        event = InputEvent::joystick(v);
      } else if (verb == "btn+" || verb == "btn-") {
        // The name check runs only when the caller passes `names`. Axis names pass too, since
        // button_id() accepts them.
        if (names && !names->button_id(arg).valid()) {
          return fail("no input button or axis is named " + in_quotes(arg));
        }
        const Name button = Name::intern(arg);
        event = verb == "btn+" ? InputEvent::screen_down(button) : InputEvent::screen_up(button);
      }
    }

    // Lines of one frame are adjacent, so a start and a count describe its share of each array.
    // Two events on frame 5 and one action on frame 7 give {5, 0, 2, 0, 0} and {7, 2, 0, 0, 1}.
    // The order between events and actions of one frame is not kept.
    if (!frame_seen || frame != last_frame || frames_.empty()) {
      frames_.push_back({frame, static_cast<std::uint32_t>(events_.size()), 0,
                         static_cast<std::uint32_t>(actions_.size()), 0});
    }
    frame_seen = true;
    last_frame = frame;
    if (action) {
      actions_.push_back(std::move(*action));
      // Runs parallel to actions_, one line number per action, for where().
      action_lines_.push_back(static_cast<std::uint32_t>(line_number));
      ++frames_.back().action_count;
    } else {
      events_.push_back(event);
      ++frames_.back().event_count;
    }
  }
  if (!header_seen) {
    line_number = std::max<std::size_t>(line_number, 1);
    return fail("expected the header line \"gemfall-replay 1\"");
  }
  if (!end_) {
    return fail("no \"end\" line: the replay was cut short (a recording ends with \"end FRAME\")");
  }
  return true;
}

bool Replay::load(const std::string& path, std::string& error, const Input* names) {
  // Through Files: a pipe or a device in the file's place is refused, never waited on.
  const FileReadResult file = Files().read(path);
  if (!file) {
    *this = Replay();
    error = file.error;
    return false;
  }
  // The view points into `file`, which outlives the parse() call.
  const std::string_view text(reinterpret_cast<const char*>(file.bytes->data()),
                              file.bytes->size());
  return parse(text, path, error, names);
}

// Needs frames_ sorted with one entry per frame, as parse() builds it. Gives null for a frame
// without lines.
const Replay::Frame* Replay::find(std::uint64_t frame) const {
  auto it = std::lower_bound(frames_.begin(), frames_.end(), frame,
                             [](const Frame& f, std::uint64_t n) { return f.frame < n; });
  return it != frames_.end() && it->frame == frame ? &*it : nullptr;
}

// The span points into this Replay and ends with the next parse() or load(). A frame without input
// gives an empty one.
std::span<const InputEvent> Replay::events(std::uint64_t frame) const {
  const Frame* f = find(frame);
  if (!f) return {};
  return {events_.data() + f->event_first, f->event_count};
}

std::span<const ReplayUiAction> Replay::ui_actions(std::uint64_t frame) const {
  const Frame* f = find(frame);
  if (!f) return {};
  return {actions_.data() + f->action_first, f->action_count};
}

std::uint64_t Replay::end_frame() const {
  return end_.value_or(0);
}

std::string Replay::where(const ReplayUiAction& action) const {
  std::size_t line = 0;
  if (!actions_.empty() && &action >= actions_.data() &&
      &action < actions_.data() + actions_.size())
    line = action_lines_[static_cast<std::size_t>(&action - actions_.data())];
  return source_ + ":" + std::to_string(line);
}

// An absent key and a key with an empty value both give an empty view.
std::string_view Replay::meta(std::string_view key) const {
  for (const auto& [k, v] : meta_)
    if (k == key) return v;
  return {};
}

}  // namespace gf
