/*
 * Runs the state machine: Update takes a short route on a quiet frame, while a possible transition
 * or a state's end goes through UpdateFully or AdvanceAndSample. In the full route parameter
 * transitions come first, then the time step with its end events, then exit-time transitions, then
 * the pose. Enter bumps `stay` and ValueSlot bumps `valuesVersion`; the two counters let Update
 * skip a fruitless walk, and `stay` also tells a pending wait that its visit is over.
 */
#include "platform/engine/anim/Animator.h"

#include <algorithm>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace tw::engine {

namespace {
using ParameterType = AnimatorController::ParameterType;

const char* TypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Int:
            return "int";
        case ParameterType::Float:
            return "float";
        case ParameterType::Trigger:
            return "trigger";
    }
    return "";
}
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

// `current` points into the old controller, so it is cleared, and `stay` is bumped even for a null
// replacement so that pending waits finish. Parameters get their defaults before Enter, which may
// run the state's sample. If the default state is not found, `current` stays null and Update does
// nothing. `endCounts` is kept across controllers.
void Animator::SetController(std::shared_ptr<const AnimatorController> replacement) {
    controller = std::move(replacement);
    current = nullptr;
    ++stay;
    values.clear();
    exitTimeTransitions = false;
    if (!controller) return;
    for (const AnimatorController::Transition& transition : controller->transitions)
        exitTimeTransitions = exitTimeTransitions || transition.hasExitTime;
    for (const AnimatorController::Parameter& parameter : controller->parameters)
        ValueSlot(parameter.name) = parameter.defaultValue;
    if (const AnimatorController::State* start = controller->FindState(controller->defaultState))
        Enter(*start, 0);
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    const AnimatorController::State* target = controller ? controller->FindState(state) : nullptr;
    if (!target) {
        Console::Warning("Animator.Play: '" + Owner().Name() + "' has no state '" + std::string(state) +
                         "'.");
        return false;
    }
    Enter(*target, normalizedTime);
    return true;
}

// Entering the state already current starts a new stay. No end is raised here: `completedCycles`
// is set to the ends the start time has already passed. A looping state entered at 1.5 begins with
// 1, so its next end is at 2 lengths; a one-shot state entered at 1 begins with 1 and raises none.
// A zero-length state begins with 0, so the next time step ends it.
void Animator::Enter(const AnimatorController::State& state, float normalizedTime) {
    current = &state;
    ++stay;
    time = static_cast<double>(normalizedTime) * state.length;
    completedCycles = state.loop || state.length <= 0 ? 0 : (normalizedTime >= 1 ? 1 : 0);
    if (state.loop && state.length > 0) completedCycles = static_cast<int>(normalizedTime);
    Sample();
}

// Gives a slot only when the controller declares the name with this very type; otherwise it warns
// and returns null, on which the setters write nothing. The pointer leads into the `values`
// vector, so use it before another slot is added.
float* Animator::Parameter(std::string_view name, ParameterType type, std::string_view action) {
    const AnimatorController::Parameter* parameter = controller ? controller->FindParameter(name) : nullptr;
    if (!parameter || parameter->type != type) {
        Console::Warning("Animator." + std::string(action) + ": '" + Owner().Name() + "' has no " +
                         TypeName(type) + " parameter '" + std::string(name) + "'.");
        return nullptr;
    }
    return &ValueSlot(name);
}

// A handful of parameters at most: a walk over them is cheaper than a tree lookup.
const float* Animator::Parameter(std::string_view name) const {
    for (const NamedValue& entry : values) {
        if (entry.name == name) return &entry.value;
    }
    return nullptr;
}

float& Animator::ValueSlot(std::string_view name) {
    ++valuesVersion;  // the slot is asked for to be written
    for (NamedValue& entry : values) {
        if (entry.name == name) return entry.value;
    }
    values.push_back({std::string(name), 0});
    return values.back().value;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (float* slot = Parameter(name, ParameterType::Bool, "SetBool")) *slot = value ? 1.0f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (float* slot = Parameter(name, ParameterType::Int, "SetInteger")) *slot = static_cast<float>(value);
}

void Animator::SetFloat(std::string_view name, float value) {
    if (float* slot = Parameter(name, ParameterType::Float, "SetFloat")) *slot = value;
}

void Animator::SetTrigger(std::string_view name) {
    if (float* slot = Parameter(name, ParameterType::Trigger, "SetTrigger")) *slot = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (float* slot = Parameter(name, ParameterType::Trigger, "ResetTrigger")) *slot = 0;
}

// Reads go by name alone, without checking the declared type: an Int parameter holding 3 reads as
// true here.
bool Animator::GetBool(std::string_view name) const {
    const float* value = Parameter(name);
    return value && *value != 0;
}

int Animator::GetInteger(std::string_view name) const {
    const float* value = Parameter(name);
    return value ? static_cast<int>(*value) : 0;
}

float Animator::GetFloat(std::string_view name) const {
    const float* value = Parameter(name);
    return value ? *value : 0;
}

Animator::StateInfo Animator::CurrentState() const {
    if (!current) return {};
    return {current->name, current->length, NormalizedTime(), current->loop};
}

float Animator::NormalizedTime() const {
    return current->length > 0 ? static_cast<float>(time / current->length) : 1.0f;
}

bool Animator::IsInState(std::string_view state) const { return current && current->name == state; }

int Animator::EndCount(std::string_view state) const {
    auto it = endCounts.find(state);
    return it == endCounts.end() ? 0 : it->second;
}

StateEndAwaitable Animator::WaitForStateEnd(std::string_view state) const {
    if (!IsInState(state)) return {};
    // Asks for one end more than this stay has had: after two ends of a looping state the wait
    // needs 3. A one-shot state held at its end raises no more, so there the wait lasts until the
    // stay is over or the animator is gone.
    return {Ref<Animator>(this), stay, completedCycles + 1};
}

bool StateEndAwaitable::Done() const {
    const Animator* live = animator.Get();
    return !live || live->stay != stay || live->completedCycles >= cycles;
}

void StateEndAwaitable::await_suspend(Routine::Handle handle) const {
    // The stored condition carries its own copy, so polling it does not reach back into the
    // co_await temporary.
    StateEndAwaitable copy = *this;
    detail::SuspendOn(handle,
                      {.kind = RoutineWait::Kind::Condition, .condition = [copy] { return copy.Done(); }});
}

// Most frames of most animators take no transition and reach no end: that case is done here with
// no call but the sample's, so it needs no saved registers; anything else goes the full way.
void Animator::Update() {
    const AnimatorController::State* state = current;
    if (!state) return;
    // Most controllers (the figures', the stage's) have no transitions: no walk to make then. The
    // parameter transitions take nothing again while the state and the values are the ones a pass
    // over them last found taking nothing.
    if (exitTimeTransitions ||
        (!controller->transitions.empty() && (quietStay != stay || quietValues != valuesVersion))) {
        UpdateFully();
        return;
    }
    const double delta = FrameDelta(*state);
    // Tested for an end before `time` is changed, because AdvanceAndSample adds the same delta
    // itself.
    const double next = time + delta;
    if (state->length <= 0) {
        if (completedCycles == 0) return AdvanceAndSample(delta);
    } else if (state->loop) {
        if (next + Time::kEpsilon >= state->length * (completedCycles + 1)) return AdvanceAndSample(delta);
    } else if (completedCycles == 0) {
        if (next + Time::kEpsilon >= state->length) return AdvanceAndSample(delta);
    } else if (completedCycles > 0) {
        time = std::min<double>(next, state->length);
        Sample();
        return;
    }
    time = next;
    Sample();
}

void Animator::UpdateFully() {
    // A state's end may have given the animator another controller; the exit-time walk asks what
    // SetController found in the one it has then.
    if (!controller->transitions.empty() && (quietStay != stay || quietValues != valuesVersion) &&
        !TakeTransition(false)) {
        // Recorded only when no transition was taken. After one, `stay` has moved on and the next
        // frame looks again, so a chain of parameter transitions moves one state a frame.
        quietStay = stay;
        quietValues = valuesVersion;
    }
    AdvanceAndSample(FrameDelta(*current));
}

double Animator::FrameDelta(const AnimatorController::State& state) const {
    const Time& clock = Engine::Current().GetTime();
    return (unscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime()) * speed * state.speed;
}

// `time` is not wrapped in a looping state, and a long step can raise several ends: with length
// 0.5, going from 0.4 to 1.6 raises those at 0.5, 1.0 and 1.5. The epsilon lets frame steps whose
// sum falls just short of the length count as reaching it. Once a listener has left the state,
// `time` belongs to another and must not be touched.
void Animator::Advance(double seconds) {
    const AnimatorController::State* state = current;
    time += seconds;
    if (state->length <= 0) {
        if (completedCycles == 0) RaiseEnd(*state);
        return;
    }
    if (state->loop) {
        while (time + Time::kEpsilon >= state->length * (completedCycles + 1)) {
            if (!RaiseEnd(*state)) return;
        }
        return;
    }
    if (completedCycles == 0 && time + Time::kEpsilon >= state->length) {
        // Set before the listeners run, so CurrentState gives them a normalised time of exactly 1.
        time = state->length;
        if (!RaiseEnd(*state)) return;
    }
    if (completedCycles > 0) time = std::min<double>(time, state->length);
}

void Animator::AdvanceAndSample(double delta) {
    Advance(delta);
    // Enter has already sampled the new state, so a taken transition needs no second sample.
    if (current && exitTimeTransitions && TakeTransition(true)) return;
    Sample();
}

// Out of Advance's line, which runs for every animator every frame; an end is rare.
bool Animator::RaiseEnd(const AnimatorController::State& state) {
    // Counted before the listeners run, so a wait begun by one of them is for the next end. They
    // get a copy of the name, since giving the animator another controller may free `state`.
    ++completedCycles;
    ++endCounts[state.name];
    std::string name = state.name;
    onStateEnd.Invoke(name);
    return current == &state;  // a listener may have started another state
}

// The argument hides the member of the same name and picks which kind of transition to look at.
// The first that fits wins, so the controller's order is the priority.
bool Animator::TakeTransition(bool exitTimeTransitions) {
    if (!current) return false;
    for (const AnimatorController::Transition& transition : controller->transitions) {
        if (transition.hasExitTime != exitTimeTransitions) continue;
        bool fromAny = transition.from.empty();
        if (fromAny ? transition.to == current->name : transition.from != current->name) continue;
        if (exitTimeTransitions) {
            // Looping time keeps counting, so an exitTime of 0.5 is still met at 1.2, in the
            // second cycle.
            double normalized = current->length > 0 ? time / current->length : 1.0;
            if (normalized + Time::kEpsilon < transition.exitTime) continue;
        }
        if (!ConditionsHold(transition)) continue;
        const AnimatorController::State* target = controller->FindState(transition.to);
        if (!target) continue;
        // Spent only once the target is found, so a transition that cannot be taken leaves its
        // triggers set.
        ConsumeTriggers(transition);
        Enter(*target, 0);
        return true;
    }
    return false;
}

// An empty list holds, which lets a transition depend on exit time alone; an undeclared parameter
// makes it fail. Equals and NotEqual compare floats exactly.
bool Animator::ConditionsHold(const AnimatorController::Transition& transition) const {
    using Mode = AnimatorController::Condition::Mode;
    for (const AnimatorController::Condition& condition : transition.conditions) {
        const float* value = Parameter(condition.parameter);
        if (!value) return false;
        bool holds = false;
        switch (condition.mode) {
            case Mode::If:
                holds = *value != 0;
                break;
            case Mode::IfNot:
                holds = *value == 0;
                break;
            case Mode::Greater:
                holds = *value > condition.threshold;
                break;
            case Mode::Less:
                holds = *value < condition.threshold;
                break;
            case Mode::Equals:
                holds = *value == condition.threshold;
                break;
            case Mode::NotEqual:
                holds = *value != condition.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorController::Transition& transition) {
    for (const AnimatorController::Condition& condition : transition.conditions) {
        const AnimatorController::Parameter* parameter = controller->FindParameter(condition.parameter);
        if (parameter && parameter->type == ParameterType::Trigger) ValueSlot(condition.parameter) = 0;
    }
}

void Animator::Awake() { Sample(); }

void Animator::Sample() {
    // A controller given to the constructor enters its state before there is an object to pose.
    if (!Attached()) return;
    if (current && current->sample) current->sample(Owner(), NormalizedTime());
}

}  // namespace tw::engine
