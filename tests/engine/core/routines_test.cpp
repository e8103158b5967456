/*
 * Checks on which frame routines and timed calls run. Components write entries such as "a.beat@3"
 * (label, step, frame) into one shared trace, and the tests start work by name, step the world and
 * compare the whole trace, so order counts as well as timing. The last test starts the same work
 * from names in scene data and checks that wrong names are refused at load. Frames last 1/60 s, so
 * 0.1 s is 6 frames.
 */
#include <gtest/gtest.h>

#include "test_components.hpp"

namespace gf::test {
namespace {

using Trace = std::vector<std::string>;

// Routines that note the frame they run on.
class Stepper : public Component {
 public:
  // Tells two components on one object apart in the trace. Scene data cannot set it here, so a
  // loaded timer writes "s".
  std::string label = "s";
  double pause = 0.1;

  // Routines and operations are started by the names given here; a name that is not registered is
  // not found, however the method is called in C++.
  static void describe(TypeBuilder<Stepper>& t) {
    t.routine<&Stepper::Steps>("Steps").routine<&Stepper::Zeros>("Zeros").op<&Stepper::Beat>(
        "Beat");
  }
  void note(const std::string& what) {
    trace().push_back(label + "." + what + "@" + std::to_string(world().frame_count()));
  }
  // Runs up to the first co_await inside start_routine itself, then once after each pause: with
  // 0.1 s from frame 0, the notes fall on frames 0, 6 and 12.
  Routine Steps() {
    note("start");
    co_await wait(pause);
    note("after wait");
    co_await wait(pause);
    note("end");
  }
  // A wait of 0 still gives up the rest of the frame, so the three notes fall on three successive
  // frames.
  Routine Zeros() {
    note("z0");
    co_await wait(0);
    note("z1");
    co_await next_frame();
    note("z2");
  }
  void Beat() { note("beat"); }
};

// A repeating call, a routine and a component type named in data, as a level's timer would.
class DataTimer : public Stepper {
 public:
  // Empty means no repeating call; the same goes for the routine name below.
  std::string call;
  float every = 0.1f;
  std::string routine_name;
  std::string needs;  // a component type the timer would add

  // Takes the place of Stepper's describe for this type, so Steps and Beat are registered again
  // and Zeros is not. The NameOf kinds have the names checked at load, and Range::positive()
  // refuses an interval of 0.
  static void describe(TypeBuilder<DataTimer>& t) {
    t.field<&DataTimer::call>("call", NameOf::Operation)
        .field<&DataTimer::every>("every", Range::positive())
        .field<&DataTimer::routine_name>("routine", NameOf::Routine)
        .field<&DataTimer::needs>("needs", NameOf::ComponentType)
        .routine<&DataTimer::Steps>("Steps")
        .op<&DataTimer::Beat>("Beat");
  }
  void on_first_frame() override {
    // `every` is both the first delay and the interval: armed on frame 1 with 0.1 s, the call
    // comes on frames 7 and 13.
    if (!call.empty()) call_repeating(Name::intern(call), every, every);
    if (!routine_name.empty()) start_routine(Name::intern(routine_name));
  }
};

struct RoutineFixture : Fixture {
  Stepper* a;
  Stepper* b;
  RoutineFixture() {
    // Several fixtures are built in one process, so the type is added only when it is not there
    // yet.
    if (!registry().find("Stepper")) registry().add<Stepper>("Stepper");
    // Both components sit on this one object, so switching it off or removing it through either of
    // them affects both.
    Object& o = world.create_object("Host");
    a = &o.add<Stepper>();
    b = &o.add<Stepper>();
    a->label = "a";
    b->label = "b";
    trace().clear();
  }
};

TEST(Routines, RunAtOnceThenResumeAfterGameTime) {
  RoutineFixture f;
  f.a->pause = 0.1;  // 6 frames of 1/60 s
  EXPECT_TRUE(f.a->start_routine("Steps"));
  EXPECT_EQ(trace(), (Trace{"a.start@0"}));
  f.world.run_frames(12);
  EXPECT_EQ(trace(), (Trace{"a.start@0", "a.after wait@6", "a.end@12"}));
  EXPECT_EQ(f.world.task_count(), 0u);
}

// One frame is stepped first, so the trace starts at frame 1: the first part runs at once, within
// start_routine.
TEST(Routines, WaitZeroAndNextFrameResumeOnTheNextFrame) {
  RoutineFixture f;
  f.world.step_frame();
  f.a->start_routine("Zeros");
  f.world.run_frames(3);
  EXPECT_EQ(trace(), (Trace{"a.z0@1", "a.z1@2", "a.z2@3"}));
}

// Frames go on counting while game time stands still. The 6-frame wait uses 3 frames, is held for
// 100, then uses its last 3 and resumes on frame 106.
TEST(Routines, TimeScaleZeroHoldsWaits) {
  RoutineFixture f;
  f.a->start_routine("Steps");
  f.world.run_frames(3);
  f.world.set_time_scale(0);
  f.world.run_frames(100);
  EXPECT_EQ(trace(), (Trace{"a.start@0"}));
  f.world.set_time_scale(1);
  f.world.run_frames(3);
  EXPECT_EQ(trace(), (Trace{"a.start@0", "a.after wait@106"}));
}

// On frame 2 the wait begun on frame 0 resumes before the next_frame() begun on frame 1, so the
// order within a frame is checked too.
TEST(Routines, SeveralRoutinesInterleaveAtFrameBoundaries) {
  RoutineFixture f;
  f.a->pause = 2.0 / 60.0;
  f.b->pause = 3.0 / 60.0;
  f.a->start_routine("Steps");
  f.b->start_routine("Steps");
  f.a->start_routine("Zeros");
  f.world.run_frames(6);
  EXPECT_EQ(trace(), (Trace{"a.start@0", "b.start@0", "a.z0@0", "a.z1@1", "a.after wait@2",
                            "a.z2@2", "b.after wait@3", "a.end@4", "b.end@6"}));
}

TEST(Routines, StopByNameAndOnSwitchOffAndRemoval) {
  RoutineFixture f;
  f.a->start_routine("Steps");
  f.a->start_routine("Zeros");
  // Stops only the routine of this name; Zeros on the same component runs to its end.
  f.a->stop_routine("Steps");
  f.world.run_frames(20);
  EXPECT_EQ(trace(), (Trace{"a.start@0", "a.z0@0", "a.z1@1", "a.z2@2"}));

  trace().clear();
  f.a->start_routine("Steps");
  f.a->object().set_active(false);
  f.a->object().set_active(true);  // switching back on does not bring routines back
  f.world.run_frames(20);
  EXPECT_EQ(trace(), (Trace{"a.start@20"}));

  trace().clear();
  f.b->start_routine("Steps");
  // Takes the whole host with it, component a included, so neither pointer is used after this.
  f.world.remove(f.b->object());
  f.world.run_frames(20);
  EXPECT_EQ(trace(), (Trace{"b.start@40"}));
  EXPECT_EQ(f.world.task_count(), 0u);
}

TEST(Routines, NotStartedOnASwitchedOffObject) {
  RoutineFixture f;
  f.a->object().set_active(false);
  // True says only that the name is known, not that the routine was started.
  EXPECT_TRUE(f.a->start_routine("Steps"));  // the type has it...
  EXPECT_TRUE(trace().empty());              // ...but nothing runs
  EXPECT_EQ(log().lines().size(), 1u);
}

TEST(TimedCalls, DelayedAndRepeatingCallsByOperationName) {
  RoutineFixture f;
  f.a->call_later("Beat", 0.05);           // frame 3
  f.b->call_repeating("Beat", 0.05, 0.1);  // frames 3, 9, 15
  EXPECT_TRUE(f.b->calling("Beat"));
  f.world.run_frames(16);
  EXPECT_EQ(trace(), (Trace{"a.beat@3", "b.beat@3", "b.beat@9", "b.beat@15"}));
  // A single call is no longer pending once it has run.
  EXPECT_FALSE(f.a->calling("Beat"));
  f.b->cancel_calls("Beat");
  f.world.run_frames(20);
  // The next beat was due on frame 21, well within these 20 frames, so the count of 4 shows that
  // the cancel worked.
  EXPECT_EQ(trace().size(), 4u);

  // Calls stop with their object being switched off, and a call to a missing operation logs.
  trace().clear();
  f.a->call_repeating("Beat", 0, 0.1);
  // Switched off before any frame has passed, so not even the first call with its delay of 0 may
  // run.
  f.a->object().set_active(false);
  f.world.run_frames(20);
  EXPECT_TRUE(trace().empty());
  f.a->object().set_active(true);
  // The unknown name is accepted here and reported only when the call falls due, in the step
  // below.
  f.a->call_later("NoSuchOperation", 0);
  f.world.step_frame();
  EXPECT_EQ(log().lines().back(),
            "Timed call 'NoSuchOperation' has no operation on Stepper of 'Host'");
}

TEST(TimedCalls, NamesGivenInDataAreCheckedWhenTheSceneLoads) {
  Fixture f;
  if (!registry().find("DataTimer")) registry().add<DataTimer>("DataTimer");
  // `fields` follows a comma in the text, so it needs at least one field and no comma of its own
  // at the start.
  auto scene = [](const std::string& fields) {
    return R"({"objects": [{"id": 1, "name": "Timer", "components": [{"type": "DataTimer", )" +
           fields + "}]}]}";
  };
  ASSERT_TRUE(f.world.load_scene_text(
      scene(R"("call": "Beat", "routine": "Steps", "needs": "Quiet")"), "ok.json", "Ok"))
      << log().lines().back();
  f.world.run_frames(13);
  // On frames 7 and 13 the beat comes before the routine's note; the call was set up first in
  // on_first_frame.
  EXPECT_EQ(trace(), (Trace{"s.start@1", "s.beat@7", "s.after wait@7", "s.beat@13", "s.end@13"}));

  const std::pair<const char*, const char*> bad[] = {
      {R"("call": "Beta")",
       "bad.json: object 'Timer' (id 1): DataTimer.call: no operation 'Beta' on DataTimer (did "
       "you mean 'Beat'?)"},
      {R"("routine": "Step")",
       "bad.json: object 'Timer' (id 1): DataTimer.routine: no routine 'Step' on DataTimer (did "
       "you mean 'Steps'?)"},
      {R"("needs": "Quite")",
       "bad.json: object 'Timer' (id 1): DataTimer.needs: no component type 'Quite' is "
       "registered (did you mean 'Quiet'?)"},
      {R"("call": "Beat", "every": 0)",
       "bad.json: object 'Timer' (id 1): DataTimer.every must be above 0; it is 0."},
  };
  for (const auto& [fields, line] : bad) {
    log().clear();
    EXPECT_FALSE(f.world.load_scene_text(scene(fields), "bad.json", "Bad"));
    EXPECT_EQ(std::vector<std::string>(log().lines().begin(), log().lines().end()),
              std::vector<std::string>{line});
    // A refused load leaves the scene loaded before it in place.
    EXPECT_EQ(f.world.scene_name(), "Ok");
  }
}

}  // namespace
}  // namespace gf::test
