// Plays an animator controller on its game object: one current state whose time advances each
// frame by the scaled frame time (unscaled when asked) times the animator's speed and the state's;
// parameter transitions are taken at the start of a frame, exit-time transitions after the time
// advanced. A state reaching its end (each cycle, for looping states) raises onStateEnd in that
// same frame's Update, and routines waiting on WaitForStateEnd resume that frame. Owned by its game
// object; main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/anim/AnimatorController.h"

namespace tw::engine {

class Animator;

// What Animator::WaitForStateEnd returns. It holds only plain values, so it is safe as a co_await
// temporary (g++ 12 may destroy such temporaries twice).
struct StateEndAwaitable {
    Ref<Animator> animator;
    std::uint64_t stay = 0;  // the animator's stay in the state when the wait was made; 0 when not in it
    int cycles = 0;          // ends of that stay the wait needs
    bool Done() const;
    bool await_ready() const { return Done(); }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

class Animator final : public Component {
public:
    struct StateInfo {
        std::string name;  // empty without a controller
        float length = 0;  // seconds at speed 1
        float normalizedTime =
            0;  // 0..1 through the state; looping states keep counting (1.5 = half into the second cycle)
        bool loop = false;
    };

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // A new controller starts its default state with its parameters at their defaults. Given to the
    // constructor, its state samples the object once the animator wakes on it.
    void SetController(std::shared_ptr<const AnimatorController> replacement);
    const AnimatorController* Controller() const { return controller.get(); }

    // Starts a state at a normalised time (0: from its start). False, with a warning, for an
    // unknown state; the current state goes on.
    bool Play(std::string_view state, float normalizedTime = 0);

    // Unknown names are refused with a warning; reads of them give false or 0.
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    StateInfo CurrentState() const;
    bool IsInState(std::string_view state) const;
    // How many times the state has reached its end on this animator.
    int EndCount(std::string_view state) const;

    // co_await animator.WaitForStateEnd("Walk"): goes on in the frame the state next reaches its
    // end, or when the animator is no longer in it (left for another state, restarted, or
    // destroyed); at once when it is not in that state now.
    StateEndAwaitable WaitForStateEnd(std::string_view state) const;

    float speed = 1;
    bool unscaledTime = false;
    Event<const std::string&> onStateEnd;

protected:
    void Awake() override;
    void Update() override;

private:
    friend struct StateEndAwaitable;
    void Enter(const AnimatorController::State& state, float normalizedTime);
    bool TakeTransition(bool exitTimeTransitions);
    bool ConditionsHold(const AnimatorController::Transition& transition) const;
    void ConsumeTriggers(const AnimatorController::Transition& transition);
    // A frame with a transition to look for or a state's end to raise.
    [[gnu::noinline]] void UpdateFully();
    // The frame's time step for `state`, the current one.
    [[gnu::always_inline]] inline double FrameDelta(const AnimatorController::State& state) const;
    [[gnu::noinline]] void AdvanceAndSample(double delta);
    [[gnu::always_inline]] inline void Advance(double seconds);
    // Counts an end of `state` and tells the listeners; false when one of them left the state.
    [[gnu::cold]] bool RaiseEnd(const AnimatorController::State& state);
    // Also once a frame for every animator, so in Update's line as well.
    [[gnu::always_inline]] inline void Sample();
    // How far through the current state (which there must be) it is, as CurrentState says.
    float NormalizedTime() const;
    float* Parameter(std::string_view name, AnimatorController::ParameterType type, std::string_view action);
    const float* Parameter(std::string_view name) const;
    // The value of the parameter named so, added at 0 when there is none; every write goes through it.
    float& ValueSlot(std::string_view name);

    std::shared_ptr<const AnimatorController> controller;
    const AnimatorController::State* current = nullptr;  // a state of `controller`
    double time = 0;                                     // seconds into the current state (at speed 1)
    int completedCycles = 0;                             // ends raised for the current stay in the state
    std::uint64_t stay = 0;            // counts entries into states, so a wait knows its stay ended
    bool exitTimeTransitions = false;  // whether the controller has any
    struct NamedValue {
        std::string name;
        float value = 0;
    };
    std::vector<NamedValue> values;   // parameter values, one a name
    std::uint64_t valuesVersion = 0;  // counts the times a value was written
    // The stay and values version at which a pass over the parameter transitions last took none.
    std::uint64_t quietStay = 0, quietValues = 0;
    std::map<std::string, int, std::less<>> endCounts;
};

}  // namespace tw::engine
