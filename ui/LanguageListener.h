// A component's subscription to the language-change event, held as a member: Listen calls a method
// of the component at every change through a weak callback; listening again replaces the old
// subscription, and Stop or the member's own destruction ends it. Being a member, it also ends for a
// component that never woke (built under a hidden parent), which gets no OnDestroy. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/WeakCallback.h"

namespace tw::ui {

class LanguageListener {
public:
    template <class T, class C>
    void Listen(T& target, void (C::*handler)()) {
        Listen(engine::WeakCallback(target, handler));
    }
    // For a callback that guards its target itself (engine::IfAlive).
    void Listen(std::function<void()> callback);
    // Safe at any time: once the engine it subscribed in has ended, there is nothing to remove.
    void Stop();
    bool Listening() const { return id != 0; }

    LanguageListener() = default;
    ~LanguageListener() { Stop(); }
    // One subscription, one owner.
    LanguageListener(const LanguageListener&) = delete;
    LanguageListener& operator=(const LanguageListener&) = delete;

private:
    int id = 0;
    std::uint64_t epoch = 0;  // of the engine whose list holds `id`: ids start anew in each engine
};

}  // namespace tw::ui
