/*
 * Passes a board to a worker and its answer back through a shared slot, and keeps the threads that
 * do such work until they are joined.
 */
#include "world/creative/CSMapValidation.h"

#include <utility>

#include "platform/engine/Console.h"

namespace tw::world {

void CSMapValidation::Start(CSBoardSnapshot snapshot, const TaskRunner& runner) {
    if (!runner) {
        engine::Console::Error("CSMapValidation.Start: no task runner; the board is not validated.");
        return;
    }
    // Each start gets a fresh slot, so a worker from an earlier start still writes into its own
    // and cannot overwrite the newer answer.
    slot = std::make_shared<Slot>();
    // The task owns its snapshot and its share of the slot; it touches nothing else.
    runner([board = std::move(snapshot), shared = slot] {
        shared->validationSolnSet.emplace(board.GetCreativeSpaceMapSuggestedSolution());
        shared->isFinishedMapValidation.store(true, std::memory_order_release);
    });
}

std::optional<SolutionSet> CSMapValidation::TakeFinishedResult() {
    if (!slot || !slot->isFinishedMapValidation.load(std::memory_order_acquire)) return std::nullopt;
    std::optional<SolutionSet> result = std::move(slot->validationSolnSet);
    // Dropping the slot makes the next call return none instead of the moved-from result.
    slot.reset();
    return result;
}

CSValidationThreads::~CSValidationThreads() { JoinAll(); }

CSMapValidation::TaskRunner CSValidationThreads::Runner() {
    // The engine is looked up when a task is handed over, not when the runner is made.
    return [](std::function<void()> task) { Get().Run(std::move(task)); };
}

void CSValidationThreads::Run(std::function<void()> task) {
    std::erase_if(workers, [](Worker& worker) {
        if (!worker.done->load(std::memory_order_acquire)) return false;
        // Hardly waits, as the flag is the thread's last step. Destroying a std::thread that is
        // still joinable would terminate the program.
        worker.thread.join();
        return true;
    });
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([run = std::move(task), done] {
        run();
        done->store(true, std::memory_order_release);
    });
    workers.push_back({std::move(thread), std::move(done)});
}

void CSValidationThreads::JoinAll() {
    for (Worker& worker : workers) worker.thread.join();
    workers.clear();
}

}  // namespace tw::world
