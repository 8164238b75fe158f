/*
 * Builds a controller through chained Add calls that append in order, and finds states and
 * parameters by walking those lists, where the first of a repeated name wins.
 */
#include "platform/engine/anim/AnimatorController.h"

namespace tw::engine {

AnimatorController& AnimatorController::AddState(std::string name, float length, bool loop) {
    // Must come before the name is moved into the state below.
    if (defaultState.empty()) defaultState = name;
    State state;
    state.name = std::move(name);
    state.length = length;
    state.loop = loop;
    states.push_back(std::move(state));
    return *this;
}

AnimatorController& AnimatorController::AddParameter(std::string name, ParameterType type,
                                                     float defaultValue) {
    parameters.push_back({std::move(name), type, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(Transition transition) {
    transitions.push_back(std::move(transition));
    return *this;
}

// The pointer leads into the `states` vector, so adding a state later may leave it dangling;
// finish building before an animator holds one.
const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
    for (const State& state : states) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

const AnimatorController::Parameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const Parameter& parameter : parameters) {
        if (parameter.name == name) return &parameter;
    }
    return nullptr;
}

}  // namespace tw::engine
