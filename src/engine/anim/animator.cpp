/*
 * Plays a controller's layered state machine on one object: it moves clip time, fires the clip's
 * events, takes transitions and writes the sampled pose. bind() does its work once, from
 * on_create() or an earlier call that needs the controller, and joins the AnimationSystem, which
 * then calls advance(). Within a layer the order is fixed: time and events, then a transition,
 * then the pose. Events run game code that may switch the animator off or change its state, so the
 * steps return false to end that layer's update. Controllers are shared between animators;
 * parameter values, layer runs and bindings belong to each one.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/controller.hpp"
#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace gf {

using anim::Clip;
using anim::ConditionOp;
using anim::Controller;
using anim::ParamType;
using anim::Property;
using anim::Track;
using anim::ValueKind;

namespace {
// Frame times are sums of 1/60: compare with a little slack so that a 0.5 s clip ends on
// frame 30, not 31, and an event keyed at a frame's time fires on that frame.
constexpr double kSlack = 1e-6;
// A frame long enough to go round a short loop many times fires each event this often at most.
constexpr long kMaxRounds = 64;

// One bit per parameter type, so that param() can accept several kinds at once, as get_bool()
// does.
constexpr int kBool = 1 << int(ParamType::Bool);
constexpr int kFloat = 1 << int(ParamType::Float);
constexpr int kTrigger = 1 << int(ParamType::Trigger);

// The value of a track at clip time t, `stride` floats into out.
void sample(const Track& t, float time, float* out) {
  const std::size_t n = t.times.size();
  const std::size_t s = t.stride;
  const float* v = t.values.data();
  // Before the first key and after the last the end values hold. These two exits also guarantee
  // that the search below finds a key on either side of the time.
  if (time <= t.times[0] || n == 1) {
    std::copy(v, v + s, out);
    return;
  }
  if (time >= t.times[n - 1]) {
    std::copy(v + (n - 1) * s, v + n * s, out);
    return;
  }
  // The last key at or before the time: with keys at 0, 1 and 2 s, 1.25 s gives upper_bound the
  // key at 2 s, so i is 1.
  const std::size_t i =
      std::size_t(std::upper_bound(t.times.begin(), t.times.end(), time) - t.times.begin()) - 1;
  const float* a = v + i * s;
  if (!t.linear) {
    std::copy(a, a + s, out);
    return;
  }
  const float t0 = t.times[i], t1 = t.times[i + 1];
  // With values 10 at 1 s and 20 at 2 s, 1.25 s gives f = 0.25 and the result 12.5.
  const float f = t1 > t0 ? (time - t0) / (t1 - t0) : 1.f;
  for (std::size_t k = 0; k < s; ++k)
    out[k] = a[k] + (a[s + k] - a[k]) * f;
}

void write_field(ValueKind kind, void* p, const float* v) {
  switch (kind) {
    case ValueKind::Bool:
      *static_cast<bool*>(p) = v[0] != 0.f;
      break;
    // Rounds to the nearest, halves away from zero, so an interpolated 2.5 is written as 3 and not
    // cut to 2.
    case ValueKind::Int:
      *static_cast<int*>(p) = int(std::lround(v[0]));
      break;
    case ValueKind::Float:
      *static_cast<float*>(p) = v[0];
      break;
    case ValueKind::Vec2:
      *static_cast<Vec2*>(p) = {v[0], v[1]};
      break;
    case ValueKind::Color:
      *static_cast<Color*>(p) = {v[0], v[1], v[2], v[3]};
      break;
  }
}
}  // namespace

void Animator::describe(TypeBuilder<Animator>& t) {
  t.field<&Animator::controller>("controller")
      .field<&Animator::start_state>("start_state")
      .field<&Animator::speed>("speed", Range::at_least(0))
      .check<&Animator::check_loaded>();
}

std::optional<LoadProblem> Animator::check_loaded() const {
  if (controller.empty()) return LoadProblem{"controller", "names no controller"};
  std::string error;
  // Without a system in the world the file is read directly, so the check does not depend on one.
  // Both ways hand back the reason instead of logging it.
  AnimationSystem* system = world().service<AnimationSystem>();
  const auto c = system ? system->controller(controller, &error)
                        : load_controller(world().settings().data_root, controller, &error);
  if (!c) return LoadProblem{"controller", error};
  for (const Clip& clip : c->clips) {
    for (const anim::Event& e : clip.events) {
      const auto& comps = object().components();
      // One component that answers the operation is enough; the search covers this object's
      // components, not those of its children.
      if (std::any_of(comps.begin(), comps.end(),
                      [&](const auto& comp) { return comp->type().operation(e.operation); }))
        continue;
      std::vector<std::string_view> offered;
      for (const auto& comp : comps)
        for (Name n : comp->type().operation_order)
          offered.push_back(n.text());
      return LoadProblem{"controller", c->origin + ": clip \"" + clip.name + "\": the event at " +
                                           anim::event_time_text(e) + " s calls '" +
                                           std::string(e.operation.text()) +
                                           "', which no component of '" + object().name() +
                                           "' answers" + did_you_mean(e.operation.text(), offered)};
    }
  }
  return std::nullopt;
}

void register_anim_types(Registry& r) {
  r.add<Animator>("Animator");
}

Animator::~Animator() {
  // A no-op after on_remove() or after the system's own destruction, since both leave system_
  // null.
  if (system_) system_->remove(*this);
}

void Animator::on_create() {
  bind();
}

void Animator::on_remove() {
  if (system_) system_->remove(*this);
}

std::string Animator::label() const {
  return "Animator '" + controller + "' on '" + object().name() + "'";
}

bool Animator::bind() {
  if (bound_) return controller_ != nullptr;
  // Set before anything can fail, so a failed attempt is neither repeated nor logged again by the
  // later calls that come through ready().
  bound_ = true;
  AnimationSystem* system = world().service<AnimationSystem>();
  if (!system) {
    log_line(label() + " does not play: the world has no AnimationSystem");
    return false;
  }
  if (controller.empty()) {
    log_line("Animator on '" + object().name() + "' names no controller");
    return false;
  }
  controller_ = system->controller(controller);
  if (!controller_) return false;

  // One slot for each track of the whole controller; a clip uses the run of slots that begins at
  // its first_binding.
  bindings_.resize(controller_->binding_count);
  // An unknown start state is no reason to stop: the layers then stand in their default states and
  // the animator still plays.
  if (!reset_to_start()) log_line(label() + ": no state '" + start_state + "' to start in");
  system->add(*this);
  return true;
}

bool Animator::reset_to_start() {
  const Controller& c = *controller_;
  values_.assign(c.parameters.size(), 0.f);
  for (std::size_t i = 0; i < c.parameters.size(); ++i)
    values_[i] = c.parameters[i].initial;
  bool started = start_state.empty();
  const Name start = started ? Name() : Name::intern(start_state);
  // Fresh runs have time 0 and pending_enter set, so the next update enters the state instead of
  // advancing it.
  std::vector<LayerRun> fresh(c.layers.size());
  for (std::size_t l = 0; l < c.layers.size(); ++l) {
    fresh[l].state = c.layers[l].default_state;
    // A restart must not let events of the state left behind still fire.
    if (l < layers_.size()) fresh[l].serial = layers_[l].serial + 1;
    // The name is tried in each layer; a layer without it keeps its default, and one match
    // anywhere counts as started.
    if (!start.empty()) {
      const int s = anim::find_in(c.layers[l].state_index, start);
      if (s >= 0) {
        fresh[l].state = std::uint16_t(s);
        started = true;
      }
    }
  }
  layers_.swap(fresh);
  return started;
}

void Animator::restart() {
  if (!ready()) return;
  reset_to_start();
}

// ---------------------------------------------------------------- parameters

void Animator::report_once(std::uint64_t key, const std::string& what) const {
  // The list belongs to the shared controller, so ten animators with the same wrong name log one
  // line between them.
  auto& seen = controller_->reported;
  if (std::find(seen.begin(), seen.end(), key) != seen.end()) return;  // only ever on a fault
  seen.push_back(key);
  log_line(label() + ": " + what);
}

int Animator::param(Name name, int kind_mask, const char* use) const {
  // ready() binds on demand, so a parameter set before on_create() is kept: the later bind()
  // returns early and does not reset the values.
  if (!ready()) return -1;
  const int p = controller_->parameter(name);
  if (p < 0) {
    report_once(name.hash(), "no parameter '" + std::string(name.text()) + "'");
    return -1;
  }
  if (!(kind_mask & (1 << int(controller_->parameters[std::size_t(p)].type)))) {
    // Mixing in the mask gives each wrong use its own key: a float used as a bool and as a trigger
    // is reported once for each.
    report_once(name.hash() ^ std::uint64_t(kind_mask),
                "'" + std::string(name.text()) + "' is not a " + use + " parameter");
    return -1;
  }
  return p;
}

void Animator::set_bool(Name name, bool value) {
  if (const int p = param(name, kBool, "bool"); p >= 0) values_[std::size_t(p)] = value;
}

void Animator::set_float(Name name, float value) {
  if (const int p = param(name, kFloat, "float"); p >= 0) values_[std::size_t(p)] = value;
}

void Animator::set_trigger(Name name) {
  if (const int p = param(name, kTrigger, "trigger"); p >= 0) values_[std::size_t(p)] = 1;
}

void Animator::reset_trigger(Name name) {
  if (const int p = param(name, kTrigger, "trigger"); p >= 0) values_[std::size_t(p)] = 0;
}

bool Animator::get_bool(Name name) const {
  const int p = param(name, kBool | kTrigger, "bool or trigger");
  return p >= 0 && values_[std::size_t(p)] != 0.f;
}

float Animator::get_float(Name name) const {
  const int p = param(name, kFloat, "float");
  return p >= 0 ? values_[std::size_t(p)] : 0.f;
}

// ---------------------------------------------------------------- state queries

Name Animator::state_name(int layer) const {
  if (!ready() || layer < 0 || std::size_t(layer) >= layers_.size()) return {};
  return controller_->layers[std::size_t(layer)].states[layers_[std::size_t(layer)].state].name;
}

Name Animator::state_tag(int layer) const {
  if (!ready() || layer < 0 || std::size_t(layer) >= layers_.size()) return {};
  return controller_->layers[std::size_t(layer)].states[layers_[std::size_t(layer)].state].tag;
}

float Animator::normalized_time(int layer) const {
  if (!ready() || layer < 0 || std::size_t(layer) >= layers_.size()) return 0;
  const LayerRun& run = layers_[std::size_t(layer)];
  const auto& state = controller_->layers[std::size_t(layer)].states[run.state];
  // Not wrapped: 3 s spent in a 2 s clip gives 1.5, looping or not.
  return float(run.time / controller_->clips[state.clip].length);
}

bool Animator::play(Name state, int layer) {
  if (!ready() || layer < 0 || std::size_t(layer) >= layers_.size()) return false;
  const int s = anim::find_in(controller_->layers[std::size_t(layer)].state_index, state);
  if (s < 0) return false;
  switch_to(std::size_t(layer), std::uint16_t(s));
  // After switch_to(), which clears the flag. Here the entry waits for the next update, while a
  // transition enters its state at once.
  layers_[std::size_t(layer)].pending_enter = true;
  return true;
}

// ---------------------------------------------------------------- the step

void Animator::advance(double dt) {
  if (!controller_) return;
  // live() is asked again before each layer, as an event of an earlier layer may have switched the
  // animator off. Layers write their poses in this order, so a later one wins where both key the
  // same target.
  for (std::size_t l = 0; l < layers_.size() && live(); ++l)
    update_layer(l, dt);
}

void Animator::switch_to(std::size_t layer, std::uint16_t state) {
  LayerRun& run = layers_[layer];
  run.state = state;
  run.time = 0;
  run.pending_enter = false;
  // Tells call_event() that the state was switched even when it is the same state again, which
  // comparing state numbers would miss.
  ++run.serial;
}

void Animator::update_layer(std::size_t li, double dt) {
  const anim::Layer& layer = controller_->layers[li];
  // restart() called from an event replaces layers_ and leaves this reference dangling. It also
  // changes the serial, so enter() and fire_events() return false and the update ends before the
  // reference is used again.
  LayerRun& run = layers_[li];

  if (run.pending_enter) {
    // Cleared before the events run, so that a play() called by one of them can set it again. Time
    // does not move in this update: the first pose is the one at time 0.
    run.pending_enter = false;
    if (!enter(li)) return;
  } else {
    const anim::State& s = layer.states[run.state];
    const double from = run.time;
    // A negative animator speed counts as 0, which holds the time; transitions are still tested.
    run.time += dt * double(s.speed) * double(speed > 0 ? speed : 0);
    if (!fire_events(li, controller_->clips[s.clip], from, run.time)) return;
  }

  // One transition per layer and update: the first that holds, "any" ones first.
  const anim::State& s = layer.states[run.state];
  // Counts rounds as well: in a looping 0.5 s clip, an exit time of 1.5 is reached after 0.75 s
  // and stays reached from then on.
  const double norm = run.time / controller_->clips[s.clip].length;
  auto holds = [&](const anim::Transition& t) {
    if (t.has_exit_time && norm + kSlack < double(t.exit_time)) return false;
    for (const anim::Condition& c : t.conditions) {
      const float v = values_[c.param];
      switch (c.op) {
        case ConditionOp::IsTrue:
        case ConditionOp::TriggerSet:
          if (v == 0.f) return false;
          break;
        case ConditionOp::IsFalse:
          if (v != 0.f) return false;
          break;
        case ConditionOp::Above:
          // Written as a negation so that a NaN value satisfies neither Above nor Below.
          if (!(v > c.threshold)) return false;
          break;
        case ConditionOp::Below:
          if (!(v < c.threshold)) return false;
          break;
      }
    }
    return true;
  };
  // Clears just the triggers this transition tests; others stay set for later updates or other
  // layers.
  auto consume = [&](const anim::Transition& t) {
    for (const anim::Condition& c : t.conditions)
      if (c.op == ConditionOp::TriggerSet) values_[c.param] = 0;
  };
  const anim::Transition* fired = nullptr;
  for (const anim::Transition& t : layer.any_transitions) {
    if (!holds(t)) continue;
    if (t.to == run.state && !t.to_self) {
      // Already there: the trigger is used up here, or it would replay the state later.
      consume(t);
      continue;
    }
    fired = &t;
    break;
  }
  // s is still the state the layer was in before any switch, so its own transitions are tried when
  // no "any" transition fired.
  if (!fired)
    for (const anim::Transition& t : s.transitions)
      if (holds(t)) {
        fired = &t;
        break;
      }
  if (fired) {
    // Before enter(), so that a trigger set by one of the new state's time-0 events is not wiped.
    // Time left over from the old state is dropped, as the new one starts at 0.
    consume(*fired);
    switch_to(li, fired->to);
    if (!enter(li)) return;
  }
  apply_pose(li);
}

bool Animator::enter(std::size_t li) {
  LayerRun& run = layers_[li];
  const Clip& clip = controller_->clips[controller_->layers[li].states[run.state].clip];
  // Targets are looked up before the events run and before apply_pose(), which skips tracks
  // without a target.
  resolve(clip);
  const std::uint32_t serial = run.serial;
  // Events are sorted by time, so the loop stops at the first later one. fire_events() starts just
  // above the slack and does not repeat these in the first round.
  for (std::size_t i = 0; i < clip.events.size() && clip.events[i].time <= kSlack; ++i)
    if (!call_event(li, serial, i, clip)) return false;
  return true;
}

bool Animator::fire_events(std::size_t li, const Clip& clip, double from, double to) {
  if (clip.events.empty() || to <= from) return true;
  const std::uint32_t serial = layers_[li].serial;
  const double len = clip.length;
  // Events at times in (from, to], shifted by the slack at both ends so none fires twice.
  const double lo = from + kSlack, hi = to + kSlack;
  long first_round = 0, last_round = 0;
  // Time is not wrapped, so a step can span rounds. With a 1 s clip going from 0.9 to 2.1, rounds
  // 0 to 2 are visited: an event at 0.5 fires once, in round 1, and one at 0 fires in rounds 1 and
  // 2.
  if (clip.loop) {
    first_round = long(std::floor(lo / len));
    last_round = long(std::floor(hi / len));
    // Keeps the latest rounds: 0 to 99 becomes 36 to 99, which is 64 rounds.
    if (last_round - first_round >= kMaxRounds) first_round = last_round - kMaxRounds + 1;
  }
  for (long round = first_round; round <= last_round; ++round) {
    const double base = double(round) * len;
    // The window in this round's own clip time; it may begin below 0 or end past the length, and
    // then takes in the events up to that end of the clip.
    const double t_lo = lo - base, t_hi = hi - base;
    auto it = std::upper_bound(clip.events.begin(), clip.events.end(), t_lo,
                               [](double t, const anim::Event& e) { return t < e.time; });
    for (; it != clip.events.end() && it->time <= t_hi; ++it)
      if (!call_event(li, serial, std::size_t(it - clip.events.begin()), clip)) return false;
  }
  return true;
}

bool Animator::call_event(std::size_t li, std::uint32_t serial, std::size_t index,
                          const Clip& clip) {
  const anim::Event& e = clip.events[index];
  Arg arg;
  switch (e.arg_kind) {
    case anim::Event::ArgKind::None:
      break;
    case anim::Event::ArgKind::Int:
      arg = Arg(e.int_arg);
      break;
    case anim::Event::ArgKind::Bool:
      arg = Arg(e.bool_arg);
      break;
    case anim::Event::ArgKind::String:
      arg = Arg(std::string_view(e.string_arg));
      break;
  }
  gf::send(object(), e.operation, arg);
  // The operation may have switched the animator off or moved it to another state.
  return live() && layers_[li].serial == serial;
}

void Animator::resolve(const Clip& clip) {
  for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
    const Track& t = clip.tracks[i];
    Binding& b = bindings_[clip.first_binding + i];
    // A target found earlier is kept while its object lives; otherwise the track is looked up
    // again each time a state with this clip is entered.
    if (b.object && (t.property != Property::Field || b.address)) continue;
    b.object.reset();
    b.address = nullptr;
    Object* o = t.path.empty() ? &object() : object().find_child(t.path);
    if (!o) {
      if (!b.reported)
        log_line(label() + ": clip '" + clip.name + "' keys '" + t.path +
                 "', which is not a child of the object");
      b.reported = true;
      continue;
    }
    if (t.property == Property::Field) {
      Component* c = o->get(*t.type);
      if (!c) {
        if (!b.reported)
          log_line(label() + ": clip '" + clip.name + "' keys " + t.type->name + "." +
                   t.field->name + " on '" + o->name() + "', which has no " + t.type->name);
        b.reported = true;
        continue;
      }
      b.address = t.field->address(c);
    }
    // Set last, after the address: a track whose child or component is missing keeps an empty
    // reference, and apply_pose() leaves it out.
    b.object = ObjectRef(o);
  }
}

void Animator::apply_pose(std::size_t li) {
  const LayerRun& run = layers_[li];
  const Clip& clip = controller_->clips[controller_->layers[li].states[run.state].clip];
  // A looping clip wraps, so 1.3 s in a 0.5 s clip samples at 0.3 s; one that does not loop holds
  // its last pose.
  float time = float(clip.loop ? std::fmod(run.time, double(clip.length))
                               : std::min(run.time, double(clip.length)));
  // Snaps to the end under the same slack as exit times, so the last key is written in full on the
  // frame where a transition may already leave.
  if (!clip.loop && run.time + kSlack >= clip.length) time = clip.length;
  // Room for the widest kind, a colour of four floats; a track's stride must not exceed it.
  float v[4];
  for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
    const Binding& b = bindings_[clip.first_binding + i];
    // The target may have been destroyed since the state was entered; its track then writes
    // nothing.
    Object* o = b.object.get();
    if (!o) continue;
    const Track& t = clip.tracks[i];
    sample(t, time, v);
    switch (t.property) {
      case Property::Active:
        o->set_active(v[0] != 0.f);
        break;
      case Property::Position:
        o->set_local_position({v[0], v[1]});
        break;
      case Property::Rotation:
        o->set_local_rotation(v[0]);
        break;
      case Property::Scale:
        o->set_local_scale({v[0], v[1]});
        break;
      case Property::Field:
        write_field(t.kind, b.address, v);
        break;
    }
  }
}

}  // namespace gf
