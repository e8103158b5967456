/*
 * Builds an animation controller from JSON text, or gives back null and a one-line error. The text
 * goes through parse_json into a JSON document, then a Parser fills a single Controller in a fixed
 * order: parameters, named clips, layers with their states and transitions, and last the track
 * binding offsets. The order matters because later sections name entries of earlier ones, and
 * those names become array positions on the spot. The first bad entry throws a LoadError, which
 * parse_controller turns into the message. check_event_names is a separate pass that compares a
 * finished controller with the type registry.
 */
#include "engine/anim/controller.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include <sstream>
#include <stdexcept>
#include "engine/core/json_text.hpp"

#include "engine/core/registry.hpp"

namespace gf::anim {

// The index must already be sorted by hash. With entries (5, 2) and (9, 0), hash 9 gives position
// 0, while hash 7 lands on the entry for 9, fails the equality test and gives -1.
int find_in(const NameIndex& index, Name name) {
  const std::uint64_t h = name.hash();
  auto it = std::lower_bound(index.begin(), index.end(), h,
                             [](const auto& e, std::uint64_t k) { return e.first < k; });
  return it != index.end() && it->first == h ? it->second : -1;
}

// Length must be 1 to 128. Slashes and backslashes fail the character test, so a name cannot hold
// a path separator.
bool valid_controller_name(std::string_view n) {
  if (n.empty() || n.size() > 128 || n.front() == '.') return false;
  for (char c : n) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == ' ' || c == '(' || c == ')' || c == '.';
    if (!ok) return false;
  }
  // Single dots inside a name pass, two in a row do not: "v1.2" is accepted and "a..b" is refused.
  return n.find("..") == std::string_view::npos;
}

namespace {

using json = nlohmann::json;

// Carries a message that already names the origin. It is thrown by Parser::fail and parse_json and
// caught in parse_controller, so callers of the public functions see null instead of an exception.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Gives 0 to 15, or -1 for a character that is not a hex digit; the caller must test for -1 before
// doing arithmetic with it.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa".
bool parse_hex_colour(const std::string& s, float out[4]) {
  // The length test comes first, so reading s[0] and the digit pairs below stays within the
  // string.
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  // Alpha starts opaque and is overwritten only when a fourth digit pair exists.
  out[3] = 1;
  // Seven characters give three rounds and nine give four. For "#ff8000", round 1 reads '8' and
  // '0' and stores 128 / 255, about 0.502. A bad digit can leave the earlier channels already
  // written, so the output counts only when the result is true.
  for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    const int hi = hex_digit(s[1 + 2 * i]), lo = hex_digit(s[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    out[i] = float(hi * 16 + lo) / 255.f;
  }
  return true;
}

// Fills one Controller from one document and is then finished with: parse hands out the same
// object it has been filling, so a second parse on the same Parser would add to a controller that
// is already shared.
class Parser {
 public:
  // The origin is stored before parsing starts because fail puts it at the front of each message.
  explicit Parser(std::string origin) : c_(std::make_shared<Controller>()) {
    c_->origin = std::move(origin);
  }

  std::shared_ptr<const Controller> parse(const json& doc) {
    if (!doc.is_object()) fail("the file must hold an object with \"states\" or \"layers\"");
    // A plain name, not a structured binding: Clang 14, the phone toolchain, cannot capture a
    // structured binding in a lambda.
    for (const auto& item : doc.items()) {
      const std::string& key = item.key();
      static const char* const kKeys[] = {"parameters", "states", "transitions",
                                          "default",    "clips",  "layers"};
      // Unknown keys are errors rather than ignored, so a misspelt "transitons" stops the load
      // instead of silently dropping the transitions.
      if (std::none_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return key == k; }))
        fail("unknown key '" + key +
             "' (expected parameters, clips, states, transitions, default or layers)");
    }
    // Parameters come before the layers because parse_condition looks them up by name and stores
    // their position.
    if (auto p = doc.find("parameters"); p != doc.end()) parse_parameters(*p);
    // Named clips must exist before any state is read, since a state's "clip" string is resolved
    // at once.
    if (auto c = doc.find("clips"); c != doc.end()) {
      if (!c->is_object()) fail("\"clips\" must map clip names to clips");
      for (auto& [name, clip] : c->items()) {
        if (clip_by_name(name) >= 0)
          fail("clip " + json_text::in_quotes(name) + " is defined twice");
        parse_clip(clip, name, "clip " + json_text::in_quotes(name));
      }
    }
    // A document has one of two shapes: state machine keys at the top level, or "layers". Mixing
    // them is refused, because the top-level keys would otherwise go unused.
    const bool top =
        doc.contains("states") || doc.contains("transitions") || doc.contains("default");
    if (auto l = doc.find("layers"); l != doc.end()) {
      if (top) fail("\"layers\" replaces the top-level states, transitions and default");
      if (!l->is_array() || l->empty()) fail("\"layers\" must be a non-empty array of layers");
      for (std::size_t i = 0; i < l->size(); ++i) {
        const json& layer = (*l)[i];
        if (!layer.is_object()) fail("layer " + std::to_string(i) + " must be an object");
        // Messages use the position until the name is known, then switch to the name. A layer
        // without a name keeps an empty Name.
        std::string label = "layer " + std::to_string(i);
        Name name;
        if (auto n = layer.find("name"); n != layer.end()) {
          if (!n->is_string()) fail(label + ": \"name\" must be a string");
          name = Name::intern(n->get<std::string>());
          label = "layer " + json_text::in_quotes(n->get<std::string>());
        }
        for (auto& [key, v] : layer.items()) {
          if (key != "name" && key != "states" && key != "transitions" && key != "default")
            fail(label + ": unknown key '" + key + "'");
          (void)v;
        }
        parse_layer(layer, name, label + ": ");
      }
    } else {
      if (!doc.contains("states")) fail("no \"states\" (or \"layers\")");
      // The whole document stands in for its single layer. parse_layer looks up only "states",
      // "default" and "transitions", so the other top-level keys do not disturb it.
      parse_layer(doc, Name::intern("Base"), "");
    }
    // Gives each clip a consecutive range of binding slots, one per track. Clips with 2, 0 and 3
    // tracks start at 0, 2 and 2, and binding_count ends at 5. This has to follow the layers,
    // because states can append clips of their own.
    std::uint32_t binding = 0;
    for (Clip& clip : c_->clips) {
      clip.first_binding = binding;
      binding += std::uint32_t(clip.tracks.size());
    }
    c_->binding_count = binding;
    return c_;
  }

 private:
  // Always throws, so the code after a failed check can rely on the checked condition without an
  // else branch.
  [[noreturn]] void fail(const std::string& what) const {
    throw LoadError(c_->origin + ": " + what);
  }

  // Pairs compare by hash first, which is the order find_in's binary search and has_duplicate
  // depend on.
  static void sort_index(NameIndex& index) { std::sort(index.begin(), index.end()); }

  // Looks only at neighbours, so the index must be sorted first. It compares hashes and leaves the
  // positions out, since two entries with the same name have different positions.
  static bool has_duplicate(const NameIndex& index) {
    return std::adjacent_find(index.begin(), index.end(), [](const auto& a, const auto& b) {
             return a.first == b.first;
           }) != index.end();
  }

  // Returns the first match or -1. Clips written inside states are in the same list under their
  // state's name, but the entries of "clips" were added earlier and so win when names are equal.
  int clip_by_name(std::string_view name) const {
    for (std::size_t i = 0; i < c_->clips.size(); ++i)  // load time only
      if (c_->clips[i].name == name) return int(i);
    return -1;
  }

  // A missing optional key and an empty string both come back as an empty string, so callers that
  // test with empty() treat the two alike. A value of another type is an error even when the key
  // is optional.
  std::string string_of(const json& o, const char* key, const std::string& where,
                        bool required) const {
    auto it = o.find(key);
    if (it == o.end()) {
      if (required) fail(where + ": needs " + json_text::in_quotes(key));
      return {};
    }
    if (!it->is_string()) fail(where + ": " + json_text::in_quotes(key) + " must be a string");
    return it->get<std::string>();
  }

  float number_of(const json& v, const std::string& where) const {
    if (!v.is_number()) fail(where + " must be a number, got " + json_text::type_word(v));
    const double d = v.get<double>();
    // The range is tested on the double, before narrowing to float. The finite test is needed as
    // well, because a NaN would compare false against the limit and slip past it.
    if (!std::isfinite(d) || std::abs(d) > 1e9) fail(where + " is out of range");
    return float(d);
  }

  void parse_parameters(const json& list) {
    if (!list.is_array()) fail("\"parameters\" must be an array");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& p = list[i];
      std::string where = "parameter " + std::to_string(i);
      if (!p.is_object()) fail(where + " must be an object with \"name\" and \"type\"");
      const std::string name = string_of(p, "name", where, true);
      if (name.empty()) fail(where + ": the name is empty");
      where = "parameter " + json_text::in_quotes(name);
      // The type is read before the key loop because it decides how "default" is understood: a
      // number for a float, true or false for a bool or trigger.
      const std::string type = string_of(p, "type", where, true);
      Parameter param;
      param.name = Name::intern(name);
      if (type == "bool")
        param.type = ParamType::Bool;
      else if (type == "float")
        param.type = ParamType::Float;
      else if (type == "trigger")
        param.type = ParamType::Trigger;
      else
        fail(where + ": type " + json_text::in_quotes(type) + " (expected bool, float or trigger)");
      for (auto& [key, v] : p.items()) {
        if (key == "name" || key == "type") continue;
        if (key != "default") fail(where + ": unknown key '" + key + "'");
        if (param.type == ParamType::Float) {
          param.initial = number_of(v, where + ": \"default\"");
        } else {
          if (!v.is_boolean()) fail(where + ": \"default\" must be true or false");
          param.initial = v.get<bool>() ? 1.f : 0.f;
        }
      }
      // The size before push_back is the position the parameter is about to get, so the index
      // entry has to be added first.
      c_->parameter_index.emplace_back(param.name.hash(), std::uint16_t(c_->parameters.size()));
      c_->parameters.push_back(param);
    }
    // Positions are stored in 16 bits. The limit is tested after the loop, but exceeding it throws
    // away the whole controller, so a position that did not fit is never used.
    if (c_->parameters.size() > 4096) fail("too many parameters");
    sort_index(c_->parameter_index);
    if (has_duplicate(c_->parameter_index)) fail("a parameter name is used twice");
  }

  // ---- clips

  std::uint16_t parse_clip(const json& j, const std::string& name, const std::string& where) {
    if (!j.is_object()) fail(where + " must be an object with \"length\"");
    Clip clip;
    clip.name = name;
    for (auto& [key, v] : j.items()) {
      if (key == "length") {
        clip.length = number_of(v, where + ": \"length\"");
        // Rules out zero and negative lengths, so a fraction of the clip's length always means
        // something.
        if (clip.length < 1e-3f) fail(where + ": \"length\" must be at least 0.001 s");
      } else if (key == "loop") {
        if (!v.is_boolean()) fail(where + ": \"loop\" must be true or false");
        clip.loop = v.get<bool>();
      } else if (key != "tracks" && key != "events") {
        fail(where + ": unknown key '" + key + "' (expected length, loop, tracks, events)");
      }
    }
    if (!j.contains("length")) fail(where + ": needs \"length\" (seconds)");
    // Tracks and events wait until the key loop is over because their times are checked against
    // clip.length. Read inside the loop, they could meet the default length of 1 when "length" had
    // not been visited yet.
    if (auto t = j.find("tracks"); t != j.end()) {
      if (!t->is_array()) fail(where + ": \"tracks\" must be an array");
      for (std::size_t i = 0; i < t->size(); ++i)
        clip.tracks.push_back(parse_track((*t)[i], clip, where + " track " + std::to_string(i)));
    }
    if (auto e = j.find("events"); e != j.end()) {
      if (!e->is_array()) fail(where + ": \"events\" must be an array");
      for (std::size_t i = 0; i < e->size(); ++i)
        clip.events.push_back(parse_event((*e)[i], clip, where + " event " + std::to_string(i)));
      // Events may be listed in any order in the file, unlike track keys, which must already be
      // ascending.
      std::stable_sort(clip.events.begin(), clip.events.end(),
                       [](const Event& a, const Event& b) { return a.time < b.time; });
    }
    // Keeps the returned position within 16 bits: the last clip accepted gets 0xfffe.
    if (c_->clips.size() >= 0xffff) fail("too many clips");
    c_->clips.push_back(std::move(clip));
    return std::uint16_t(c_->clips.size() - 1);
  }

  // Needs clip.length to be final. It works out what the track writes, then how it interpolates,
  // then reads the keys, because the value kind found first decides both the allowed interpolation
  // and the shape of each key.
  Track parse_track(const json& j, const Clip& clip, const std::string& where) {
    if (!j.is_object()) fail(where + " must be an object");
    Track t;
    for (const auto& item : j.items()) {
      const std::string& key = item.key();
      static const char* const kKeys[] = {"path",  "property",      "component",
                                          "field", "interpolation", "keys"};
      if (std::none_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return key == k; }))
        fail(where + ": unknown key '" + key + "'");
    }
    t.path = string_of(j, "path", where, false);
    const std::string property = string_of(j, "property", where, false);
    const std::string component = string_of(j, "component", where, false);
    if (!property.empty() && !component.empty())
      fail(where + ": give either \"property\" or \"component\" and \"field\", not both");
    if (!component.empty()) {
      const std::string field = string_of(j, "field", where, true);
      t.property = Property::Field;
      // The track keeps raw pointers to the type and field descriptions, so the component type
      // must be registered before the controller is parsed, and the descriptions must outlive it.
      t.type = registry().find(component);
      if (!t.type) fail(where + ": unknown component type " + json_text::in_quotes(component));
      t.field = t.type->field(field);
      if (!t.field) fail(where + ": " + component + " has no field " + json_text::in_quotes(field));
      if (t.field->is_array) fail(where + ": " + component + "." + field + " is an array");
      // Translates the registered field kind into the narrower set a track can hold. A new
      // ValueKind needs a case here, a stride below and a branch in parse_value.
      switch (t.field->kind) {
        case FieldKind::Float:
          t.kind = ValueKind::Float;
          break;
        case FieldKind::Int:
          t.kind = ValueKind::Int;
          break;
        case FieldKind::Bool:
          t.kind = ValueKind::Bool;
          break;
        case FieldKind::Vec2:
          t.kind = ValueKind::Vec2;
          break;
        case FieldKind::Color:
          t.kind = ValueKind::Color;
          break;
        default:
          fail(where + ": " + component + "." + field + " is a " +
               std::string(to_string(t.field->kind)) +
               " field; only float, int, bool, vector and colour fields can be keyed");
      }
    } else if (property == "active") {
      t.property = Property::Active;
      t.kind = ValueKind::Bool;
    } else if (property == "position" || property == "scale") {
      t.property = property == "position" ? Property::Position : Property::Scale;
      t.kind = ValueKind::Vec2;
    } else if (property == "rotation") {
      t.property = Property::Rotation;
      t.kind = ValueKind::Float;
    } else if (property.empty()) {
      fail(where + ": needs \"property\" (active, position, rotation, scale) or \"component\"");
    } else {
      fail(where + ": unknown property " + json_text::in_quotes(property) +
           " (expected active, position, rotation or scale)");
    }
    // Reached with a valid "property", where a "field" key would have no effect, so it is reported
    // instead of ignored.
    if (j.contains("field") && component.empty())
      fail(where + ": \"field\" goes with \"component\"");

    // Bools and ints have no values in between, so they step by default and refuse "linear". The
    // other kinds are linear unless the file says "step".
    const bool discrete = t.kind == ValueKind::Bool || t.kind == ValueKind::Int;
    t.linear = !discrete;
    const std::string interp = string_of(j, "interpolation", where, false);
    if (interp == "step")
      t.linear = false;
    else if (interp == "linear") {
      if (discrete) fail(where + ": on/off, bool and int values only step");
      t.linear = true;
    } else if (!interp.empty()) {
      fail(where + ": interpolation " + json_text::in_quotes(interp) +
           " (expected step or linear)");
    }
    // Must equal the number of floats parse_value appends for this kind. Key i starts at values[i
    // * stride], so the third key of a colour track takes elements 8 to 11.
    t.stride = t.kind == ValueKind::Vec2 ? 2 : t.kind == ValueKind::Color ? 4 : 1;

    auto k = j.find("keys");
    if (k == j.end() || !k->is_array() || k->empty())
      fail(where + ": needs \"keys\": [[time, value], ...]");
    for (std::size_t i = 0; i < k->size(); ++i) {
      const json& key = (*k)[i];
      const std::string kw = where + " key " + std::to_string(i);
      if (!key.is_array() || key.size() != 2) fail(kw + " must be [time, value]");
      const float time = number_of(key[0], kw + ": the time");
      // The small allowance accepts a last key whose time rounds to just past the end. Such a time
      // is stored unchanged, so it can be slightly greater than the clip's length.
      if (time < 0 || time > clip.length + 1e-6f)
        fail(kw + ": time " + std::to_string(time) + " is outside the clip (0 to " +
             std::to_string(clip.length) + ")");
      // Equal times are allowed; only going backwards fails. Times 0, 0.1, 0.1 load, while 0, 0.2,
      // 0.1 stop at key 2.
      if (!t.times.empty() && time < t.times.back()) fail(kw + ": keys must be in time order");
      t.times.push_back(time);
      parse_value(key[1], t.kind, t.values, kw);
    }
    return t;
  }

  // Appends the floats of one key to out. Bools become 0 or 1 and ints become whole floats, so one
  // array type serves all value kinds.
  void parse_value(const json& v, ValueKind kind, std::vector<float>& out,
                   const std::string& where) const {
    // The lambda returns nothing to its caller because fail throws, so the push_back after a
    // failed test is not reached.
    auto bad = [&](const char* expected) {
      fail(where + ": expected " + expected + ", got " + json_text::type_word(v));
    };
    switch (kind) {
      case ValueKind::Bool:
        if (!v.is_boolean()) bad("true or false");
        out.push_back(v.get<bool>() ? 1.f : 0.f);
        break;
      case ValueKind::Int:
        if (!v.is_number_integer()) bad("an integer");
        // A float holds whole numbers exactly up to 16777216, so the limit of ten million keeps
        // accepted ints exact when they are stored as floats.
        if (std::abs(v.get<double>()) > 1e7) fail(where + ": the integer is out of range");
        out.push_back(float(v.get<long>()));
        break;
      case ValueKind::Float:
        out.push_back(number_of(v, where + ": the value"));
        break;
      case ValueKind::Vec2:
        if (!v.is_array() || v.size() != 2) bad("[x, y]");
        out.push_back(number_of(v[0], where + ": x"));
        out.push_back(number_of(v[1], where + ": y"));
        break;
      case ValueKind::Color: {
        // Starting at 1 makes a three-channel array opaque. Array channels are held only to
        // number_of's range, so a value of 2 is accepted, whereas hex channels always fall between
        // 0 and 1.
        float c[4] = {1, 1, 1, 1};
        if (v.is_string()) {
          if (!parse_hex_colour(v.get<std::string>(), c)) bad("[r, g, b(, a)] or \"#rrggbb(aa)\"");
        } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
          for (std::size_t i = 0; i < v.size(); ++i)
            c[i] = number_of(v[i], where + ": a channel");
        } else {
          bad("[r, g, b(, a)] or \"#rrggbb(aa)\"");
        }
        out.insert(out.end(), c, c + 4);
        break;
      }
    }
  }

  Event parse_event(const json& j, const Clip& clip, const std::string& where) {
    if (!j.is_object()) fail(where + " must be an object with \"time\" and \"call\"");
    Event e;
    for (auto& [key, v] : j.items()) {
      if (key == "time") {
        e.time = number_of(v, where + ": \"time\"");
        if (e.time < 0 || e.time > clip.length + 1e-6f)
          fail(where + ": time " + std::to_string(e.time) + " is outside the clip (0 to " +
               std::to_string(clip.length) + ")");
      } else if (key == "call") {
        if (!v.is_string() || v.get<std::string>().empty())
          fail(where + ": \"call\" must name an operation");
        e.operation = Name::intern(v.get<std::string>());
      } else if (key == "arg") {
        // The JSON type decides the argument kind. A number written as 1.0 is not an integer to
        // the JSON library and is refused.
        if (v.is_number_integer()) {
          // Two thousand million is below the largest 32-bit int, 2147483647, so the conversion to
          // int that follows cannot overflow.
          if (std::abs(v.get<double>()) > 2e9) fail(where + ": \"arg\" is out of range");
          e.arg_kind = Event::ArgKind::Int;
          e.int_arg = v.get<int>();
        } else if (v.is_boolean()) {
          e.arg_kind = Event::ArgKind::Bool;
          e.bool_arg = v.get<bool>();
        } else if (v.is_string()) {
          e.arg_kind = Event::ArgKind::String;
          e.string_arg = v.get<std::string>();
        } else {
          fail(where + ": \"arg\" must be an integer, a boolean or a string, got " +
               json_text::type_word(v));
        }
      } else {
        fail(where + ": unknown key '" + key + "' (expected time, call, arg)");
      }
    }
    // Presence is tested on the JSON because the default time of 0 is also a valid time. For the
    // call, an empty name is enough to show it was missing, since empty strings were refused
    // above.
    if (!j.contains("time")) fail(where + ": needs \"time\"");
    if (e.operation.empty()) fail(where + ": needs \"call\"");
    return e;
  }

  // ---- states and transitions

  void parse_layer(const json& j, Name name, const std::string& prefix) {
    // The layer is built locally and moved into the controller at the end. All states are read and
    // indexed before "default" and "transitions", so a transition may lead to a state listed later
    // in the file.
    Layer layer;
    layer.name = name;
    const auto it = j.find("states");
    if (it == j.end()) fail(prefix + "needs \"states\"");
    const json& states = *it;
    if (!states.is_array() || states.empty()) fail(prefix + "\"states\" must be a non-empty array");
    // Keeps state positions within the 16 bits used by the index, default_state and
    // Transition::to.
    if (states.size() > 4096) fail(prefix + "too many states");
    for (std::size_t i = 0; i < states.size(); ++i)
      layer.states.push_back(parse_state(states[i], i, prefix));
    for (std::size_t i = 0; i < layer.states.size(); ++i)
      layer.state_index.emplace_back(layer.states[i].name.hash(), std::uint16_t(i));
    sort_index(layer.state_index);
    if (has_duplicate(layer.state_index)) fail(prefix + "a state name is used twice");

    if (auto d = j.find("default"); d != j.end()) {
      if (!d->is_string()) fail(prefix + "\"default\" must name a state");
      const int s = find_in(layer.state_index, Name::intern(d->get<std::string>()));
      if (s < 0)
        fail(prefix + "\"default\": no state " + json_text::in_quotes(d->get<std::string>()));
      layer.default_state = std::uint16_t(s);
    }
    if (auto t = j.find("transitions"); t != j.end()) {
      if (!t->is_array()) fail(prefix + "\"transitions\" must be an array");
      for (std::size_t i = 0; i < t->size(); ++i)
        parse_transition((*t)[i], i, layer, prefix);
    }
    c_->layers.push_back(std::move(layer));
  }

  // Reads everything but the transitions, which parse_transition adds once the layer's index
  // exists. It can also append a clip to the controller as a side effect.
  State parse_state(const json& j, std::size_t index, const std::string& prefix) {
    std::string where = prefix + "state " + std::to_string(index);
    if (!j.is_object()) fail(where + " must be an object with \"name\"");
    const std::string name = string_of(j, "name", where, true);
    if (name.empty()) fail(where + ": the name is empty");
    where = prefix + "state " + json_text::in_quotes(name);
    State s;
    s.name = Name::intern(name);
    for (auto& [key, v] : j.items()) {
      if (key == "name") continue;
      if (key == "tag") {
        if (!v.is_string()) fail(where + ": \"tag\" must be a string");
        s.tag = Name::intern(v.get<std::string>());
      } else if (key == "speed") {
        s.speed = number_of(v, where + ": \"speed\"");
        // Zero is accepted; only negative speeds are refused.
        if (s.speed < 0) fail(where + ": \"speed\" must not be negative");
      } else if (key == "clip") {
        if (v.is_string()) {
          const int c = clip_by_name(v.get<std::string>());
          if (c < 0)
            fail(where + ": no clip " + json_text::in_quotes(v.get<std::string>()) +
                 " in \"clips\"");
          s.clip = std::uint16_t(c);
        } else if (v.is_object()) {
          // The clip takes the state's name, which is what later messages about its events will
          // show.
          s.clip = parse_clip(v, name, where + " clip");
        } else {
          fail(where + ": \"clip\" must name a clip or be one");
        }
      } else {
        fail(where + ": unknown key '" + key + "' (expected name, tag, clip, speed)");
      }
    }
    if (!j.contains("clip")) {
      // A state that only waits: one second, nothing keyed.
      json empty = {{"length", 1.0}};
      s.clip = parse_clip(empty, name, where + " clip");
    }
    return s;
  }

  // Searches only the given layer, so a transition cannot lead into another layer. Failure throws,
  // so the result is always a valid position.
  int state_of(const Layer& layer, const json& j, const char* key, const std::string& where) const {
    const std::string name = string_of(j, key, where, true);
    const int s = find_in(layer.state_index, Name::intern(name));
    if (s < 0)
      fail(where + ": " + json_text::in_quotes(key) + ": no state " + json_text::in_quotes(name));
    return s;
  }

  void parse_transition(const json& j, std::size_t index, Layer& layer, const std::string& prefix) {
    std::string where = prefix + "transition " + std::to_string(index);
    if (!j.is_object()) fail(where + " must be an object with \"from\" and \"to\"");
    const std::string from = string_of(j, "from", where, true);
    const std::string to_name = string_of(j, "to", where, true);
    where += " (" + from + " -> " + to_name + ")";
    // As a source, "any" is reserved and is not looked up as a state. As a target it is an
    // ordinary state name.
    const bool any = from == "any";
    const int from_state = any ? -1 : state_of(layer, j, "from", where);
    Transition t;
    t.to = std::uint16_t(state_of(layer, j, "to", where));
    for (auto& [key, v] : j.items()) {
      if (key == "from" || key == "to") continue;
      if (key == "exit_time") {
        if (v.is_boolean()) {
          // With true, the default exit_time of 1 stays, meaning the whole clip. With false there
          // is no exit time, just as if the key were absent. A number sets both fields, and values
          // above 1 are accepted.
          t.has_exit_time = v.get<bool>();
        } else {
          t.has_exit_time = true;
          t.exit_time = number_of(v, where + ": \"exit_time\"");
          if (t.exit_time < 0) fail(where + ": \"exit_time\" must not be negative");
        }
      } else if (key == "duration") {
        t.duration = number_of(v, where + ": \"duration\"");
        if (t.duration < 0) fail(where + ": \"duration\" must not be negative");
      } else if (key == "to_self") {
        if (!any) fail(where + ": \"to_self\" is for transitions from \"any\"");
        if (!v.is_boolean()) fail(where + ": \"to_self\" must be true or false");
        t.to_self = v.get<bool>();
      } else if (key == "conditions") {
        if (!v.is_array()) fail(where + ": \"conditions\" must be an array");
        for (std::size_t i = 0; i < v.size(); ++i)
          t.conditions.push_back(parse_condition(v[i], where + " condition " + std::to_string(i)));
      } else {
        fail(where + ": unknown key '" + key +
             "' (expected from, to, conditions, exit_time, duration, to_self)");
      }
    }
    // "exit_time": false without conditions fails here too, since it leaves nothing to wait for.
    if (t.conditions.empty() && !t.has_exit_time)
      fail(where + ": needs conditions or an exit time, or it would fire at once for ever");
    // Appending keeps the file's order within each list. from_state is -1 for "any", so only the
    // other branch may use it as a position.
    if (any)
      layer.any_transitions.push_back(std::move(t));
    else
      layer.states[std::size_t(from_state)].transitions.push_back(std::move(t));
  }

  // Needs the parameter list complete and indexed. The parameter's type decides which test keys
  // are allowed, so "above" on a bool is an error.
  Condition parse_condition(const json& j, const std::string& where) const {
    if (!j.is_object()) fail(where + " must be an object with \"param\"");
    const std::string name = string_of(j, "param", where, true);
    const int p = c_->parameter(Name::intern(name));
    if (p < 0) fail(where + ": no parameter " + json_text::in_quotes(name));
    Condition c;
    c.param = std::uint16_t(p);
    const ParamType type = c_->parameters[std::size_t(p)].type;
    int tests = 0;
    for (auto& [key, v] : j.items()) {
      if (key == "param") continue;
      // Counts the keys besides "param". A float condition with both "above" and "below" reaches 2
      // and is refused below, because a Condition has room for one operator and one threshold.
      ++tests;
      if (key == "is" && type == ParamType::Bool) {
        if (!v.is_boolean()) fail(where + ": \"is\" must be true or false");
        c.op = v.get<bool>() ? ConditionOp::IsTrue : ConditionOp::IsFalse;
      } else if ((key == "above" || key == "below") && type == ParamType::Float) {
        c.op = key == "above" ? ConditionOp::Above : ConditionOp::Below;
        c.threshold = number_of(v, where + ": " + json_text::in_quotes(key));
      } else {
        const char* expected = type == ParamType::Bool    ? "a bool takes \"is\""
                               : type == ParamType::Float ? "a float takes \"above\" or \"below\""
                                                          : "a trigger takes nothing but \"param\"";
        fail(where + ": " + json_text::in_quotes(name) + ": unexpected '" + key + "' (" + expected +
             ")");
      }
    }
    // No count is needed for a trigger: another key would already have failed in the loop.
    if (type == ParamType::Trigger)
      c.op = ConditionOp::TriggerSet;
    else if (tests != 1)
      fail(where + ": " + json_text::in_quotes(name) +
           (type == ParamType::Bool ? " needs \"is\"" : " needs one of \"above\" or \"below\""));
    return c;
  }

  // Filled step by step while parsing and handed out as a pointer to const once everything has
  // been accepted.
  std::shared_ptr<Controller> c_;
};

// Turns a syntax fault into a LoadError, so bad JSON and bad content leave by the same route in
// parse_controller.
json parse_json(std::string_view text, std::string_view origin) {
  json_text::ParseFault fault;
  auto doc = json_text::parse(text, &fault);
  if (!doc) throw LoadError(json_text::fault_line(text, origin, fault));
  return std::move(*doc);
}

}  // namespace

// A null error pointer is allowed and drops the message. On success *error is left untouched, so
// callers should test the returned pointer and not the string. Exceptions other than the two
// caught here, such as running out of memory, pass through.
std::shared_ptr<const Controller> parse_controller(std::string_view text, std::string_view origin,
                                                   std::string* error) {
  try {
    Parser parser{std::string(origin)};
    return parser.parse(parse_json(text, origin));
  } catch (const LoadError& e) {
    if (error) *error = json_text::one_line(e.what());
  } catch (const json::exception& e) {
    // Shapes the checks above did not expect (they should all be caught there).
    if (error) *error = json_text::one_line(std::string(origin) + ": " + e.what());
  }
  return nullptr;
}

std::string event_time_text(const Event& e) {
  char time[32];
  // The %g format keeps six significant digits, which hides float rounding: 0.3f widens to about
  // 0.300000012 and prints as "0.3".
  std::snprintf(time, sizeof time, "%g", double(e.time));
  return time;
}

bool check_event_names(const Controller& c, std::string* error) {
  // Used only for the suggestion in the message. The views outlast the loop's own copy of each
  // Name, so Name::text() must refer to storage outside the Name object.
  std::vector<std::string_view> known;
  for (const TypeInfo* t : registry().types())
    for (Name n : t->operation_order)
      known.push_back(n.text());
  for (const Clip& clip : c.clips) {
    for (const Event& e : clip.events) {
      const auto& types = registry().types();
      // One type with the operation is enough, whichever type it is. The first event that no type
      // answers ends the check, so a single run reports one problem.
      if (std::any_of(types.begin(), types.end(),
                      [&](const TypeInfo* t) { return t->operation(e.operation) != nullptr; }))
        continue;
      if (error)
        *error = c.origin + ": clip " + json_text::in_quotes(clip.name) + ": the event at " +
                 event_time_text(e) + " s calls '" + std::string(e.operation.text()) +
                 "', which no component type has" + did_you_mean(e.operation.text(), known);
      return false;
    }
  }
  return true;
}

std::shared_ptr<const Controller> load_controller_file(const std::string& path,
                                                       std::string* error) {
  // Binary mode hands the bytes to the parser unchanged, without line-ending translation. The path
  // also serves as the origin in parse messages.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot read the file";
    return nullptr;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return parse_controller(ss.str(), path, error);
}

}  // namespace gf::anim
