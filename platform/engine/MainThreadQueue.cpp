/*
 * Passes closures from posting threads to the draining one through a vector guarded by a mutex,
 * which is held just to append, swap or test and never while a closure runs.
 */
#include "platform/engine/MainThreadQueue.h"

#include <exception>
#include <string>

#include "platform/engine/Console.h"

namespace tw::engine {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex);
    pending.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        // The swap leaves pending empty, so work that itself calls Post neither deadlocks on the
        // mutex nor grows the vector being walked.
        batch.swap(pending);
    }
    for (auto& work : batch) {
        // Nothing throws through the frame loop: a failing completion is logged and skipped.
        try {
            work();
        } catch (const std::exception& error) {
            Console::Error(std::string("MainThreadQueue: posted work threw: ") + error.what());
        }
    }
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex);
    return pending.empty();
}

}  // namespace tw::engine
