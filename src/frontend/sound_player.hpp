// Plays the engine's sound sources through SDL_mixer: every clip of data/sounds is synthesised
// at load, then the Audio service's events start, pause and stop mixer channels. The game's
// global pause and mute, and the window losing focus, silence them.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio.hpp"

namespace gf {

class World;

class SoundPlayer {
 public:
  SoundPlayer() = default;
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;
  ~SoundPlayer() { close(); }

  // Opens the audio device and makes every clip. False with a reason when there is no audio
  // device (the game then runs silent); clips that do not parse go to `problems`.
  bool open(const std::string& sounds_folder, std::vector<std::string>* problems,
            std::string* error);
  void close();
  bool is_open() const { return open_; }

  // Drains the world's Audio service and tells sources whose clip has ended.
  void update(World& world);
  // Focus lost or app in the background: everything holds, without changing the game's state.
  void suspend(bool suspended);

  std::size_t clips() const { return clips_.size(); }

 private:
  struct Clip {
    std::vector<std::int16_t> samples;  // interleaved, in the device's channel count
    Mix_Chunk* chunk = nullptr;
  };
  struct Channel {
    std::uint64_t source = 0;  // 0: free
    bool paused = false;       // by its source
  };
  void handle(const SoundEvent& e);
  void halt(int channel);
  bool held() const { return all_paused_ || suspended_; }
  void apply_hold();

  bool open_ = false;
  int rate_ = 44100, channels_ = 2;
  std::unordered_map<std::string, Clip> clips_;
  std::unordered_map<std::uint64_t, int> by_source_;
  std::vector<Channel> mixer_;
  std::vector<SoundEvent> events_;
  std::vector<std::string> warned_;
  bool all_paused_ = false, muted_ = false, suspended_ = false;
};

}  // namespace gf
