// The description an animator plays: named states with lengths (seconds), parameters of four kinds,
// and transitions between states chosen by those parameters, optionally only once a state has run
// to its exit time. A state may sample its object each frame (to move, fade or scale it) so the
// window can show it; headless runs need only the timing. Built once by scene code and shared,
// read-only, by any number of animators (std::shared_ptr<const AnimatorController>). Any thread
// while being built; read on the main thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tw::engine {

class GameObject;

// What a state samples its object with. A plain function (a lambda without captures is one) is
// called straight, any other callable through a std::function; empty samples nothing.
class StateSample {
public:
    using Function = void (*)(GameObject& owner, float normalizedTime);

    StateSample() = default;
    StateSample(Function function) : function(function) {}  // converts, as a std::function would
    template <class Callable>
        requires std::is_invocable_v<Callable&, GameObject&, float>
    StateSample(Callable callable) {
        if constexpr (std::is_convertible_v<Callable, Function>) {
            function = callable;
        } else {
            general = std::move(callable);
        }
    }

    explicit operator bool() const { return function != nullptr || static_cast<bool>(general); }
    void operator()(GameObject& owner, float normalizedTime) const {
        if (function != nullptr) {
            function(owner, normalizedTime);
        } else if (general) {
            general(owner, normalizedTime);
        }
    }

private:
    Function function = nullptr;
    std::function<void(GameObject&, float)> general;
};

struct AnimatorController {
    enum class ParameterType { Bool, Int, Float, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        float defaultValue = 0;  // bools and triggers: non-zero is set
    };
    struct Condition {
        enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
        std::string parameter;
        Mode mode = Mode::If;  // If / IfNot for bools and triggers; the others compare with threshold
        float threshold = 0;
    };
    struct State {
        std::string name;
        float length = 1;  // seconds at speed 1; 0 ends at once
        bool loop = false;
        float speed = 1;
        StateSample sample;  // may be empty
    };
    struct Transition {
        std::string from;  // empty: from any state (never into the state it starts from)
        std::string to;
        std::vector<Condition> conditions;  // all must hold
        bool hasExitTime = false;
        float exitTime = 1;  // normalised time of `from` at which the transition may happen
    };

    AnimatorController& AddState(std::string name, float length, bool loop = false);
    AnimatorController& AddParameter(std::string name, ParameterType type, float defaultValue = 0);
    AnimatorController& AddTransition(Transition transition);
    const State* FindState(std::string_view name) const;
    const Parameter* FindParameter(std::string_view name) const;

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string defaultState;  // the first state added, unless set
};

}  // namespace tw::engine
