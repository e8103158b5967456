// The game's audio as a whole: the global pause of every sound (the mute button), a master
// mute, and the list of what the sound sources did, which the frontend drains to make sound
// and tests read to see what played.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound_source.hpp"

namespace gf {

class World;
class Registry;

void register_audio_types(Registry& r);

struct SoundEvent {
  enum class Kind : std::uint8_t {
    Play,      // start `clip` from the beginning at `volume`, looping when `loop`
    Pause,     // hold the source where it is
    Unpause,   // go on from where it was held
    Stop,      // silence it; the next Play starts afresh
    Volume,    // the source's volume is now `volume`
    PauseAll,  // hold every sound, also those started while held, until ResumeAll
    ResumeAll,
    Mute,  // silence the output (sources go on), until Unmute
    Unmute,
  };
  Kind kind = Kind::Play;
  std::uint64_t source = 0;  // SoundSource::id(); 0 for the global kinds
  std::string clip;
  std::string object;  // the source's object name
  float volume = 1.f;
  bool loop = false;
  std::uint64_t frame = 0;  // World::frame_count()
};

// One per world, set with attach(). The global pause and the mute survive scene loads: the
// mute button sets them and the next scene keeps them, as the game expects.
class Audio {
 public:
  // Becomes `world`'s Audio service. The Audio must outlive the world.
  void attach(World& world);

  void pause_all();
  void resume_all();
  bool paused() const { return paused_; }
  // A second reason to hold every sound, apart from the game's pause: something drawn over the
  // game (a video advertisement). Sound goes on when neither holds it.
  void hold(bool on);
  bool held() const { return held_; }
  void set_muted(bool muted);
  bool muted() const { return muted_; }
  // Whether the source is heard now: playing, and the game neither paused nor muted.
  bool audible(const SoundSource& s) const { return s.playing() && !paused_ && !held_ && !muted_; }

  // Oldest first. Without a frontend to drain them, only the most recent kMaxEvents are kept.
  static constexpr std::size_t kMaxEvents = 4096;
  const std::deque<SoundEvent>& events() const { return events_; }
  // Moves the events out (appending to `out`) and forgets them.
  void take_events(std::vector<SoundEvent>& out);
  void clear_events() { events_.clear(); }
  // Plays of `clip` among the kept events.
  std::size_t count_played(std::string_view clip) const;

  // Sources report here; not for game code.
  void report(SoundEvent event);

 private:
  void global(SoundEvent::Kind kind);
  void set_paused(bool paused, bool held);

  World* world_ = nullptr;
  bool paused_ = false;
  bool held_ = false;
  bool muted_ = false;
  std::deque<SoundEvent> events_;
};

}  // namespace gf
