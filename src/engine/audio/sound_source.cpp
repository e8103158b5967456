/*
 * Moves a source between Stopped, Playing and Paused and reports the changes to the world's Audio
 * service. pause(), unpause() and stop() do nothing when the current state does not suit them.
 * play() restarts from any state but needs a live source; on_enable() leads to it when
 * play_on_enable is set.
 */
#include "engine/audio/sound_source.hpp"

#include <atomic>

#include "engine/audio/audio.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace gf {

namespace {
std::uint64_t next_source_id() {
  // Counting starts at 1 because 0 marks the global events.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

void report(const SoundSource& s, SoundEvent::Kind kind) {
  Audio* audio = s.world().service<Audio>();
  // Without an Audio service the event is dropped, but the caller's state change stands.
  if (!audio) return;
  SoundEvent e;
  e.kind = kind;
  e.source = s.id();
  e.clip = s.clip;
  e.object = s.object().name();
  e.volume = s.volume;
  e.loop = s.loop;
  e.frame = s.world().frame_count();
  audio->report(std::move(e));
}
}  // namespace

void SoundSource::describe(TypeBuilder<SoundSource>& t) {
  t.field<&SoundSource::clip>("clip")
      .field<&SoundSource::volume>("volume", Range::at_least(0))
      .field<&SoundSource::loop>("loop")
      .field<&SoundSource::play_on_enable>("play_on_enable")
      .field<&SoundSource::remove_after>("remove_after", Range::at_least(0));
}

void SoundSource::on_create() {
  // Taken before on_enable() can play, so the first Play event already carries the id.
  id_ = next_source_id();
  if (remove_after > 0.f) world().remove(object(), remove_after);
}

void SoundSource::on_enable() {
  if (play_on_enable) play();
}

void SoundSource::play() {
  if (!live()) return;
  state_ = SoundState::Playing;
  ++play_count_;
  report(*this, SoundEvent::Kind::Play);
}

void SoundSource::pause() {
  if (state_ != SoundState::Playing) return;
  state_ = SoundState::Paused;
  report(*this, SoundEvent::Kind::Pause);
}

void SoundSource::unpause() {
  if (state_ != SoundState::Paused) return;
  state_ = SoundState::Playing;
  report(*this, SoundEvent::Kind::Unpause);
}

void SoundSource::stop() {
  if (state_ == SoundState::Stopped) return;
  state_ = SoundState::Stopped;
  report(*this, SoundEvent::Kind::Stop);
}

void SoundSource::set_volume(float v) {
  if (v == volume) return;
  volume = v;
  // A stopped source only stores the volume; its next Play event carries it.
  if (state_ != SoundState::Stopped) report(*this, SoundEvent::Kind::Volume);
}

// A paused or looping source ignores this and keeps its state.
void SoundSource::finished() {
  // The frontend heard the end already: nothing to tell it back.
  if (!loop && state_ == SoundState::Playing) state_ = SoundState::Stopped;
}

}  // namespace gf
