// Animator controllers: the state machines of data/animators, parsed once per world and shared by
// every animator that names them. Engine-internal: game code talks to Animator.
//
// A controller file (JSON):
//   {"parameters": [{"name": "Palanca", "type": "bool", "default": false},
//                   {"name": "Speed", "type": "float"}, {"name": "Attack", "type": "trigger"}],
//    "default": "Up",                       // optional: the first state otherwise
//    "states": [{"name": "Up", "tag": "Idle", "clip": "Up", "speed": 1},
//               {"name": "Down", "clip": {"length": 0.25, "tracks": [...]}}],
//    "transitions": [
//      {"from": "Up", "to": "Down", "conditions": [{"param": "Palanca", "is": true}]},
//      {"from": "any", "to": "Hit", "conditions": [{"param": "Attack"}], "to_self": false},
//      {"from": "Hit", "to": "Up", "exit_time": true, "duration": 0.1}],
//    "clips": {"Up": {"length": 0.25, "loop": false,
//      "tracks": [
//        {"path": "Handle", "property": "rotation", "keys": [[0, -30], [0.25, 30]]},
//        {"path": "Glow", "property": "active", "keys": [[0, false], [0.1, true]]},
//        {"path": "", "component": "SomeType", "field": "frame", "keys": [[0, 0], [0.1, 1]]}],
//      "events": [{"time": 0.2, "call": "CanShoot"}, {"time": 0.25, "call": "Say", "arg": "hi"}]}}}
// Several state machines sharing the parameters go in "layers": [{"name": "Base", "states": ...,
// "transitions": ..., "default": ...}, ...] instead of the top-level keys; layer 0 gives the tag.
//
// Conditions: a bool {"param", "is": true|false}; a float {"param", "above": x} or
// {"param", "below": x} (strict); a trigger {"param"} (set; the transition that fires resets it).
// "exit_time": true is the end of the clip, a number is a fraction of it (once the state has
// played that far it stays reached, also for a loop); with conditions, both must hold. "duration"
// is accepted and switches at once (the game's blends are short). An "any" transition does not
// restart the state it leads to unless "to_self" is true; its triggers are used up all the same,
// so a second "die" during the death does not replay it after a revival.
//
// Tracks key the object at "path" below the animator's object ("" = the object itself):
// "property" is "active" (on/off), "position" (local, [x, y]), "rotation" (local degrees) or
// "scale" ([x, y]); or "component" + "field" name a float, int, bool, vector or colour field of a
// registered component type, written through its registration table. "interpolation" is
// "linear" (default for numbers, vectors and colours) or "step" (the only one for on/off, bool
// and int). Keys are [time, value] in ascending time within the clip's length.
//
// Events call an operation by name on the animator's object as a named message, with an optional
// int, bool or string "arg".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/name.hpp"

namespace gf {

struct TypeInfo;
struct FieldInfo;

namespace anim {

enum class ParamType : std::uint8_t { Bool, Float, Trigger };

struct Parameter {
  Name name;
  ParamType type = ParamType::Bool;
  float initial = 0;  // bools and triggers: 0 or 1
};

enum class Property : std::uint8_t { Active, Position, Rotation, Scale, Field };
enum class ValueKind : std::uint8_t { Bool, Int, Float, Vec2, Color };

struct Track {
  std::string path;
  Property property = Property::Active;
  ValueKind kind = ValueKind::Bool;
  bool linear = false;
  std::uint8_t stride = 1;           // floats per key value
  const TypeInfo* type = nullptr;    // Field tracks
  const FieldInfo* field = nullptr;  // Field tracks
  std::vector<float> times;
  std::vector<float> values;  // stride floats per key
};

struct Event {
  float time = 0;
  Name operation;
  enum class ArgKind : std::uint8_t { None, Int, Bool, String } arg_kind = ArgKind::None;
  int int_arg = 0;
  bool bool_arg = false;
  std::string string_arg;
};

struct Clip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<Event> events;        // by time, file order for equal times
  std::uint32_t first_binding = 0;  // where this clip's tracks sit in an animator's bindings
};

enum class ConditionOp : std::uint8_t { IsTrue, IsFalse, Above, Below, TriggerSet };

struct Condition {
  std::uint16_t param = 0;
  ConditionOp op = ConditionOp::IsTrue;
  float threshold = 0;
};

struct Transition {
  std::uint16_t to = 0;
  bool has_exit_time = false;
  bool to_self = false;  // "any" transitions only
  float exit_time = 1;   // fraction of the clip
  float duration = 0;    // kept for tools; switching is instant
  std::vector<Condition> conditions;
};

struct State {
  Name name;
  Name tag;
  std::uint16_t clip = 0;
  float speed = 1;
  std::vector<Transition> transitions;  // in file order
};

// Sorted by name hash: lookups by binary search, never by comparing strings.
using NameIndex = std::vector<std::pair<std::uint64_t, std::uint16_t>>;
int find_in(const NameIndex& index, Name name);

struct Layer {
  Name name;
  std::vector<State> states;
  std::vector<Transition> any_transitions;  // tried before the current state's own
  std::uint16_t default_state = 0;
  NameIndex state_index;
};

struct Controller {
  std::string origin;  // the file, for messages
  std::vector<Parameter> parameters;
  NameIndex parameter_index;
  std::vector<Clip> clips;
  std::vector<Layer> layers;
  std::uint32_t binding_count = 0;  // tracks over all clips

  int parameter(Name n) const { return find_in(parameter_index, n); }
  // Names already reported as unknown or of the wrong kind, so a per-frame call logs once.
  mutable std::vector<std::uint64_t> reported;
};

// Parses a controller; null with one line naming `origin` and the entry in *error on failure.
// Component types named by tracks are looked up in the process-wide registry.
std::shared_ptr<const Controller> parse_controller(std::string_view json, std::string_view origin,
                                                   std::string* error);
// Reads and parses a file (for tools that check data).
std::shared_ptr<const Controller> load_controller_file(const std::string& path, std::string* error);
// Whether every event of `c` calls an operation that some registered component type has (for
// `gemfall check`, which sees controllers that no scene uses). An animator in a scene is checked
// more closely when the scene loads: a component of its own object must answer each event.
bool check_event_names(const Controller& c, std::string* error);
// "0.3" for an event at 0.3 s, for messages.
std::string event_time_text(const Event& e);
// Controller names become file names: letters, digits, '_', '-', ' ', '(', ')', '.', no "..".
bool valid_controller_name(std::string_view name);

}  // namespace anim
}  // namespace gf
