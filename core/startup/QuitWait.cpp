/*
 * Keeps a map of busy checks for each engine and polls it between frames until none is busy or the
 * time is up. Hold and Release edit the map, and Run reads it and raises the waiting flag around
 * its loop.
 */
#include "core/startup/QuitWait.h"

#include <chrono>
#include <map>
#include <thread>
#include <utility>

#include "platform/engine/PerEngine.h"

namespace tw::core {
namespace {

struct Holds {
    std::map<int, std::function<bool()>> busy;
    // Ids only count up, so a late Release cannot hit a newer hold.
    int nextId = 1;
    bool waiting = false;
};

Holds& State() { return engine::PerEngine<Holds>::Get("QuitWait"); }

// With no holds this is false, so Run returns true without running a frame. A check must not
// release its own hold, since the loop still stands on that entry.
bool AnyBusy(const Holds& holds) {
    for (const auto& [id, isBusy] : holds.busy) {
        if (isBusy()) return true;
    }
    return false;
}

}  // namespace

int QuitWait::Hold(std::function<bool()> isBusy) {
    Holds& holds = State();
    const int id = holds.nextId++;
    holds.busy.emplace(id, std::move(isBusy));
    return id;
}

void QuitWait::Release(int id) {
    // Never makes the state: a hold may be released while its engine tears down.
    if (Holds* holds = engine::PerEngine<Holds>::Find()) holds->busy.erase(id);
}

bool QuitWait::IsWaiting() {
    const Holds* holds = engine::PerEngine<Holds>::Find();
    return holds != nullptr && holds->waiting;
}

bool QuitWait::Run(double seconds, const std::function<void()>& frame) {
    Holds& holds = State();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    holds.waiting = true;
    bool finished = !AnyBusy(holds);
    // The deadline is tested only between frames, so one slow frame can overrun it.
    while (!finished && std::chrono::steady_clock::now() < deadline) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        finished = !AnyBusy(holds);
    }
    holds.waiting = false;
    return finished;
}

}  // namespace tw::core
