#include <stdexcept>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::engine {
namespace {

// Records the frame on which a routine's wait ended.
class Waiter : public Component {
public:
    std::int64_t wokeOnFrame = -1;
    int steps = 0;

    std::int64_t Frame() const { return Engine::Current().GetTime().FrameCount(); }
};

using RoutineTest = testing::EngineFixture;

Routine SleepScaled(Waiter& self, double seconds) {
    co_await WaitSeconds{seconds};
    self.wokeOnFrame = self.Frame();
}

Routine SleepUnscaled(Waiter& self, double seconds) {
    co_await WaitSecondsUnscaled{seconds};
    self.wokeOnFrame = self.Frame();
}

TEST_F(RoutineTest, TimedWaitsWakeOnTheExactFrame) {
    struct Case {
        double seconds;
        std::int64_t frame;  // the clock advances 1/30 s a frame
    };
    for (Case c :
         {Case{0, 1}, Case{1.0 / 30, 1}, Case{0.5, 15}, Case{1.0, 30}, Case{0.2 / 1.5, 4}, Case{2.0, 60}}) {
        RestartEngine();
        Waiter& waiter = GameObject::Create("W").AddComponent<Waiter>();
        waiter.StartRoutine(SleepScaled(waiter, c.seconds));
        for (std::int64_t frame = 1; frame < c.frame; ++frame) Frames(1);
        EXPECT_EQ(waiter.wokeOnFrame, -1) << c.seconds << " s woke early";
        Frames(1);
        EXPECT_EQ(waiter.wokeOnFrame, c.frame) << c.seconds << " s";
    }
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsOnly) {
    Waiter& scaled = GameObject::Create("Scaled").AddComponent<Waiter>();
    Waiter& unscaled = GameObject::Create("Unscaled").AddComponent<Waiter>();
    scaled.StartRoutine(SleepScaled(scaled, 0.5));
    unscaled.StartRoutine(SleepUnscaled(unscaled, 0.5));
    GetEngine().GetTime().SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(scaled.wokeOnFrame, -1);
    EXPECT_EQ(unscaled.wokeOnFrame, 15);
    GetEngine().GetTime().SetTimeScale(1);
    Frames(15);
    EXPECT_EQ(scaled.wokeOnFrame, 45);
}

// Coroutine parameters are copied into the routine's frame; lambda captures would dangle.
Routine WaitForGate(Waiter& self, const bool* open) {
    WaitUntil gate{[open] { return *open; }};  // named: g++ 12 destroys such temporaries twice
    co_await gate;
    ++self.steps;
}

Routine FollowRoutine(Waiter& self, RoutineHandle gate) {
    co_await WaitRoutine{gate};
    self.wokeOnFrame = self.Frame();
    co_await WaitFixedStep{};
    ++self.steps;
}

Routine CountFrames(Waiter& self) {
    for (;;) {
        ++self.steps;
        co_await NextFrame{};
    }
}

Routine DestroyOwnerThenStep(Waiter& self) {
    co_await NextFrame{};
    self.Owner().Destroy();
    co_await NextFrame{};
    ++self.steps;  // never reached: the owner is gone by the next frame
}

// Sets its flag when destroyed, as a routine's locals are when its frame goes.
struct EndMark {
    bool& ended;
    ~EndMark() { ended = true; }
};

Routine EndSelfAfterAFrame(Waiter& self, const RoutineHandle* own, bool& ended, bool byOwner) {
    EndMark mark{ended};
    co_await NextFrame{};
    if (byOwner) {
        self.SetEnabled(false);
    } else {
        self.StopRoutine(*own);
    }
    co_await NextFrame{};
    ++self.steps;
}

Routine ThrowAfterAFrame(Waiter&) {
    co_await NextFrame{};
    throw std::runtime_error("bad map");
}

TEST_F(RoutineTest, ConditionsRoutinesAndFixedSteps) {
    bool open = false;
    Waiter& waiter = GameObject::Create("W").AddComponent<Waiter>();
    RoutineHandle gate = waiter.StartRoutine(WaitForGate(waiter, &open));
    waiter.StartRoutine(FollowRoutine(waiter, gate));
    Frames(3);
    EXPECT_EQ(waiter.steps, 0);
    open = true;
    Frames(1);
    EXPECT_EQ(waiter.steps, 1);
    EXPECT_EQ(waiter.wokeOnFrame, 4) << "the waiter goes on in the frame its routine ends";
    Frames(1);
    EXPECT_EQ(waiter.steps, 2);
}

Routine FixedStepThenNextFrame(int& wakes) {
    for (;;) {
        co_await WaitFixedStep{};
        ++wakes;
        co_await NextFrame{};
        ++wakes;
    }
}

Routine Waits(int& wakes, int count, bool onFixedSteps) {
    for (int i = 0; i < count; ++i) {
        if (onFixedSteps) {
            co_await WaitFixedStep{};
        } else {
            co_await NextFrame{};
        }
        ++wakes;
    }
}

// One fixed step and one frame a frame here. However another routine ends, waiting on a fixed step
// or not, the routines waiting on one are still woken, and one that waits on one now and then is
// woken every time.
TEST_F(RoutineTest, FixedStepsWakeEveryWaiterWhateverEndsAnother) {
    enum class End { Stopped, OwnerDisabled, OwnerDestroyed, Finished };
    for (bool onFixedSteps : {true, false}) {
        for (End end : {End::Stopped, End::OwnerDisabled, End::OwnerDestroyed, End::Finished}) {
            RestartEngine();
            int stepperWakes = 0;
            int otherWakes = 0;
            Waiter& stepper = GameObject::Create("Stepper").AddComponent<Waiter>();
            Waiter& other = GameObject::Create("Other").AddComponent<Waiter>();
            stepper.StartRoutine(FixedStepThenNextFrame(stepperWakes));
            RoutineHandle ending =
                other.StartRoutine(Waits(otherWakes, end == End::Finished ? 1 : 100, onFixedSteps));
            if (end == End::Stopped) other.StopRoutine(ending);
            if (end == End::OwnerDisabled) other.SetEnabled(false);
            if (end == End::OwnerDestroyed) other.Owner().Destroy();
            Frames(6);
            const std::string how =
                std::to_string(static_cast<int>(end)) + (onFixedSteps ? " fixed" : " frame");
            EXPECT_EQ(stepperWakes, 6) << how;
            // A destroy waits for the frame's end: that frame still wakes the routine once.
            EXPECT_EQ(otherWakes, end == End::Finished || end == End::OwnerDestroyed ? 1 : 0) << how;
            EXPECT_FALSE(GetEngine().Routines().IsRunning(ending)) << how;
        }
    }
}

TEST_F(RoutineTest, DisablingOrStoppingEndsRoutines) {
    Waiter& waiter = GameObject::Create("W").AddComponent<Waiter>();
    waiter.StartRoutine(CountFrames(waiter));
    Frames(2);
    EXPECT_EQ(waiter.steps, 3);
    waiter.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(waiter.steps, 3);
    EXPECT_EQ(GetEngine().Routines().Count(), 0u);

    waiter.SetEnabled(true);
    RoutineHandle handle = waiter.StartRoutine(CountFrames(waiter));
    waiter.StopRoutine(handle);
    Frames(2);
    EXPECT_EQ(waiter.steps, 4);
}

// Ended while it runs, a routine keeps its frame until it suspends; it goes, locals and all, by the
// end of that frame, and is not resumed again.
TEST_F(RoutineTest, ARoutineEndedWhileItRunsIsDestroyedByTheEndOfThatFrame) {
    for (bool byOwner : {false, true}) {
        RestartEngine();
        Waiter& waiter = GameObject::Create("W").AddComponent<Waiter>();
        bool ended = false;
        RoutineHandle own;
        own = waiter.StartRoutine(EndSelfAfterAFrame(waiter, &own, ended, byOwner));
        Frames(1);
        const char* how = byOwner ? "its owner disabled" : "stopped itself";
        EXPECT_TRUE(ended) << how;
        EXPECT_FALSE(GetEngine().Routines().IsRunning(own)) << how;
        Frames(1);
        EXPECT_EQ(waiter.steps, 0) << how;
        EXPECT_EQ(GetEngine().Routines().Count(), 0u) << how;
    }
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnerEndsCleanly) {
    Waiter& waiter = GameObject::Create("W").AddComponent<Waiter>();
    Ref<Waiter> ref(&waiter);
    waiter.StartRoutine(DestroyOwnerThenStep(waiter));
    Frames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(GetEngine().Routines().Count(), 0u);
}

TEST_F(RoutineTest, ExceptionInsideRoutineIsLoggedNotThrown) {
    Waiter& waiter = GameObject::Create("W").AddComponent<Waiter>();
    waiter.StartRoutine(ThrowAfterAFrame(waiter));
    EXPECT_NO_THROW(Frames(2));
    EXPECT_TRUE(LoggedError("bad map"));
}

}  // namespace
}  // namespace tw::engine
