// Animators play a character's or a mechanism's state machine: the game sets parameters (walking,
// grounded, a lever pulled) and reads back the state's tag; the clips move and switch its parts.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/name.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace gf {

class AnimationSystem;
class Registry;
struct LoadProblem;
template <class T>
class TypeBuilder;

namespace anim {
struct Controller;
struct Clip;
}  // namespace anim

// The scene names the controller: {"type": "Animator", "controller": "Lever"} plays
// data/animators/Lever.json (engine/anim/controller.hpp gives the format). Clips switch child
// objects, key transforms and component fields, and call operations by name (events). The world
// needs an AnimationSystem (engine/anim/animation_system.hpp), which steps every animator after
// the frame's routines, in game time.
//
// A switched-off animator (the component disabled or its object switched off) freezes: its pose
// stays, no transition fires and no event is called; switched on again it goes on from where it
// stopped. A time scale of 0 holds every animator the same way; restart() is the way back to the
// beginning.
class Animator : public Component {
 public:
  // Scene fields.
  std::string controller;   // data/animators/<controller>.json
  std::string start_state;  // state of every layer to start in; "" = the controller's default
  float speed = 1;          // playback rate on top of each state's own

  static void describe(TypeBuilder<Animator>& t);

  Animator() = default;
  ~Animator() override;

  void on_create() override;
  void on_remove() override;

  // The load check: the controller loads, and every event of its clips names an operation that
  // a component of this object answers.
  std::optional<LoadProblem> check_loaded() const;

  // Parameters, by the names of the controller file (hash lookups). A name the controller does
  // not have, or of another kind, changes nothing and answers false / 0; it is logged once per
  // controller. Values persist while the animator is switched off.
  void set_bool(Name name, bool value);
  void set_float(Name name, float value);
  // A trigger stays set until a transition that tests it fires.
  void set_trigger(Name name);
  void reset_trigger(Name name);
  // Bools, and whether a trigger is set.
  bool get_bool(Name name) const;
  float get_float(Name name) const;

  // The current state of a layer (layer 0 unless given): empty names when nothing is loaded.
  Name state_name(int layer = 0) const;
  Name state_tag(int layer = 0) const;
  bool has_tag(Name tag, int layer = 0) const { return !tag.empty() && state_tag(layer) == tag; }
  // Time in the current state over its clip's length: 1 at the end of the clip; it keeps growing
  // past 1 for a clip that does not loop, and counts the rounds of one that loops.
  float normalized_time(int layer = 0) const;
  // Switches to a state at once (the tag changes now); its first pose and its events at time 0
  // come with the next update. False when the layer has no such state.
  bool play(Name state, int layer = 0);
  // Back to the start: every layer in its starting state (start_state, else the default), every
  // parameter at its initial value, triggers cleared. The first pose and the time-0 events come
  // with the next update, as at creation. An enemy taken out of the pool after its death starts
  // walking instead of resuming the death pose.
  void restart();

  // Whether a controller is loaded (false after a loading error: the animator then does nothing).
  bool loaded() const { return controller_ != nullptr; }
  int layer_count() const { return int(layers_.size()); }

 private:
  friend class AnimationSystem;

  struct LayerRun {
    std::uint16_t state = 0;
    bool pending_enter = true;  // first pose and time-0 events not yet played
    double time = 0;            // seconds in the state, scaled by the speeds
    std::uint32_t serial = 0;   // changes on every switch; stops the events of a state left
  };
  // Where one track of a clip writes; resolved when its state is entered.
  struct Binding {
    ObjectRef object;
    void* address = nullptr;  // component fields
    bool reported = false;    // a missing target is logged once
  };

  bool bind();  // loads the controller and joins the system; once
  // Parameters and layers as at creation; false when start_state names no state.
  bool reset_to_start();
  bool ready() const { return const_cast<Animator*>(this)->bind(); }
  int param(Name name, int kind_mask, const char* use) const;
  void report_once(std::uint64_t key, const std::string& what) const;
  std::string label() const;

  // The system's per-frame step.
  void advance(double dt);
  void update_layer(std::size_t layer, double dt);
  void switch_to(std::size_t layer, std::uint16_t state);
  bool enter(std::size_t layer);
  bool fire_events(std::size_t layer, const anim::Clip& clip, double from, double to);
  bool call_event(std::size_t layer, std::uint32_t serial, std::size_t event_index,
                  const anim::Clip& clip);
  void resolve(const anim::Clip& clip);
  void apply_pose(std::size_t layer);

  std::shared_ptr<const anim::Controller> controller_;
  std::vector<float> values_;  // per parameter; bools and triggers 0 or 1
  std::vector<LayerRun> layers_;
  std::vector<Binding> bindings_;
  AnimationSystem* system_ = nullptr;
  std::size_t system_index_ = 0;
  bool bound_ = false;
};

// Registers Animator; called once from the engine's type table.
void register_anim_types(Registry& r);

}  // namespace gf
