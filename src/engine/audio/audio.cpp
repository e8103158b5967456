/*
 * Keeps the world-wide pause and mute flags and queues sound events until they are drained. Both
 * pause reasons go through set_paused and the mute through set_muted. They file an event only when
 * the outcome changes, in the same queue that the sources report to.
 */
#include "engine/audio/audio.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace gf {

void register_audio_types(Registry& r) {
  r.add<SoundSource>("SoundSource");
}

void Audio::attach(World& world) {
  world_ = &world;
  world.set_service<Audio>(this);
}

void Audio::pause_all() {
  set_paused(true, held_);
}

void Audio::resume_all() {
  set_paused(false, held_);
}

void Audio::hold(bool on) {
  set_paused(paused_, on);
}

// pause_all() and then hold(true) give one PauseAll, since the second call finds was and now both
// true. ResumeAll comes only once both flags are clear.
void Audio::set_paused(bool paused, bool held) {
  const bool was = paused_ || held_;
  paused_ = paused;
  held_ = held;
  const bool now = paused_ || held_;
  if (was != now) global(now ? SoundEvent::Kind::PauseAll : SoundEvent::Kind::ResumeAll);
}

void Audio::set_muted(bool muted) {
  if (muted_ == muted) return;
  muted_ = muted;
  global(muted ? SoundEvent::Kind::Mute : SoundEvent::Kind::Unmute);
}

void Audio::global(SoundEvent::Kind kind) {
  SoundEvent e;
  e.kind = kind;
  e.frame = world_ ? world_->frame_count() : 0;
  report(std::move(e));
}

void Audio::report(SoundEvent event) {
  if (events_.size() >= kMaxEvents) events_.pop_front();
  events_.push_back(std::move(event));
}

void Audio::take_events(std::vector<SoundEvent>& out) {
  out.insert(out.end(), std::make_move_iterator(events_.begin()),
             std::make_move_iterator(events_.end()));
  // The moved-from events are still in the queue, so it must be emptied here.
  events_.clear();
}

std::size_t Audio::count_played(std::string_view clip) const {
  std::size_t n = 0;
  for (const SoundEvent& e : events_)
    if (e.kind == SoundEvent::Kind::Play && e.clip == clip) ++n;
  return n;
}

}  // namespace gf
