// Keeps the running routines of one engine and resumes them when their waits end.
// Owned by the engine; main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Routine.h"

namespace tw::engine {

class Component;
class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time(time) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine up to its first suspension; the owner may be null for engine-owned routines.
    RoutineHandle Start(const Component* owner, Routine routine);
    void Stop(RoutineHandle routine);
    void StopOwnedBy(const Component* owner);
    void ResumeFrame();
    void ResumeFixedStep();

    bool IsRunning(RoutineHandle routine) const;
    std::size_t Count() const { return liveCount; }

private:
    struct Entry : detail::PooledBlocks {
        std::uint64_t id = 0;
        const Component* owner = nullptr;  // valid while the entry lives: owners stop their routines first
        Routine::Handle handle;
        bool running = false;
        bool live = true;               // not yet finished or stopped
        bool countedFixedStep = false;  // counted in fixedStepWaiters
    };
    bool IsReady(const Entry& entry) const;
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void Compact();
    void Uncount(Entry& entry);
    // The entry of a routine, finished or not, while it is kept.
    Entry* Find(std::uint64_t id) const;

    const Time& time;                             // the engine's clock, which outlives the scheduler
    std::vector<std::unique_ptr<Entry>> entries;  // in the order started, so by rising id
    std::size_t liveCount = 0;
    // Live entries suspended on a fixed step (a wait changes only while its routine runs), so a
    // fixed step with none to resume, the usual case, walks nothing.
    std::size_t fixedStepWaiters = 0;
    bool finishedSinceCompact = false;  // an entry finished or stopped since the last Compact
    std::uint64_t nextId = 1;
    int resumeDepth = 0;  // entries are only erased outside a resume pass
};

}  // namespace tw::engine
