// A sound that an object plays: the background music, a lever's pull, an enemy's shot, or a
// one-shot sound object cloned from a template that plays as it appears.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.hpp"

namespace gf {

enum class SoundState : std::uint8_t { Stopped, Playing, Paused };

// Clip names refer to data/sounds/<clip>.json; the frontend turns them into sound. Headless, the
// source keeps its state and reports what it does to the world's Audio service (when there is
// one), which tests and the frontend read. A source that is not live (object hidden, component
// disabled) cannot play; switching it off stops it.
class SoundSource : public Component {
 public:
  std::string clip;
  float volume = 1.f;
  bool loop = false;
  // Plays each time it becomes live: music objects switched on, sound objects as they are cloned.
  bool play_on_enable = false;
  // Seconds of game time after its creation at which the object removes itself; 0 keeps it.
  // One-shot sound objects set this to their clip's length; a template of them kept in the scene
  // stays switched off (it is created, and would count down, when first switched on).
  float remove_after = 0.f;

  static void describe(TypeBuilder<SoundSource>& t);
  void on_create() override;
  void on_enable() override;
  void on_disable() override { stop(); }

  // From the start, also when already playing.
  void play();
  void pause();
  void unpause();
  void stop();
  void set_volume(float v);
  // The frontend's word that a clip without loop has played to its end.
  void finished();

  SoundState state() const { return state_; }
  bool playing() const { return state_ == SoundState::Playing; }
  // How many times play() started it: the frontend restarts the clip when this moves.
  std::uint32_t play_count() const { return play_count_; }
  // Unique while the program runs; names the source in the Audio service's events.
  std::uint64_t id() const { return id_; }

 private:
  SoundState state_ = SoundState::Stopped;
  std::uint32_t play_count_ = 0;
  std::uint64_t id_ = 0;
};

}  // namespace gf
