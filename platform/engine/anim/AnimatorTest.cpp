#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::engine {
namespace {

using Mode = AnimatorController::Condition::Mode;
using Type = AnimatorController::ParameterType;

// Idle (looping) -> Walk on the bool "walking"; Jump on the trigger "jump" from any state, back to
// Idle at its end; Win (1 s) on the int "stars" reaching 3.
std::shared_ptr<const AnimatorController> Figure() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", 2, true)
        .AddState("Walk", 0.8f, true)
        .AddState("Jump", 0.5f)
        .AddState("Win", 1);
    controller->AddParameter("walking", Type::Bool)
        .AddParameter("jump", Type::Trigger)
        .AddParameter("stars", Type::Int);
    controller->AddTransition({"Idle", "Walk", {{"walking", Mode::If}}});
    controller->AddTransition({"Walk", "Idle", {{"walking", Mode::IfNot}}});
    controller->AddTransition({"", "Jump", {{"jump", Mode::If}}});
    controller->AddTransition({"Jump", "Idle", {}, true, 1});
    controller->AddTransition({"", "Win", {{"stars", Mode::Greater, 2}}});
    return controller;
}

class AnimatorTest : public testing::EngineFixture {
protected:
    AnimatorTest() : animator(GameObject::Create("Boy").AddComponent<Animator>(Figure())) {
        animator.onStateEnd.AddListener([this](const std::string& state) {
            ends.push_back(state + "@" + std::to_string(engine->GetTime().FrameCount()));
        });
    }
    Animator& animator;
    std::vector<std::string> ends;
};

// Waits for the state to end, then notes the frame it went on in.
class Waiter final : public Component {
public:
    Waiter(Animator& animator, std::string state) : animator(animator), state(std::move(state)) {}
    std::int64_t resumedOn = -1;

protected:
    void Start() override { StartRoutine(Wait()); }

private:
    Routine Wait() {
        co_await animator.WaitForStateEnd(state);
        resumedOn = Engine::Current().GetTime().FrameCount();
    }
    Animator& animator;  // on the same object, outlives the routine
    std::string state;
};

TEST_F(AnimatorTest, StateEndIsNotifiedOnTheExactFrameAndAwaitableResumesThen) {
    Frames(1);  // frame 1: the default state runs
    animator.Play("Win");
    auto& waiter = animator.Owner().AddComponent<Waiter>(animator, "Win");
    // One second at 1/30 s a frame: frames 2..31 advance it, the 30th of them ends it.
    Frames(29);
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(waiter.resumedOn, -1);
    Frames(1);
    EXPECT_EQ(ends, std::vector<std::string>{"Win@31"});
    EXPECT_EQ(waiter.resumedOn, 31);
    EXPECT_FLOAT_EQ(animator.CurrentState().normalizedTime, 1);
    Frames(10);  // a state that does not loop stays at its end and says so once
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(AnimatorTest, ParametersDriveTransitionsAndTriggersAreUsedUp) {
    EXPECT_TRUE(animator.IsInState("Idle"));
    animator.SetBool("walking", true);
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Walk"));
    animator.SetTrigger("jump");
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Jump"));
    EXPECT_FALSE(animator.GetBool("jump"));  // consumed by the transition
    // At its end the jump goes back to Idle by exit time, then on to Walk as "walking" still holds.
    Frames(14);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(ends.back(), "Jump@16");
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Walk"));
    animator.SetInteger("stars", 3);
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Win"));

    animator.SetFloat("walking", 1);  // wrong type: refused
    animator.SetBool("running", true);
    EXPECT_TRUE(LoggedWarning("no float parameter 'walking'"));
    EXPECT_TRUE(LoggedWarning("no bool parameter 'running'"));
    EXPECT_FALSE(animator.Play("Fly"));
    EXPECT_TRUE(LoggedWarning("has no state 'Fly'"));
    EXPECT_TRUE(animator.IsInState("Win"));
}

// After frames in which no parameter transition held, one is taken in the frame after what makes
// it hold: a value written, a state entered, or another controller given.
TEST_F(AnimatorTest, AParameterTransitionIsTakenOnceWhatMakesItHoldChanges) {
    auto go = std::make_shared<AnimatorController>();
    go->AddState("A", 1).AddState("B", 1).AddParameter("go", Type::Bool, 1);
    go->AddTransition({"A", "B", {{"go", Mode::If}}});
    struct Case {
        const char* what;
        std::function<void(Animator&)> before, change;
        const char* taken;
    };
    const Case cases[] = {
        {"a trigger set", [](Animator&) {}, [](Animator& a) { a.SetTrigger("jump"); }, "Jump"},
        {"a state entered",
         [](Animator& a) {
             a.SetBool("walking", true);
             a.Play("Win");
         },
         [](Animator& a) { a.Play("Idle"); }, "Walk"},
        {"a controller given", [](Animator&) {}, [&](Animator& a) { a.SetController(go); }, "B"},
    };
    for (const Case& c : cases) {
        Animator& quiet = GameObject::Create(c.what).AddComponent<Animator>(Figure());
        c.before(quiet);
        Frames(3);
        const std::string before = quiet.CurrentState().name;
        c.change(quiet);
        EXPECT_NE(quiet.CurrentState().name, c.taken) << c.what << " (not yet)";
        Frames(1);
        EXPECT_EQ(quiet.CurrentState().name, c.taken) << c.what << ", from " << before;
    }
}

// An exit-time transition of a controller given later is taken, though the first had none.
TEST_F(AnimatorTest, AControllerGivenLaterTakesItsExitTimeTransitions) {
    auto rest = std::make_shared<AnimatorController>();
    rest->AddState("Rest", 1, true);
    auto hop = std::make_shared<AnimatorController>();
    hop->AddState("Up", 0.1f).AddState("Down", 1);
    hop->AddTransition({"Up", "Down", {}, true, 1});
    Animator& later = GameObject::Create("Later").AddComponent<Animator>(rest);
    Frames(1);
    later.SetController(hop);
    Frames(4);  // 0.1 s is three frames
    EXPECT_TRUE(later.IsInState("Down"));
}

TEST_F(AnimatorTest, SpeedScalesTimeAndLoopingStatesEndEveryCycle) {
    animator.SetBool("walking", true);
    animator.Play("Walk");
    animator.speed = 2;  // 0.8 s at double speed: 12 frames a cycle
    Frames(24);
    EXPECT_EQ(ends, (std::vector<std::string>{"Walk@12", "Walk@24"}));
    EXPECT_NEAR(animator.CurrentState().normalizedTime, 2, 1e-5);
    engine->GetTime().SetTimeScale(0);  // paused game time holds scaled animators
    Frames(30);
    EXPECT_EQ(ends.size(), 2u);
    animator.unscaledTime = true;
    Frames(12);
    EXPECT_EQ(ends.size(), 3u);
}

TEST_F(AnimatorTest, SwappingTheControllerRestartsAtItsDefaultAndWaitsEndWhenTheStateIsLeft) {
    auto& waiter = animator.Owner().AddComponent<Waiter>(animator, "Idle");
    Frames(1);
    animator.SetBool("walking", true);
    Frames(1);  // Idle left for Walk: the wait ends without Idle having ended
    EXPECT_EQ(waiter.resumedOn, 2);
    EXPECT_TRUE(ends.empty());

    auto suit = std::make_shared<AnimatorController>();
    suit->AddState("Rest", 1).AddParameter("walking", Type::Bool);
    animator.SetController(suit);
    EXPECT_TRUE(animator.IsInState("Rest"));
    EXPECT_FALSE(animator.GetBool("walking"));
}

TEST_F(AnimatorTest, AControllerGivenAtConstructionPosesItsObjectOnceTheAnimatorIsOnIt) {
    auto rise = std::make_shared<AnimatorController>();
    rise->AddState("Rise", 1);
    rise->states.back().sample = [](GameObject& owner, float time) {
        owner.GetTransform().SetLocalPosition(Vec3{0, 1 + time, 0});
    };
    GameObject& awake = GameObject::Create("Awake");
    awake.AddComponent<Animator>(rise);
    EXPECT_FLOAT_EQ(awake.GetTransform().LocalPosition().y, 1) << "posed as it is added";

    GameObject& asleep = GameObject::Create("Asleep");
    asleep.SetActive(false);
    Animator& later = asleep.AddComponent<Animator>(rise);
    EXPECT_TRUE(later.IsInState("Rise"));
    EXPECT_FLOAT_EQ(asleep.GetTransform().LocalPosition().y, 0);
    asleep.SetActive(true);
    EXPECT_FLOAT_EQ(asleep.GetTransform().LocalPosition().y, 1) << "posed when it wakes";
}

void RiseBy(GameObject& owner, float time) { owner.GetTransform().SetLocalPosition(Vec3{0, time, 0}); }

// A state samples with what it was given, plain function or not, each frame with the time through
// it; one given nothing, or an empty function, leaves its object where it is.
TEST_F(AnimatorTest, AStateSamplesWithWhatItWasGiven) {
    const float lift = 2;
    struct Case {
        const char* what;
        StateSample sample;
        float height;  // at half way, or 0 when nothing samples
    };
    const Case cases[] = {
        {"a function", RiseBy, 0.5f},
        {"a lambda", [](GameObject& owner, float t) { RiseBy(owner, 3 * t); }, 1.5f},
        {"a lambda with captures", [lift](GameObject& owner, float t) { RiseBy(owner, lift * t); }, 1},
        {"a std::function", std::function<void(GameObject&, float)>(RiseBy), 0.5f},
        {"nothing", {}, 0},
        {"an empty std::function", std::function<void(GameObject&, float)>(), 0},
    };
    for (const Case& c : cases) {
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Rise", 1);
        controller->states.back().sample = c.sample;
        EXPECT_EQ(static_cast<bool>(c.sample), c.height != 0) << c.what;
        GameObject& object = GameObject::Create(c.what);
        object.AddComponent<Animator>(controller);
        Frames(15);  // half a second at 30 frames a second
        EXPECT_NEAR(object.GetTransform().LocalPosition().y, c.height, 1e-4) << c.what;
    }
}

// A controller with no transitions: each kind of state ends when it should, as often as it should,
// and samples the time through it (a state that does not loop holds at its end).
TEST_F(AnimatorTest, StatesWithoutTransitionsEndAndHoldAsTheirKindSays) {
    struct Case {
        const char* state;
        float startAt;               // normalised time Play starts it at
        std::vector<int> endFrames;  // frames after the start on which it ends
        float lastSample;            // the time sampled on the 40th frame
    };
    const Case cases[] = {
        {"Spin", 0, {15, 30}, 40.0f / 15},  // 0.5 s looping: 15 frames a cycle
        {"Spin", 1.5f, {8, 23, 38}, 1.5f + 40.0f / 15},
        {"Pop", 0, {15}, 1},    // 0.5 s once, then held at its end
        {"Pop", 0.5f, {8}, 1},  // from half way
        {"Pop", 1, {}, 1},      // started at its end: it ended before it began
        {"Blink", 0, {1}, 1},   // no length: ends on its first frame, once
    };
    for (const Case& c : cases) {
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Spin", 0.5f, true).AddState("Pop", 0.5f).AddState("Blink", 0);
        float sampled = -1;
        for (AnimatorController::State& state : controller->states)
            state.sample = [&sampled](GameObject&, float t) { sampled = t; };
        GameObject& object = GameObject::Create(c.state);
        Animator& played = object.AddComponent<Animator>(controller);
        std::vector<int> endFrames;
        const std::int64_t start = engine->GetTime().FrameCount();
        played.onStateEnd.AddListener([&](const std::string&) {
            endFrames.push_back(static_cast<int>(engine->GetTime().FrameCount() - start));
        });
        played.Play(c.state, c.startAt);
        Frames(40);
        EXPECT_EQ(endFrames, c.endFrames) << c.state << " from " << c.startAt;
        EXPECT_NEAR(sampled, c.lastSample, 1e-4) << c.state << " from " << c.startAt;
        object.Destroy();
        Frames(1);
    }
}

}  // namespace
}  // namespace tw::engine
