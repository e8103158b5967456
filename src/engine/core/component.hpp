// The base of every behaviour attached to a scene object, engine and game alike.
//
// Moments, in this order over a component's life (none of them while its object is switched off):
//   on_create        once, when its object is first active (after the whole scene is built, so
//                    references set in the scene can be followed)
//   on_enable        each time it becomes live: object active in the hierarchy and enabled
//   on_first_frame   once, before its first physics step or frame
//   on_physics_step  every fixed physics step (0.02 s of game time), before the world steps
//   on_frame         every frame
//   on_after_frame   every frame, after all frame updates, routines and animators
//   on_disable       each time it stops being live (switched off, disabled or removed)
//   on_remove        once, when removed (only if on_create ran)
// Trigger reports (enter / stay / leave) come from the physics layer between physics steps.
// Override moments as public members: the registry detects which ones a type uses, so types
// that do not use a moment cost nothing for it.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/arg.hpp"
#include "engine/core/name.hpp"
#include "engine/core/ref.hpp"

namespace gf {

class Object;
class World;
// Registration tables (engine/core/registry.hpp); a component's header only declares describe().
template <class T>
class TypeBuilder;
class Shape;
struct TypeInfo;
class Routine;
struct Collision;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Object& object() const { return *object_; }
  // Kept beside the object pointer: per-frame code reaches the world without touching the object.
  World& world() const { return *world_; }
  const TypeInfo& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool live() const { return live_; }

  virtual void on_create() {}
  virtual void on_enable() {}
  virtual void on_first_frame() {}
  virtual void on_physics_step() {}
  virtual void on_frame() {}
  virtual void on_after_frame() {}
  virtual void on_disable() {}
  virtual void on_remove() {}
  virtual void on_trigger_enter(Shape& /*other*/) {}
  virtual void on_trigger_stay(Shape& /*other*/) {}
  virtual void on_trigger_leave(Shape& /*other*/) {}
  virtual void on_collision_enter(const Collision& /*contact*/) {}
  virtual void on_collision_leave(const Collision& /*contact*/) {}

  // Timed routines of this component, owned by its object: they stop when the object is switched
  // off or removed. A routine runs at once up to its first wait.
  void start_routine(Routine routine, Name name = {});
  // Starts the routine registered under this name; false when the type has none.
  bool start_routine(Name name);
  void stop_routine(Name name);
  void stop_all_routines();
  // Whether a routine of this name (empty: any) of this component is still to run.
  bool running(Name routine = {}) const;

  // Calls of a registered operation by name: once after delay seconds of game time, or first
  // after delay and then every period seconds.
  void call_later(Name operation, double delay);
  void call_repeating(Name operation, double delay, double period);
  void cancel_calls(Name operation);
  void cancel_all_calls();
  bool calling(Name operation) const;

  // Messages from this component's object (see engine/core/messages.hpp).
  void send(Name message, const Arg& arg = {}) const;
  void send_upward(Name message, const Arg& arg = {}) const;

 private:
  friend class World;
  friend class Object;
  friend class SceneBuilderAccess;
  Object* object_ = nullptr;
  World* world_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;
  bool created_ = false;
  bool started_ = false;
  bool start_pending_ = false;
  bool removed_ = false;
  // Cached "runs this frame": live and started. Read by the per-frame loops.
  bool runs_ = false;
};

// The component whose code the engine is running (a moment, an operation, a routine, a trigger
// report), or null: what a message tap names as the sender. Scopes nest.
Component* running_component();
class RunningScope {
 public:
  explicit RunningScope(Component* c) : previous_(current_) { current_ = c; }
  ~RunningScope() { current_ = previous_; }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  friend Component* running_component();
  static inline Component* current_ = nullptr;
  Component* previous_;
};
inline Component* running_component() {
  return RunningScope::current_;
}

}  // namespace gf
