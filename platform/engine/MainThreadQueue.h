// Work posted from any thread (network completions, the solver worker, the discovery listener)
// to run on the main thread at the start of the next frame. Owned by the engine.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace tw::engine {

class MainThreadQueue {
public:
    // Any thread.
    void Post(std::function<void()> work);
    // Main thread: runs everything posted so far, in order; work posted meanwhile waits a frame.
    void Drain();
    bool Empty() const;

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> pending;
};

}  // namespace tw::engine
