// Sound sources and the global pause: what each control does to a source's state, what the
// frontend is told, music switched on and off with its object, one-shot sounds cloned from a
// template.
#include "engine/audio/audio.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace gf {
namespace {

using Kind = SoundEvent::Kind;

// Reduces the recorded events to their kinds, in the order they were recorded, so a test can
// compare a whole sequence at once. The result is a separate copy, so later events do not alter
// it.
std::vector<Kind> kinds(const Audio& a) {
  std::vector<Kind> k;
  for (const SoundEvent& e : a.events())
    k.push_back(e.kind);
  return k;
}

// The member order matters: members are destroyed in reverse, so the world and its sources go
// first, while the audio object still exists. Attaching in the constructor means each source a
// test creates already has an audio service.
struct AudioFixture {
  Audio audio;
  World world;
  AudioFixture() { audio.attach(world); }
  // Names the object after the clip, so the clip and object fields of its events hold the same
  // text. The clip is set after add returns, so nothing that happens during add can see it.
  SoundSource& source(const char* clip) {
    auto& s = world.create_object(clip).add<SoundSource>();
    s.clip = clip;
    return s;
  }
};

TEST(SoundSource, ControlsMoveTheStateAndTellTheFrontendOnlyOfChanges) {
  enum class Op { Play, Pause, Unpause, Stop };
  struct Case {
    const char* what;
    std::vector<Op> ops;
    SoundState state;
    std::vector<Kind> events;
  };
  // Each row lists the operations, the final state and the complete event list. An empty list
  // therefore asserts that a control with nothing to change stays silent.
  const Case cases[] = {
      {"play", {Op::Play}, SoundState::Playing, {Kind::Play}},
      {"play twice restarts", {Op::Play, Op::Play}, SoundState::Playing, {Kind::Play, Kind::Play}},
      {"pause", {Op::Play, Op::Pause}, SoundState::Paused, {Kind::Play, Kind::Pause}},
      {"unpause",
       {Op::Play, Op::Pause, Op::Unpause},
       SoundState::Playing,
       {Kind::Play, Kind::Pause, Kind::Unpause}},
      {"stop", {Op::Play, Op::Stop}, SoundState::Stopped, {Kind::Play, Kind::Stop}},
      {"stop while paused",
       {Op::Play, Op::Pause, Op::Stop},
       SoundState::Stopped,
       {Kind::Play, Kind::Pause, Kind::Stop}},
      {"pause when stopped", {Op::Pause}, SoundState::Stopped, {}},
      {"unpause when playing", {Op::Play, Op::Unpause}, SoundState::Playing, {Kind::Play}},
      {"stop when stopped", {Op::Stop}, SoundState::Stopped, {}},
  };
  // A fresh fixture for each row keeps events of earlier rows out of the comparison.
  for (const Case& c : cases) {
    AudioFixture f;
    SoundSource& s = f.source("lever");
    for (Op op : c.ops) {
      switch (op) {
        case Op::Play:
          s.play();
          break;
        case Op::Pause:
          s.pause();
          break;
        case Op::Unpause:
          s.unpause();
          break;
        case Op::Stop:
          s.stop();
          break;
      }
    }
    EXPECT_EQ(s.state(), c.state) << c.what;
    EXPECT_EQ(kinds(f.audio), c.events) << c.what;
  }
}

TEST(SoundSource, PlaysAreListedWithClipObjectAndFrame) {
  AudioFixture f;
  SoundSource& s = f.source("shot");
  s.volume = 0.5f;
  // Running frames first gives the event a frame number that differs from the starting value;
  // playing straight away could not show that the frame is recorded.
  f.world.run_frames(3);
  s.play();
  // Stops the test here on a wrong count, because the next line indexes the list.
  ASSERT_EQ(f.audio.events().size(), 1u);
  const SoundEvent& e = f.audio.events()[0];
  EXPECT_EQ(e.clip, "shot");
  EXPECT_EQ(e.object, "shot");
  EXPECT_EQ(e.frame, 3u);
  EXPECT_EQ(e.source, s.id());
  EXPECT_FLOAT_EQ(e.volume, 0.5f);
  EXPECT_EQ(f.audio.count_played("shot"), 1u);
  EXPECT_EQ(s.play_count(), 1u);

  std::vector<SoundEvent> drained;
  // Hands the events over and leaves the list empty, so the reference e taken from that list must
  // not be used after this call.
  f.audio.take_events(drained);
  EXPECT_EQ(drained.size(), 1u);
  EXPECT_TRUE(f.audio.events().empty());
}

TEST(SoundSource, GlobalPauseHoldsEverySoundWithoutChangingTheSources) {
  AudioFixture f;
  SoundSource& music = f.source("theme");
  music.loop = true;
  music.play();
  f.audio.pause_all();
  f.audio.pause_all();  // already paused: nothing new
  EXPECT_TRUE(f.audio.paused());
  // The global pause belongs to the audio object, not to the source: the state stays Playing while
  // audible() turns false.
  EXPECT_TRUE(music.playing());
  EXPECT_FALSE(f.audio.audible(music));
  SoundSource& hurt = f.source("hurt");
  hurt.play();  // started while paused: held too, heard on resume
  EXPECT_FALSE(f.audio.audible(hurt));
  f.audio.resume_all();
  EXPECT_TRUE(f.audio.audible(music));
  EXPECT_TRUE(f.audio.audible(hurt));
  f.audio.set_muted(true);
  EXPECT_FALSE(f.audio.audible(music));
  // Six calls give five events, since the second pause_all adds none. The play made under the
  // pause is still recorded at once, between PauseAll and ResumeAll.
  EXPECT_EQ(kinds(f.audio), (std::vector<Kind>{Kind::Play, Kind::PauseAll, Kind::Play,
                                               Kind::ResumeAll, Kind::Mute}));
}

TEST(SoundSource, MusicFollowsItsObjectAndSwitchedOffSourcesCannotPlay) {
  AudioFixture f;
  ASSERT_TRUE(f.world.load_scene_text(R"({"objects": [
    {"id": 1, "name": "Camera", "components": [
      {"type": "SoundSource", "clip": "castle", "loop": true, "play_on_enable": true}]},
    {"id": 2, "name": "DarkTheme", "active": false, "components": [
      {"type": "SoundSource", "clip": "castle_dark", "loop": true, "play_on_enable": true}]}
  ]})",
                                      "music.json", "Music"));
  auto& castle = *f.world.find("Camera")->get<SoundSource>();
  EXPECT_TRUE(castle.playing());
  EXPECT_EQ(f.audio.count_played("castle_dark"), 0u);

  castle.set_enabled(false);  // the music switched off
  EXPECT_EQ(castle.state(), SoundState::Stopped);
  // A disabled source refuses to play: the state stays Stopped and, as the totals at the end show,
  // the attempt is not counted.
  castle.play();
  EXPECT_EQ(castle.state(), SoundState::Stopped);
  castle.set_enabled(true);
  EXPECT_TRUE(castle.playing());

  // The object is switched off and find() returns active objects only, so it is picked out of the
  // root list by name.
  Object* dark = nullptr;
  for (Object* o : f.world.roots())
    if (o->name() == "DarkTheme") dark = o;
  ASSERT_TRUE(dark);
  dark->set_active(true);
  EXPECT_TRUE(dark->get<SoundSource>()->playing());
  dark->set_active(false);
  EXPECT_EQ(dark->get<SoundSource>()->state(), SoundState::Stopped);
  // Two plays for "castle": one on loading and one on enabling again. "castle_dark" has one, from
  // switching its object on.
  EXPECT_EQ(f.audio.count_played("castle"), 2u);
  EXPECT_EQ(f.audio.count_played("castle_dark"), 1u);
}

TEST(SoundSource, OneShotSoundsPlayAsTheyAreClonedAndGoAway) {
  AudioFixture f;
  Object& tmpl = f.world.create_object("HurtSound");
  auto& s = tmpl.add<SoundSource>();
  s.clip = "hurt";
  // Set after add has already enabled the component, so it first takes effect on a later enable,
  // such as that of the clone.
  s.play_on_enable = true;
  s.remove_after = 0.5f;
  tmpl.set_active(false);  // a template waits switched off
  f.audio.clear_events();

  f.world.run_frames(2);
  Object* clone = f.world.instantiate(Template(&tmpl));
  ASSERT_TRUE(clone);
  clone->set_active(true);
  EXPECT_EQ(f.audio.count_played("hurt"), 1u);
  EXPECT_EQ(f.audio.events().back().object, "HurtSound(Clone)");
  ObjectRef ref(clone);
  // The sound is removed after 0.5 s, so 0.6 s leaves a margin of several frames. Removing the
  // clone clears the reference and also ends its sound, which is why the last event is a Stop.
  f.world.run_seconds(0.6);
  EXPECT_FALSE(ref);
  EXPECT_EQ(f.audio.events().back().kind, Kind::Stop);
}

// No Audio is attached to this world. Play and pause must still work, because the state lives in
// the source itself and not in the service.
TEST(SoundSource, WithoutAnAudioServiceSourcesStillKeepTheirState) {
  World world;
  auto& s = world.create_object("quiet").add<SoundSource>();
  s.play();
  s.pause();
  EXPECT_EQ(s.state(), SoundState::Paused);
}

}  // namespace
}  // namespace gf
