// What the game-wide service needs of the parental gate, the grown-up check that stands before
// every external page: the accounts subsystem's gate template ("Prefabs/ParentalGateCanvas")
// carries a component of this kind. The gate reports once (true after a correct answer, false when
// closed) and then destroys itself. Owned by its template's objects; main thread only.
#pragma once

#include <functional>

#include "platform/engine/Component.h"

namespace Tamblewood::Core {

class ParentalGate : public tw::engine::Component {
public:
    // Subscribes to the one finished-checking report.
    virtual void AddFinishedCheckingListener(std::function<void(bool isAllowed)> listener) = 0;
    // Shows a new question, over a dimmed background only when asked.
    virtual void ShowParentalGate(bool isShowDimBackground) = 0;
};

}  // namespace Tamblewood::Core
