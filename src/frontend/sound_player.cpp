/*
 * Turns each .json recipe of a folder into a mixer chunk and plays those chunks for the world's
 * sound sources on 32 mixer channels. update() settles the channel ends reported by the mixer's
 * thread, then passes the Audio service's events to handle() in order. mixer_ leads from a channel
 * to its source and by_source_ from a source to its channel. g_finished is shared with the mixer's
 * callback, so it is touched only under g_finished_mutex. open() must succeed before events have
 * any effect; until then update() discards them.
 */
#include "frontend/sound_player.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/audio/sound_source.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "frontend/synth.hpp"

namespace gf {

namespace {
constexpr int kChannels = 32;

// Channels that ended by themselves, written by the mixer's thread.
std::mutex g_finished_mutex;
std::vector<int> g_finished;
// SDL_mixer forbids calling its functions from this callback, so it only notes the channel number
// and leaves the bookkeeping to update().
void on_channel_finished(int channel) {
  std::lock_guard<std::mutex> lock(g_finished_mutex);
  g_finished.push_back(channel);
}

// Depth-first search by id. A source that left the tree while its clip played is simply not found,
// where a kept pointer would dangle.
SoundSource* find_source(const Object& o, std::uint64_t id) {
  for (const auto& c : o.components())
    if (auto* s = dynamic_cast<SoundSource*>(c.get()); s && s->id() == id) return s;
  for (const Object* child : o.children())
    if (SoundSource* s = find_source(*child, id)) return s;
  return nullptr;
}

// Sends stderr to /dev/null while it lives.
class QuietStderr {
 public:
  QuietStderr() {
    // Text buffered before the switch still belongs on the real stderr, so it is flushed first.
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    // Descriptor 2 now refers to /dev/null by itself, so `null` can be closed. If either call
    // failed, stderr stays as it was.
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    // Flushed before the descriptor is restored, so that what was buffered meanwhile also goes to
    // /dev/null.
    std::fflush(stderr);
    if (saved_ >= 0) {
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }
  // A copy would restore and close the same saved descriptor twice.
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

// Clamps first, then scales to the mixer's 0..128: 0.5 gives 64, and 1.7 gives 128.
int to_volume(float v) {
  return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME);
}
}  // namespace

bool SoundPlayer::open(const std::string& sounds_folder, std::vector<std::string>* problems,
                       std::string* error) {
  close();
  // The sound library of the system writes its own complaints to stderr while it looks for a
  // device; on a machine without one that is a screenful before our one line says so.
  {
    const QuietStderr quiet;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      *error = std::string("no audio: ") + SDL_GetError();
      return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      *error = std::string("no audio device: ") + Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
  }
  Uint16 format = 0;
  // The device may differ from what was asked for, so rate_ and channels_ take its real values and
  // the clips are made to match them.
  Mix_QuerySpec(&rate_, &format, &channels_);
  if (format != AUDIO_S16SYS || channels_ < 1) {
    *error = "the audio device does not take 16-bit samples";
    Mix_CloseAudio();
    return false;
  }
  Mix_AllocateChannels(kChannels);
  mixer_.assign(kChannels, {});
  Mix_ChannelFinished(on_channel_finished);
  open_ = true;

  namespace fs = std::filesystem;
  std::error_code ec;
  // With an error code the iterator of an unreadable folder is empty instead of throwing: open()
  // still succeeds, with no clips.
  for (const auto& e : fs::directory_iterator(sounds_folder, ec)) {
    if (e.path().extension() != ".json") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    SoundRecipe recipe;
    std::string why;
    if (!parse_sound_recipe(ss.str(), e.path().filename().string(), recipe, why)) {
      if (problems) problems->push_back(sounds_folder + "/" + why);
      continue;
    }
    const std::vector<std::int16_t> mono = synthesize(recipe, rate_);
    Clip clip;
    clip.samples.resize(mono.size() * static_cast<std::size_t>(channels_));
    // Each mono sample is repeated for every output channel: in stereo, sample 3 fills slots 6 and
    // 7.
    for (std::size_t i = 0; i < mono.size(); ++i)
      for (int c = 0; c < channels_; ++c)
        clip.samples[i * channels_ + c] = mono[i];
    if (clip.samples.empty()) continue;
    // The chunk points into clip.samples without copying. Moving the Clip into the map keeps the
    // vector's buffer, so the pointer stays good; resizing the samples later would break it.
    clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                   static_cast<Uint32>(clip.samples.size() * 2));
    if (clip.chunk) clips_.emplace(e.path().stem().string(), std::move(clip));
  }
  return true;
}

void SoundPlayer::close() {
  if (!open_) return;
  // Unhooked before the halt, so that stopping the channels here reports no ends.
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : clips_)
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
  clips_.clear();
  by_source_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  std::lock_guard<std::mutex> lock(g_finished_mutex);
  g_finished.clear();
}

void SoundPlayer::halt(int channel) {
  // Halting runs on_channel_finished, which takes the mutex itself; locking before this call would
  // deadlock.
  Mix_HaltChannel(channel);
  // Our own halt reports the channel as finished too; that is not the clip's end.
  std::lock_guard<std::mutex> lock(g_finished_mutex);
  std::erase(g_finished, channel);
  if (mixer_[channel].source) by_source_.erase(mixer_[channel].source);
  mixer_[channel] = {};
}

// Reapplies the hold to the channels in use. One paused by its own source stays paused when the
// global hold ends.
void SoundPlayer::apply_hold() {
  for (int c = 0; c < kChannels; ++c) {
    if (!mixer_[c].source) continue;
    if (held() || mixer_[c].paused)
      Mix_Pause(c);
    else
      Mix_Resume(c);
  }
}

void SoundPlayer::handle(const SoundEvent& e) {
  using K = SoundEvent::Kind;
  const auto it = by_source_.find(e.source);
  const int channel = it == by_source_.end() ? -1 : it->second;
  switch (e.kind) {
    case K::Play: {
      // A source has one channel at a time, so a new Play cuts its previous sound, even when the
      // new clip turns out to be unknown.
      if (channel >= 0) halt(channel);
      const auto clip = clips_.find(e.clip);
      if (clip == clips_.end()) {
        // Each missing clip name is reported once, however often it is played.
        if (std::find(warned_.begin(), warned_.end(), e.clip) == warned_.end()) {
          warned_.push_back(e.clip);
          std::fprintf(stderr, "gemfall: no sound '%s' in data/sounds\n", e.clip.c_str());
        }
        return;
      }
      // Channel -1 takes the first free one; a loop count of -1 repeats for ever and 0 plays once.
      const int c = Mix_PlayChannel(-1, clip->second.chunk, e.loop ? -1 : 0);
      if (c < 0 || c >= kChannels) return;  // every channel busy: this one goes unheard
      {
        // An end reported for this channel belongs to the sound it played before.
        std::lock_guard<std::mutex> lock(g_finished_mutex);
        std::erase(g_finished, c);
      }
      Mix_Volume(c, to_volume(e.volume));
      mixer_[c] = {e.source, false};
      by_source_[e.source] = c;
      // A sound started during a hold waits at its beginning until apply_hold() resumes it.
      if (held()) Mix_Pause(c);
      return;
    }
    case K::Pause:
      if (channel < 0) return;
      mixer_[channel].paused = true;
      Mix_Pause(channel);
      return;
    case K::Unpause:
      if (channel < 0) return;
      mixer_[channel].paused = false;
      // During a hold only the flag changes; apply_hold() resumes the channel later.
      if (!held()) Mix_Resume(channel);
      return;
    case K::Stop:
      if (channel >= 0) halt(channel);
      return;
    case K::Volume:
      if (channel >= 0) Mix_Volume(channel, to_volume(e.volume));
      return;
    case K::PauseAll:
      all_paused_ = true;
      apply_hold();
      return;
    case K::ResumeAll:
      all_paused_ = false;
      apply_hold();
      return;
    case K::Mute:
      muted_ = true;
      // Muting leaves the channels running, so after Unmute a sound is heard from where it has got
      // to by then.
      Mix_MasterVolume(0);
      return;
    case K::Unmute:
      muted_ = false;
      Mix_MasterVolume(MIX_MAX_VOLUME);
      return;
  }
}

void SoundPlayer::update(World& world) {
  Audio* audio = world.service<Audio>();
  if (!audio) return;
  events_.clear();
  audio->take_events(events_);
  if (!open_) return;
  // Ends first: they belong to sounds started before this frame's events.
  std::vector<int> finished;
  {
    std::lock_guard<std::mutex> lock(g_finished_mutex);
    // Swapped out so that the lock is not held while sources are being told.
    finished.swap(g_finished);
  }
  for (int c : finished) {
    // A channel without a source was already released, so its end concerns nobody.
    if (c < 0 || c >= kChannels || !mixer_[c].source) continue;
    const std::uint64_t id = mixer_[c].source;
    by_source_.erase(id);
    mixer_[c] = {};
    for (const Object* root : world.roots())
      if (SoundSource* s = find_source(*root, id)) {
        s->finished();
        break;
      }
  }
  for (const SoundEvent& e : events_)
    handle(e);
}

void SoundPlayer::suspend(bool suspended) {
  if (suspended_ == suspended) return;
  suspended_ = suspended;
  // apply_hold() indexes mixer_, which has no entries before the first open().
  if (open_) apply_hold();
}

}  // namespace gf
