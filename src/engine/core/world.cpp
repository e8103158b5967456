/*
 * Drives the life of a scene: it advances time, runs component moments in a fixed order each
 * frame, resumes routines and timed calls, and builds, clones and removes object trees. Objects
 * come from a pool and are indexed by name and tag; components reach the run lists through
 * attach_component and start running once run_pending_starts has given them their first-frame
 * moment. Removal happens in stages: remove queues an object, the end of step_frame destroys it,
 * and its components wait in a graveyard until compact_lists has dropped the pointers to them.
 * Scene changes requested during a frame are likewise applied at its end, so running code keeps
 * its objects until then.
 */
#include "engine/core/world.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene_loader.hpp"

namespace gf {

namespace {
// Waits are compared with a little slack so that 60 frames of 1/60 s make exactly one second.
constexpr double kTimeSlack = 1e-7;

// Keeps the order of the rest, which the indexes and child lists rely on; an absent pointer is
// ignored.
void erase_one(std::vector<Object*>& v, Object* o) {
  auto it = std::find(v.begin(), v.end(), o);
  if (it != v.end()) v.erase(it);
}

// Keeps creation order, so "first with this name" is the oldest.
void insert_ordered(std::vector<Object*>& v, Object* o) {
  // Serials grow with each allocation, so a new object lands at the end, while an old one that is
  // renamed slots back in by age: serial 5 put into 3, 7, 9 goes between 3 and 7.
  auto it = std::upper_bound(v.begin(), v.end(), o, [](const Object* a, const Object* b) {
    return a->serial() < b->serial();
  });
  v.insert(it, o);
}
// True when c belongs at the end of the list. attach_component also asks this during a frame,
// because appending does not shift the entries an index loop has already passed.
bool appends(const std::vector<Component*>& list, const Component* c) {
  return list.empty() || list.back()->type().update_order <= c->type().update_order;
}

// After every component of the same or a lower update order: creation order within an order.
// Nearly every type has order 0, so this is almost always an append.
void insert_by_order(std::vector<Component*>& list, Component* c) {
  const int order = c->type().update_order;
  if (appends(list, c)) {
    list.push_back(c);
    return;
  }
  // With orders 0, 0, 5 in the list, a new component of order 0 goes in just before the 5.
  auto it = std::upper_bound(list.begin(), list.end(), order,
                             [](int o, const Component* x) { return o < x->type().update_order; });
  list.insert(it, c);
}
}  // namespace

// settings_ has to be initialised before prefabs_ and random_: both read the member, as the
// parameter has been moved from by then.
World::World(WorldSettings settings)
    : settings_(std::move(settings)),
      prefabs_(std::make_unique<PrefabLibrary>(settings_.data_root)),
      random_(settings_.random_seed) {}

World::~World() {
  // Remove every object with its moments so components can let go of services.
  for (System* s : systems_)
    s->on_scene_unload(*this);
  unload_scene();
  graveyard_.clear();
  // A Task holds a plain coroutine handle, so the frame of a suspended routine has to be destroyed
  // by hand.
  for (Task& t : tasks_)
    if (t.routine) t.routine.destroy();
}

// ---------------------------------------------------------------- frame loop

void World::step_frame(double frame_seconds) {
  ++frame_;
  unscaled_delta_ = frame_seconds;
  unscaled_time_ += frame_seconds;
  // Waits, delayed removals and physics follow the scaled clock. At a time scale of 0 they stand
  // still, yet on_frame moments still run, with a delta of 0.
  delta_ = frame_seconds * time_scale_;
  time_ += delta_;

  for (System* s : systems_)
    s->on_frame_begin(*this);
  // Runs before looping_ is set, so a component attached in these first-frame moments joins its
  // lists at once, even in the middle.
  run_pending_starts();
  looping_ = true;

  accumulator_ += delta_;
  // Runs as many whole steps as the time gathered allows and carries the rest over: 2.5 steps'
  // worth gives two steps now and leaves half a step for the next frame.
  while (accumulator_ + kTimeSlack >= kFixedStep) {
    accumulator_ -= kFixedStep;
    fixed_time_ += kFixedStep;
    run_pending_starts();
    in_physics_step_ = true;
    // An index loop, because a moment may append components and move the vector's storage. A
    // component added here has runs_ false until the next run_pending_starts, so the walk passes
    // over it.
    for (std::size_t i = 0; i < physics_list_.size(); ++i) {
      Component* c = physics_list_[i];
      if (c->runs_) {
        RunningScope running(c);
        c->on_physics_step();
      }
    }
    for (System* s : systems_)
      s->on_physics_step(*this, kFixedStep);
    in_physics_step_ = false;
  }
  // The slack can let a step run slightly early and leave a tiny negative rest.
  if (accumulator_ < 0) accumulator_ = 0;

  run_pending_starts();
  for (std::size_t i = 0; i < frame_list_.size(); ++i) {
    Component* c = frame_list_[i];
    if (c->runs_) {
      RunningScope running(c);
      c->on_frame();
    }
  }
  run_tasks();
  for (System* s : systems_)
    s->on_after_update(*this, delta_);
  for (std::size_t i = 0; i < after_list_.size(); ++i) {
    Component* c = after_list_[i];
    if (c->runs_) {
      RunningScope running(c);
      c->on_after_frame();
    }
  }
  for (System* s : systems_)
    s->on_frame_end(*this);

  looping_ = false;
  // Comes before compact_lists, which frees removed components: the pointers here must still be
  // valid for the removed_ test, and whatever is added now gets filtered there if its object dies
  // below.
  if (!ordered_later_.empty()) {
    for (Component* c : ordered_later_)
      if (!c->removed_) add_to_lists(c);
    ordered_later_.clear();
  }

  process_removals();
  apply_scene_request();
  // Sweeping comes before compacting so that a routine's locals are destroyed while its owner
  // component still exists.
  if (tasks_dirty_) sweep_tasks();
  if (lists_dirty_) compact_lists();
}

void World::run_seconds(double seconds) {
  // Adding 0.5 before the cast rounds to the nearest frame: 2.6 frames become 3, 2.4 become 2.
  const auto frames = static_cast<long>(seconds / kHeadlessFrame + 0.5);
  for (long i = 0; i < frames; ++i)
    step_frame();
}

void World::run_pending_starts() {
  if (start_list_.empty()) return;
  // A first-frame moment may add components (and so new pending starts): take the batch.
  std::size_t i = 0;
  // The size is read again on each pass, so components that become live during an on_first_frame
  // get theirs in this same call.
  while (i < start_list_.size()) {
    Component* c = start_list_[i];
    if (c->removed_ || c->started_) {
      ++i;
      continue;
    }
    if (!c->live_) {
      ++i;  // stays pending until it is live
      continue;
    }
    // The flags are set before the moment runs: if on_first_frame switches the component off,
    // update_component_state clears runs_, and setting it afterwards would undo that. Types
    // without a first-frame moment still pass through here, as runs_ depends on started_.
    c->started_ = true;
    c->start_pending_ = false;
    c->runs_ = true;
    if (c->type_->moments & moment::kFirstFrame) {
      RunningScope running(c);
      c->on_first_frame();
    }
    ++i;
  }
  std::erase_if(start_list_, [](const Component* c) { return c->started_ || c->removed_; });
}

// ---------------------------------------------------------------- objects

void World::watch_touches(bool on) {
  watch_touches_ = on;
  if (!on) forget_touched();
}

void World::note_touched(Object& o) {
  if (!watch_touches_) return;
  o.touched_ = true;
  touched_.push_back(&o);
}

void World::take_touched(std::vector<Object*>& out) {
  out.clear();
  // The swap hands over the list and keeps the caller's old buffer for the next round, so steady
  // use need not allocate.
  out.swap(touched_);
  for (Object* o : out)
    o->touched_ = false;
}

void World::forget_touched() {
  for (Object* o : touched_)
    o->touched_ = false;
  touched_.clear();
}

// Reuses a freed slot when there is one. The pool holds pointers, so an Object's address stays the
// same as the pool grows, and a reused slot gets a new serial and so counts as the newest object.
Object& World::allocate_object(std::string name) {
  Object* o;
  if (!free_.empty()) {
    o = free_.back();
    free_.pop_back();
  } else {
    pool_.push_back(std::unique_ptr<Object>(new Object()));
    o = pool_.back().get();
  }
  o->world_ = this;
  o->serial_ = next_serial_++;
  o->alive_ = true;
  o->name_ = std::move(name);
  ++live_objects_;
  return *o;
}

void World::free_object(Object& o) {
  if (o.riding_) erase_one(riders_, &o);
  o.reset();
  // The slot can be handed out again straight away, so code that keeps an object across moments
  // needs an ObjectRef rather than a raw pointer.
  ++o.generation_;  // every reference to it goes empty
  free_.push_back(&o);
  --live_objects_;
}

Object& World::create_object(std::string name, Object* parent) {
  Object& o = allocate_object(std::move(name));
  if (parent) {
    // The parent link is made before enter_scene because refresh_activation reads the parent's
    // state.
    o.parent_ = parent;
    parent->children_.push_back(&o);
  } else {
    roots_.push_back(&o);
  }
  enter_scene(o);
  return o;
}

void World::enter_scene(Object& o) {
  // Index the whole tree first so lookups by name work from the first moment on.
  struct Indexer {
    World& w;
    void operator()(Object& x) {
      x.in_scene_ = true;
      w.index_object(x);
      for (Object* c : x.children_)
        (*this)(*c);
    }
  } indexer{*this};
  indexer(o);
  refresh_activation(o);
}

void World::index_object(Object& o) {
  insert_ordered(by_name_[o.name_], &o);
  if (!o.tag_.empty()) insert_ordered(by_tag_[o.tag_.hash()], &o);
}

void World::unindex_object(Object& o) {
  // Looks the object up under its current name and tag, so rename and retag must call this before
  // they change either one.
  if (auto it = by_name_.find(o.name_); it != by_name_.end()) {
    erase_one(it->second, &o);
    if (it->second.empty()) by_name_.erase(it);
  }
  if (!o.tag_.empty())
    if (auto it = by_tag_.find(o.tag_.hash()); it != by_tag_.end()) erase_one(it->second, &o);
}

void World::rename(Object& o, std::string name) {
  unindex_object(o);
  o.name_ = std::move(name);
  index_object(o);
}

void World::retag(Object& o, Name tag) {
  unindex_object(o);
  o.tag_ = tag;
  index_object(o);
}

void World::attach_component(Object& o, std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = &o;
  raw->world_ = this;
  o.components_.push_back(std::move(c));
  ++components_added_;
  const std::uint8_t m = raw->type_->moments;
  // An insertion inside a list that is being walked would run a component twice: such a one
  // joins its lists after the frame, which is before its first moment that uses them anyway
  // unless it was made during a physics step.
  const bool defer = looping_ && (((m & moment::kPhysicsStep) && !appends(physics_list_, raw)) ||
                                  ((m & moment::kFrame) && !appends(frame_list_, raw)) ||
                                  ((m & moment::kAfterFrame) && !appends(after_list_, raw)));
  if (defer)
    ordered_later_.push_back(raw);
  else
    add_to_lists(raw);
  // A component of an object still being built outside the scene gets no moments yet; enter_scene
  // settles its state later.
  if (o.in_scene_) update_component_state(*raw);
}

void World::add_to_lists(Component* c) {
  const std::uint8_t m = c->type_->moments;
  if (m & moment::kPhysicsStep) insert_by_order(physics_list_, c);
  if (m & moment::kFrame) insert_by_order(frame_list_, c);
  if (m & moment::kAfterFrame) insert_by_order(after_list_, c);
}

// An object is active when its own switch is on and its parent, if it has one, is active. The
// change is passed down the tree, and each component gets its create, enable or disable moment on
// the way.
void World::refresh_activation(Object& o) {
  const bool active = o.active_self_ && (!o.parent_ || o.parent_->active_);
  const bool was = o.active_;
  if (active == was) {
    // Only a descendant can differ (a child re-parented under this one): settle children.
    for (std::size_t i = 0; i < o.children_.size(); ++i) {
      Object& c = *o.children_[i];
      if (c.active_ != (c.active_self_ && o.active_)) refresh_activation(c);
    }
    return;
  }
  // Stored before any moment runs, because update_component_state reads it. When switching off, it
  // also makes start_routine and schedule_call refuse new work from an on_disable.
  o.active_ = active;
  if (!active) cancel_object_tasks(o);
  for (std::size_t i = 0; i < o.components_.size(); ++i)
    update_component_state(*o.components_[i]);
  // A moment above may have switched the object again; follow what it is now.
  for (std::size_t i = 0; i < o.children_.size(); ++i)
    refresh_activation(*o.children_[i]);
}

// Brings one component in line with its object: on_create once, at the first activation, then
// on_enable or on_disable when the wanted state differs from live_. Calling it again with nothing
// changed fires no moment.
void World::update_component_state(Component& c) {
  Object& o = *c.object_;
  if (c.removed_ || !o.in_scene_) return;
  RunningScope running(&c);
  if (o.active_ && !c.created_) {
    c.created_ = true;
    c.on_create();
  }
  // Worked out after on_create, which may have disabled or removed the component.
  const bool want = o.active_ && c.enabled_ && !c.removed_;
  if (want && !c.live_) {
    c.live_ = true;
    c.on_enable();
    // Only the first enabling queues a first-frame moment. A component switched off before it
    // started is still in start_list_ and must not be added twice; one that has started runs again
    // at once when re-enabled.
    if (!c.started_ && !c.start_pending_) {
      c.start_pending_ = true;
      start_list_.push_back(&c);
    }
  } else if (!want && c.live_) {
    c.live_ = false;
    c.on_disable();
  }
  // Read from the fields rather than from want, since the moment just called may have switched the
  // component again.
  c.runs_ = c.live_ && c.started_;
}

// The object stays alive, indexed and running until process_removals at the end of the frame. A
// delay counts in scaled time, and repeated immediate requests are queued once.
void World::remove(Object& object, double delay) {
  if (!object.alive_) return;
  if (delay > 0) {
    delayed_removals_.push_back({ObjectRef(&object), time_ + delay});
    return;
  }
  if (object.removal_pending_) return;
  object.removal_pending_ = true;
  removals_.push_back(ObjectRef(&object));
}

void World::process_removals() {
  if (!delayed_removals_.empty()) {
    // An object destroyed earlier by other means has left its reference empty, and the entry is
    // simply dropped.
    for (auto& d : delayed_removals_)
      if (d.due <= time_ + kTimeSlack && d.object) remove(*d.object);
    std::erase_if(delayed_removals_, [this](const DelayedRemoval& d) {
      return !d.object || d.due <= time_ + kTimeSlack;
    });
  }
  // on_remove moments may ask for more removals: loop until none are left.
  while (!removals_.empty()) {
    std::vector<ObjectRef> batch;
    batch.swap(removals_);
    // When a parent and its child are both in the batch and the parent goes first, the child's
    // reference is empty by its turn and is skipped.
    for (ObjectRef& r : batch)
      if (Object* o = r.get()) destroy_tree(*o);
  }
}

// Moves riders below o to the root, so that destroying what carries them does not destroy them
// too.
void World::release_riders(Object& o) {
  // Getting off changes the list (and its moments may change it more): look again each time.
  for (bool found = !riders_.empty(); found;) {
    found = false;
    for (Object* r : riders_)
      if (r->is_descendant_of(o)) {
        r->set_parent(nullptr, true);
        found = true;
        break;
      }
  }
}

void World::set_riding(Object& o, bool riding) {
  // Ignoring an unchanged state keeps each rider in the list once.
  if (o.riding_ == riding) return;
  o.riding_ = riding;
  if (riding)
    riders_.push_back(&o);
  else
    erase_one(riders_, &o);
}

// The order matters: riders leave, the tree is switched off, on_remove runs while the whole tree
// is still linked and indexed, and then it is detached and discarded.
void World::destroy_tree(Object& o) {
  release_riders(o);
  // Switch the tree off first (disable moments, routines stop), then remove moments.
  if (o.active_self_ && o.in_scene_) {
    o.active_self_ = false;
    refresh_activation(o);
  }
  struct Remover {
    World& w;
    void operator()(Object& x) {
      for (auto& c : x.components_) {
        if (c->removed_) continue;
        // Set before on_remove so that nothing the moment does can enable this component again.
        // One that never had on_create gets no on_remove either.
        c->removed_ = true;
        c->runs_ = false;
        if (c->created_) {
          RunningScope running(c.get());
          c->on_remove();
        }
      }
      for (Object* child : x.children_)
        (*this)(*child);
    }
  } remover{*this};
  remover(o);

  if (o.parent_)
    erase_one(o.parent_->children_, &o);
  else if (o.in_scene_)
    erase_one(roots_, &o);
  o.parent_ = nullptr;

  discard_tree(o);
}

// Takes a tree apart without calling moments, children first.
void World::discard_tree(Object& o) {
  for (Object* child : o.children_)
    discard_tree(*child);
  o.children_.clear();
  if (o.in_scene_) unindex_object(o);
  // Must come before free_object: matching tasks to the object goes through the owner's object_
  // and lowers the object's task count.
  cancel_object_tasks(o);
  for (auto& c : o.components_) {
    c->removed_ = true;
    c->runs_ = false;
    // The run lists, the tasks and perhaps a moment still on the call stack point at this
    // component, so it is kept rather than deleted here.
    graveyard_.push_back(std::move(c));
  }
  free_object(o);
  lists_dirty_ = true;
}

void World::compact_lists() {
  auto dead = [](const Component* c) { return c->removed_; };
  std::erase_if(physics_list_, dead);
  std::erase_if(frame_list_, dead);
  std::erase_if(after_list_, dead);
  std::erase_if(start_list_, dead);
  // Last, because the filters above read removed_ through pointers to these components.
  graveyard_.clear();
  lists_dirty_ = false;
}

// Finds the oldest active object of that name; inactive ones are passed over.
Object* World::find(std::string_view name) const {
  auto it = by_name_.find(name);
  if (it == by_name_.end()) return nullptr;
  for (Object* o : it->second)
    if (o->active_) return o;
  return nullptr;
}

// Walks the same list from the back, giving the youngest active object.
Object* World::find_newest(std::string_view name) const {
  auto it = by_name_.find(name);
  if (it == by_name_.end()) return nullptr;
  for (auto o = it->second.rbegin(); o != it->second.rend(); ++o)
    if ((*o)->active_) return *o;
  return nullptr;
}

// Ignores activity, so this one can return an object that is switched off.
Object* World::find_any(std::string_view name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() || it->second.empty() ? nullptr : it->second.front();
}

Object* World::find_with_tag(Name tag) const {
  auto it = by_tag_.find(tag.hash());
  if (it == by_tag_.end()) return nullptr;
  for (Object* o : it->second)
    if (o->active_) return o;
  return nullptr;
}

// Adds to out without clearing it, oldest first.
void World::find_all_with_tag(Name tag, std::vector<Object*>& out) const {
  auto it = by_tag_.find(tag.hash());
  if (it == by_tag_.end()) return;
  for (Object* o : it->second)
    if (o->active_) out.push_back(o);
}

// The frame loop walks systems_ with iterators, so this must not be called from within a system's
// moment.
void World::remove_system(System& system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

// ---------------------------------------------------------------- routines and calls

void World::schedule_task(Task t) {
  // The count covers tasks not yet cancelled and lets cancel_object_tasks and has_routine skip the
  // scan for objects without any.
  ++t.owner->object_->task_count_;
  tasks_.push_back(t);
}

// Only marks the task. run_tasks may be walking the vector, and a routine may be cancelling itself
// while it runs, so its frame is destroyed later by sweep_tasks.
void World::cancel_task(Task& t) {
  if (t.cancelled) return;
  t.cancelled = true;
  --t.owner->object_->task_count_;
  tasks_dirty_ = true;
}

void World::start_routine(Component& owner, Routine routine, Name name) {
  if (!routine) return;
  if (!owner.object_->active_) {
    log_line("Routine '" + std::string(name.text()) + "' not started: object '" +
             owner.object_->name_ + "' is switched off");
    return;
  }
  // From here the handle is ours: each way out either destroys it or passes it to a task.
  Routine::Handle h = routine.release();
  {
    RunningScope running(&owner);
    h.resume();  // runs at once up to its first wait
  }
  if (h.done()) {
    h.destroy();
    return;
  }
  // The routine may have switched its own object off while running.
  if (!owner.object_->active_ || owner.removed_) {
    h.destroy();
    return;
  }
  Task t;
  t.routine = h;
  t.owner = &owner;
  t.name = name;
  // At time 10.0 a wait of 0.5 wakes at 10.5. The frame limit makes even a wait of 0 resume on the
  // next frame, not this one.
  t.wake = time_ + h.promise().wait_seconds;
  t.min_frame = frame_ + 1;
  schedule_task(t);
}

void World::stop_routines(Component& owner, Name name) {
  // An empty name stops all routines of the component.
  for (Task& t : tasks_)
    if (t.routine && t.owner == &owner && (name.empty() || t.name == name)) cancel_task(t);
}

void World::schedule_call(Component& owner, Name operation, double delay, double period) {
  if (!owner.object_->active_) return;
  Task t;
  t.owner = &owner;
  t.name = operation;
  t.wake = time_ + (delay > 0 ? delay : 0);
  // Without a delay the call may run in this very frame if run_tasks has yet to come, as when
  // asked for in on_frame. One asked for in on_after_frame waits for the next frame.
  t.min_frame = delay > 0 ? frame_ + 1 : frame_;
  t.period = period;
  schedule_task(t);
}

void World::cancel_calls(Component& owner, Name operation) {
  for (Task& t : tasks_)
    if (!t.routine && t.owner == &owner && (operation.empty() || t.name == operation))
      cancel_task(t);
}

bool World::has_call(const Component& owner, Name operation) const {
  for (const Task& t : tasks_)
    if (!t.routine && !t.cancelled && t.owner == &owner &&
        (operation.empty() || t.name == operation))
      return true;
  return false;
}

bool World::has_routine(const Component& owner, Name name) const {
  if (owner.object_->task_count_ == 0) return false;
  for (const Task& t : tasks_)
    if (t.routine && !t.cancelled && t.owner == &owner && (name.empty() || t.name == name))
      return true;
  return false;
}

void World::cancel_object_tasks(Object& o) {
  if (o.task_count_ == 0) return;  // the common case: no scan
  for (Task& t : tasks_)
    if (!t.cancelled && t.owner->object_ == &o) cancel_task(t);
}

void World::run_tasks() {
  // Tasks added while running wait for the next frame; index access because the vector grows.
  const std::size_t n = tasks_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Task& t = tasks_[i];
    if (t.cancelled || frame_ < t.min_frame || t.wake > time_ + kTimeSlack) continue;
    if (t.routine) {
      // The handle is copied because resuming may add tasks and move the vector, leaving t
      // dangling.
      Routine::Handle h = t.routine;
      {
        RunningScope running(t.owner);
        h.resume();
      }
      Task& after = tasks_[i];  // may have moved
      if (h.done()) {
        // Does nothing if the routine was already cancelled during its run, so the task count
        // drops once.
        cancel_task(after);
      } else if (!after.cancelled) {
        after.wake = time_ + h.promise().wait_seconds;
        after.min_frame = frame_ + 1;
      }
    } else {
      Component& c = *t.owner;
      const Name op = t.name;
      // A negative period means a single call. It is cancelled before the call, so the operation
      // can schedule itself again and has_call no longer reports this one.
      if (t.period < 0) {
        cancel_task(t);
      } else {
        // Counts from the due time, not from now, so late frames add no drift: due at 2.0, run at
        // 2.01 with period 0.5, the next is due at 2.5. After a long frame, missed calls catch up
        // one per frame. A period of 0 runs every frame.
        t.wake += t.period > 0 ? t.period : 0;
        t.min_frame = frame_ + 1;
      }
      if (!call(c, op)) {
        log_line("Timed call '" + std::string(op.text()) + "' has no operation on " +
                 c.type().name + " of '" + c.object().name() + "'");
        cancel_task(tasks_[i]);
      }
    }
  }
}

void World::sweep_tasks() {
  std::erase_if(tasks_, [](Task& t) {
    if (!t.cancelled) return false;
    if (t.routine) t.routine.destroy();
    return true;
  });
  tasks_dirty_ = false;
}

// ---------------------------------------------------------------- cloning

Object* World::instantiate(const Template& t, Object* parent) {
  if (Object* src = t.object()) return clone_tree(*src, parent);
  if (t.prefab()) return SceneBuilder::build_prefab(*this, *t.prefab(), parent);
  return nullptr;
}

Object* World::instantiate(const Template& t, Vec2 position, float rotation, Object* parent) {
  // World::prefab returns an empty template when loading fails, so the result here must be checked
  // for null.
  if (t.empty()) return nullptr;
  // Placed before entering the scene, so its first moments see where it is.
  Object* o = nullptr;
  if (Object* src = t.object()) {
    o = SceneBuilder::clone_unattached(*this, *src);
  } else {
    o = SceneBuilder::build_prefab_unattached(*this, *t.prefab());
  }
  if (!o) return nullptr;
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  } else {
    roots_.push_back(o);
  }
  o->set_position(position);
  o->set_rotation(rotation);
  enter_scene(*o);
  return o;
}

Object* World::clone_tree(Object& source, Object* parent) {
  Object* o = SceneBuilder::clone_unattached(*this, source);
  if (!o) return nullptr;
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  } else {
    roots_.push_back(o);
  }
  // Unparented clones keep the template's world placement.
  if (!parent && source.parent_) {
    o->set_position(source.position());
    o->set_rotation(source.rotation());
  }
  // Runs last, so moments see the clone linked and placed.
  enter_scene(*o);
  return o;
}

Template World::prefab(std::string_view name) {
  std::string error;
  const Prefab* p = prefabs_->get(name, &error);
  if (!p) {
    log_line(error);
    return {};
  }
  return Template(p);
}

// ---------------------------------------------------------------- scenes

bool World::scene_exists(std::string_view name) const {
  return SceneBuilder::scene_file_exists(settings_.data_root, name);
}

void World::request_scene(std::string_view name) {
  // A later request in the same frame replaces an earlier one.
  scene_request_ = std::string(name);
}

void World::apply_scene_request() {
  if (!scene_request_) return;
  std::string name = std::move(*scene_request_);
  // Cleared before loading, so a request made by the new scene's first moments is kept for the end
  // of the next frame.
  scene_request_.reset();
  load_scene_now(name);
}

void World::clear_scene() {
  for (System* s : systems_)
    s->on_scene_unload(*this);
  unload_scene();
  scene_name_.clear();
}

void World::unload_scene() {
  // Passes until none is left: a moment of the old scene may let a child go to the root on its
  // way out (a rider getting off, the hero letting go of its platform). A few passes settle any
  // scene; objects made anew at every removal would never end.
  for (int pass = 0; pass < 8 && !roots_.empty(); ++pass) {
    // Walks a copy, as destroy_tree erases from roots_. The alive_ test skips objects that a
    // moment destroyed earlier in the pass.
    const std::vector<Object*> roots = roots_;
    for (Object* o : roots)
      if (o->alive_) destroy_tree(*o);
  }
  if (!roots_.empty()) log_line("Scene unload: objects made while removing the old scene stay");
  // Requests aimed at the old scene must not carry over into the next.
  removals_.clear();
  delayed_removals_.clear();
  sweep_tasks();
  compact_lists();
}

// Logs the reason for a failure; the overload below leaves reporting to its caller.
bool World::load_scene_now(std::string_view name) {
  std::string error;
  if (load_scene_now(name, &error)) return true;
  log_line(error);
  return false;
}

bool World::load_scene_now(std::string_view name, std::string* error) {
  auto data = SceneBuilder::parse_scene_file(settings_.data_root, name, *prefabs_, error);
  return data && replace_scene(*data, name, error);
}

bool World::load_scene_text(std::string_view json, std::string_view origin,
                            std::string_view scene_name) {
  std::string error;
  auto data = SceneBuilder::parse_scene_text(json, origin, *prefabs_, &error);
  if (!data || !replace_scene(*data, scene_name, &error)) {
    log_line(error);
    return false;
  }
  return true;
}

bool World::replace_scene(const SceneData& data, std::string_view name, std::string* error) {
  // The new scene is built whole before the old one goes, so a failure keeps the old one.
  std::vector<Object*> roots;
  if (!SceneBuilder::build_scene(*this, data, &roots, error)) return false;
  for (System* s : systems_)
    s->on_scene_unload(*this);
  // The new objects must stay out of roots_ until enter_scene, since unloading destroys whatever
  // it finds there.
  unload_scene();
  scene_name_ = std::string(name);
  SceneBuilder::enter_scene(*this, roots);
  return true;
}

}  // namespace gf
