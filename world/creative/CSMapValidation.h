// The hand-off of a created-map validation to a worker thread and back. The main thread takes an
// immutable board snapshot and starts the worker with it; the worker runs the solver, stores its
// result in a slot and only then sets the slot's finished flag (release); the main thread reads the
// flag once a frame (acquire) and then the result, exactly once. The slot is owned jointly by the
// hand-off and the worker, so a worker that finishes after its editor is gone writes into a live
// slot that nobody reads any more. Nothing is locked. Start, IsValidating, TakeFinishedResult and
// Forget are main-thread only.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "world/SolutionSet.h"
#include "world/creative/CSBoardSnapshot.h"

namespace tw::world {

class CSMapValidation {
public:
    // Runs a task off the main thread: CSValidationThreads::Runner() in the game; tests may hold a
    // task back to finish it at a moment of their choosing.
    using TaskRunner = std::function<void(std::function<void()> task)>;

    // Starts the solver over the snapshot. A validation still pending is forgotten first.
    void Start(CSBoardSnapshot snapshot, const TaskRunner& runner);
    // True from Start until the result has been taken or forgotten.
    bool IsValidating() const { return slot != nullptr; }
    // The result once the worker has published it, and then never again; none while it works and
    // when nothing is pending.
    std::optional<SolutionSet> TakeFinishedResult();
    // Drops a pending validation; its result is thrown away when it comes.
    void Forget() { slot.reset(); }

private:
    struct Slot {
        std::optional<SolutionSet> validationSolnSet;  // written by the worker before the flag is set
        std::atomic<bool> isFinishedMapValidation{false};
    };

    std::shared_ptr<Slot> slot;  // the pending validation's, shared with its worker; none when idle
};

// The threads that validations run on: one per task, joined when the engine ends (a solve takes
// milliseconds), so no worker outlives the engine whose console it writes to. One per engine
// (Engine::Extension); Run on the main thread.
class CSValidationThreads final : public engine::EngineExtension {
public:
    explicit CSValidationThreads(engine::Engine&) {}
    ~CSValidationThreads() override;
    static CSValidationThreads& Get(engine::Engine& engine = engine::Engine::Current()) {
        return engine.Extension<CSValidationThreads>();
    }
    // A runner that starts each task on the current engine's threads.
    static CSMapValidation::TaskRunner Runner();

    // Starts the task on a new thread; threads whose task has ended are joined first.
    void Run(std::function<void()> task);
    // Waits for every task started so far.
    void JoinAll();

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;  // set by the thread as its last step
    };

    std::vector<Worker> workers;
};

}  // namespace tw::world
