// The world runs one scene at a time on a deterministic clock. It owns the objects, the frame
// loop, timed routines and calls, removal, cloning, scene loading and the engine's services.
//
// One frame, in order:
//   1. clock: game time advances by the frame time times the time scale
//   2. systems' frame begin (input is latched here)
//   3. first-frame moments of components that are new and live
//   4. 0..n fixed physics steps of 0.02 s from the accumulated game time: components' physics
//      steps, then the systems' step (the physics world, trigger reports)
//   5. components' frame moments
//   6. timed routines and calls that are due
//   7. systems' after-update (animators)
//   8. components' after-frame moments, then the systems' frame end
//   9. removals due, then a requested scene load
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/name.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"

namespace gf {

class World;
class PrefabLibrary;
struct SceneData;

// Engine subsystems hook into the frame here (physics, animators, audio, UI, input).
class System {
 public:
  virtual ~System() = default;
  virtual void on_frame_begin(World&) {}
  virtual void on_physics_step(World&, double /*step*/) {}
  virtual void on_after_update(World&, double /*dt*/) {}
  virtual void on_frame_end(World&) {}
  // Before the objects of the old scene are removed by a scene load.
  virtual void on_scene_unload(World&) {}
};

struct WorldSettings {
  // Folder holding scenes/, prefabs/ and the other data folders.
  std::string data_root = "data";
  std::uint64_t random_seed = 1;
};

class World {
 public:
  static constexpr double kFixedStep = 0.02;
  static constexpr double kHeadlessFrame = 1.0 / 60.0;

  explicit World(WorldSettings settings = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  const WorldSettings& settings() const { return settings_; }

  // ---- frame loop
  // Runs one frame of `frame_seconds` of real time (scaled by the time scale).
  void step_frame(double frame_seconds = kHeadlessFrame);
  void run_frames(int n) {
    for (int i = 0; i < n; ++i)
      step_frame();
  }
  void run_seconds(double seconds);

  // ---- time (seconds of game time; delta_time is the fixed step inside physics steps)
  double time() const { return time_; }
  double delta_time() const { return in_physics_step_ ? kFixedStep : delta_; }
  double unscaled_delta_time() const { return unscaled_delta_; }
  double unscaled_time() const { return unscaled_time_; }
  double fixed_time() const { return fixed_time_; }
  double time_scale() const { return time_scale_; }
  void set_time_scale(double scale) { time_scale_ = scale < 0 ? 0 : scale; }
  std::uint64_t frame_count() const { return frame_; }
  // Counts the components ever attached: caches of an object's components compare it.
  std::uint64_t components_added() const { return components_added_; }
  int target_frame_rate() const { return target_frame_rate_; }
  void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }

  // ---- objects whose transform, parent or layer was written, for the physics layer to look
  // at those alone. Kept only while something watches; each object is listed once until taken.
  void watch_touches(bool on);
  void note_touched(Object& o);
  // Hands over the list (swapped into `out`) and starts a new one.
  void take_touched(std::vector<Object*>& out);
  // Drops what was listed since the last take.
  void forget_touched();

  // ---- objects
  // A new active object at the scene root or under `parent`.
  Object& create_object(std::string name, Object* parent = nullptr);
  // Removal at the end of this frame, or after `delay` seconds of game time. Until then the
  // object exists and still receives messages.
  void remove(Object& object, double delay = 0);
  // Clones a template: a scene object (with its components' current field values, references
  // inside the clone pointing inside the clone) or a prefab. The clone's name is the template's
  // name + "(Clone)". Returns null for an empty template or a prefab that failed to build.
  // The clone comes out switched on whatever its template's own flag: a scene keeps its templates
  // (bullets, sound objects, the enemy of a pool) switched off so they take no part in the level,
  // and a clone is the live copy. Its children keep their own flags. A caller that wants it off
  // (a pool filling up) switches it off after; it has then had its creation moments.
  Object* instantiate(const Template& t, Object* parent = nullptr);
  Object* instantiate(const Template& t, Vec2 position, float rotation, Object* parent = nullptr);

  // First active object with this name / tag, in creation order.
  Object* find(std::string_view name) const;
  Object* find_with_tag(Name tag) const;
  // The newest active object with this name: the latest of several clones of one template.
  Object* find_newest(std::string_view name) const;
  // The oldest object with this name, switched off or not (tools and tests; game code uses find).
  Object* find_any(std::string_view name) const;
  void find_all_with_tag(Name tag, std::vector<Object*>& out) const;
  const std::vector<Object*>& roots() const { return roots_; }
  std::size_t object_count() const { return live_objects_; }

  // ---- scenes
  // Applied after the current frame; every object of the old scene is removed. A scene without
  // a file, or one that fails to load, is logged and the current scene goes on.
  void request_scene(std::string_view name);
  // Loads at once (program start, tests). Returns false and logs when the scene cannot load.
  bool load_scene_now(std::string_view name);
  // The same, the reason in *error instead of the log (tools print it where they print errors).
  bool load_scene_now(std::string_view name, std::string* error);
  // Loads a scene from JSON text (tests); `origin` names it in errors.
  bool load_scene_text(std::string_view json, std::string_view origin, std::string_view scene_name);
  const std::string& scene_name() const { return scene_name_; }
  // Whether a scene of that name has a file (a level that is not built yet has none).
  bool scene_exists(std::string_view name) const;
  // Removes every object at once, with their moments (before tearing down systems).
  void clear_scene();
  PrefabLibrary& prefabs() { return *prefabs_; }
  // A prefab template by name from data/prefabs; empty (and logged) when it cannot load.
  Template prefab(std::string_view name);

  // ---- services and systems (not owned; they must outlive their use by the world)
  template <class T>
  T* service() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <class T>
  void set_service(T* s) {
    services_[typeid(T)] = s;
  }
  void add_system(System& system) { systems_.push_back(&system); }
  void remove_system(System& system);

  Random& random() { return random_; }

  // ---- routines and timed calls (used through Component)
  void start_routine(Component& owner, Routine routine, Name name);
  void stop_routines(Component& owner, Name name);  // empty name: all of the component
  void schedule_call(Component& owner, Name operation, double delay, double period);
  void cancel_calls(Component& owner, Name operation);  // empty name: all of the component
  bool has_call(const Component& owner, Name operation) const;
  bool has_routine(const Component& owner, Name name) const;  // empty name: any
  std::size_t task_count() const { return tasks_.size(); }

 private:
  friend class Object;
  friend class Component;
  friend class SceneBuilderAccess;

  struct Task {
    Routine::Handle routine;  // empty for a timed call
    Component* owner = nullptr;
    Name name;
    double wake = 0;
    std::uint64_t min_frame = 0;
    double period = -1;  // calls: < 0 once
    bool cancelled = false;
  };

  Object& allocate_object(std::string name);
  void free_object(Object& o);
  void enter_scene(Object& o);  // indexes and lifecycle for a built tree
  void index_object(Object& o);
  void unindex_object(Object& o);
  void rename(Object& o, std::string name);
  void retag(Object& o, Name tag);
  void attach_component(Object& o, std::unique_ptr<Component> c);
  void add_to_lists(Component* c);
  void refresh_activation(Object& o);
  // Riders below `o` (not `o` itself) get off at the scene root where they are.
  void release_riders(Object& o);
  void set_riding(Object& o, bool riding);
  void update_component_state(Component& c);
  void run_pending_starts();
  void run_tasks();
  void schedule_task(Task t);
  void cancel_task(Task& t);
  void cancel_object_tasks(Object& o);
  void sweep_tasks();
  void process_removals();
  void destroy_tree(Object& o);
  void discard_tree(Object& o);  // frees a tree that never entered the scene, or is leaving it
  void compact_lists();
  void apply_scene_request();
  void unload_scene();
  bool replace_scene(const SceneData& data, std::string_view name, std::string* error);
  Object* clone_tree(Object& source, Object* parent);

  WorldSettings settings_;
  std::unique_ptr<PrefabLibrary> prefabs_;
  Random random_;

  double time_ = 0, delta_ = 0, unscaled_delta_ = 0, unscaled_time_ = 0, fixed_time_ = 0;
  double accumulator_ = 0, time_scale_ = 1;
  std::uint64_t frame_ = 0;
  std::uint64_t components_added_ = 1;
  int target_frame_rate_ = 60;
  bool in_physics_step_ = false;

  bool watch_touches_ = false;
  std::vector<Object*> touched_;
  std::vector<std::unique_ptr<Object>> pool_;
  std::vector<Object*> free_;
  std::vector<Object*> roots_;
  // Objects riding a platform, switched off or not: a handful at most (the hero, a cube).
  std::vector<Object*> riders_;
  std::size_t live_objects_ = 0;
  std::uint64_t next_serial_ = 1;

  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<Object*>, StringHash, std::equal_to<>> by_name_;
  std::unordered_map<std::uint64_t, std::vector<Object*>, NameHash> by_tag_;

  // Components per moment, in creation order; removed ones are compacted after the frame.
  std::vector<Component*> physics_list_, frame_list_, after_list_, start_list_;
  std::vector<std::unique_ptr<Component>> graveyard_;
  bool lists_dirty_ = false;
  // Inside the frame's walks of the lists above; components that would be inserted inside one
  // wait in ordered_later_ until the frame ends.
  bool looping_ = false;
  std::vector<Component*> ordered_later_;

  std::vector<Task> tasks_;
  bool tasks_dirty_ = false;

  std::vector<ObjectRef> removals_;
  struct DelayedRemoval {
    ObjectRef object;
    double due;
  };
  std::vector<DelayedRemoval> delayed_removals_;

  std::optional<std::string> scene_request_;
  std::string scene_name_;

  std::unordered_map<std::type_index, void*> services_;
  std::vector<System*> systems_;
};

}  // namespace gf
