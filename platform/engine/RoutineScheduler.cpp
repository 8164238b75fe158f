/*
 * Runs coroutines from one suspension to the next. A co_await stores in the coroutine's promise
 * what it waits for, and ResumeFrame or ResumeFixedStep later walks the entries and resumes those
 * whose wait is over. Entries stay sorted by id, which Find relies on. Finishing an entry and
 * erasing it are separate steps: resumeDepth counts the passes and starts under way, and Compact
 * erases once it is back to 0, so code that stops or starts routines from inside a routine does
 * not shift the list under a walk.
 */
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace tw::engine {

// Called while the exception is being handled, so a bare throw raises it again to learn its type.
// Returning normally takes the coroutine to its final suspend point, where Resume sees it as done
// and finishes it.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& error) {
        Console::Error(std::string("Routine: stopped by an exception: ") + error.what());
    } catch (...) {
        Console::Error("Routine: stopped by an unknown exception.");
    }
}

namespace detail {

namespace {
// What every wait keeps but its condition: the kind, the frame it began on, what the kind waits for.
void Keep(RoutineWait& kept, RoutineWait::Kind kind, double deadline, RoutineHandle routine) {
    Engine* engine = Engine::TryCurrent();
    kept.kind = kind;
    // The frame is what makes NextFrame and the timed waits hold until a later frame.
    kept.frame = engine ? engine->GetTime().FrameCount() : 0;
    kept.deadline = deadline;
    kept.routine = routine;
}

// A wait with no condition, filled in place: one left from an earlier wait is dropped.
void SuspendPlain(Routine::Handle handle, RoutineWait::Kind kind, double deadline = 0,
                  RoutineHandle routine = {}) {
    RoutineWait& kept = handle.promise().wait;
    Keep(kept, kind, deadline, routine);
    // Without this, whatever an old condition captured would stay alive through later waits of the
    // same routine.
    if (kept.condition) kept.condition = nullptr;
}
}  // namespace

void SuspendOn(Routine::Handle handle, RoutineWait wait) {
    RoutineWait& kept = handle.promise().wait;
    Keep(kept, wait.kind, wait.deadline, wait.routine);
    // Most waits have no condition: then there is none to drop or take.
    if (kept.condition || wait.condition) kept.condition = std::move(wait.condition);
}

// With no current engine nothing counts as running, so a WaitRoutine goes straight on.
bool RoutineRunning(RoutineHandle routine) {
    Engine* engine = Engine::TryCurrent();
    return engine && engine->Routines().IsRunning(routine);
}

// Must read the same clock that IsReady compares with for the kind. A WaitSeconds of 0.5 begun at
// game time 12 gets the deadline 12.5.
double Clock(RoutineWait::Kind kind) {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return 0;
    return kind == RoutineWait::Kind::GameTime ? engine->GetTime().GameTime()
                                               : engine->GetTime().UnscaledTime();
}

}  // namespace detail

void NextFrame::await_suspend(Routine::Handle handle) const {
    detail::SuspendPlain(handle, RoutineWait::Kind::NextFrame);
}

void WaitSeconds::await_suspend(Routine::Handle handle) const {
    constexpr auto kind = RoutineWait::Kind::GameTime;
    detail::SuspendPlain(handle, kind, detail::Clock(kind) + seconds);
}

void WaitSecondsUnscaled::await_suspend(Routine::Handle handle) const {
    constexpr auto kind = RoutineWait::Kind::UnscaledTime;
    detail::SuspendPlain(handle, kind, detail::Clock(kind) + seconds);
}

void WaitUntil::await_suspend(Routine::Handle handle) const {
    // Copies the condition into the promise, where IsReady calls it again on each pass until it
    // holds.
    detail::SuspendOn(handle, {.kind = RoutineWait::Kind::Condition, .condition = condition});
}

void WaitRoutine::await_suspend(Routine::Handle handle) const {
    detail::SuspendPlain(handle, RoutineWait::Kind::Routine, 0, routine);
}

void WaitFixedStep::await_suspend(Routine::Handle handle) const {
    detail::SuspendPlain(handle, RoutineWait::Kind::FixedStep);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries) {
        if (entry->handle) entry->handle.destroy();
    }
}

// Takes over the coroutine and runs it at once to its first suspension. A Routine whose coroutine
// was already released gives the none handle.
RoutineHandle RoutineScheduler::Start(const Component* owner, Routine routine) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId++;
    entry->owner = owner;
    entry->handle = routine.Release();
    if (!entry->handle) return {};
    // The entry is held by pointer, so this reference survives the list growing if the routine
    // starts others while it runs.
    Entry& started = *entry;
    entries.push_back(std::move(entry));
    ++liveCount;
    // Copied out before the routine runs: one that ends at once may be erased by Compact below,
    // and the handle then names a routine that is no longer running.
    RoutineHandle handle{started.id};
    ++resumeDepth;
    Resume(started);
    --resumeDepth;
    if (resumeDepth == 0) Compact();
    return handle;
}

// Binary search by id. It holds because Start appends with rising ids and Compact erases without
// reordering.
RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
    const auto found = std::lower_bound(
        entries.begin(), entries.end(), id,
        [](const std::unique_ptr<Entry>& entry, std::uint64_t sought) { return entry->id < sought; });
    return found != entries.end() && (*found)->id == id ? found->get() : nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle routine) const {
    const Entry* entry = Find(routine.id);
    return entry && entry->live;
}

void RoutineScheduler::Stop(RoutineHandle routine) {
    Entry* entry = Find(routine.id);
    if (!entry || !entry->live) return;
    Finish(*entry);
    if (resumeDepth == 0) Compact();
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    if (!owner) return;
    for (auto& entry : entries) {
        // Tests the handle and not live, so an entry that is stopped but still running is finished
        // again, which changes nothing.
        if (entry->owner == owner && entry->handle) Finish(*entry);
    }
    if (resumeDepth == 0) Compact();
}

// The timed kinds also ask for a later frame, so a wait of 0 seconds begun on frame 10 ends on
// frame 11 at the earliest. A condition or another routine's end has no such check and may be met
// on the frame the wait began.
bool RoutineScheduler::IsReady(const Entry& entry) const {
    const RoutineWait& wait = entry.handle.promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return time.FrameCount() > wait.frame;
        case RoutineWait::Kind::GameTime:
            // The epsilon keeps rounding in the summed clock from costing an extra frame at the
            // deadline.
            return time.FrameCount() > wait.frame && time.GameTime() + Time::kEpsilon >= wait.deadline;
        case RoutineWait::Kind::UnscaledTime:
            return time.FrameCount() > wait.frame && time.UnscaledTime() + Time::kEpsilon >= wait.deadline;
        case RoutineWait::Kind::Condition:
            return !wait.condition || wait.condition();
        case RoutineWait::Kind::Routine:
            return !IsRunning(wait.routine);
        case RoutineWait::Kind::FixedStep:
            // Fixed-step waits are left to ResumeFixedStep; a frame pass must not end them.
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrame() {
    ++resumeDepth;
    // Routines started during this pass ran already and wait for a later frame.
    std::size_t count = entries.size();
    // Walks by index because a resumed routine may start others and make the list reallocate,
    // which would break iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries[i];
        if (entry.handle && !entry.running && entry.live && IsReady(entry)) Resume(entry);
    }
    --resumeDepth;
    if (resumeDepth == 0) Compact();
}

void RoutineScheduler::ResumeFixedStep() {
    // None waits: the walk would resume nothing, and outside a pass nothing awaits a Compact.
    if (fixedStepWaiters == 0) return;
    ++resumeDepth;
    std::size_t count = entries.size();
    // Visits each entry once, so a routine that awaits the next fixed step again waits for the
    // next call.
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries[i];
        if (entry.handle && !entry.running && entry.live &&
            entry.handle.promise().wait.kind == RoutineWait::Kind::FixedStep) {
            Resume(entry);
        }
    }
    --resumeDepth;
    if (resumeDepth == 0) Compact();
}

void RoutineScheduler::Resume(Entry& entry) {
    // The old wait ends here, so it leaves the count before the routine can set a new one or
    // finish.
    Uncount(entry);
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    // A routine that stopped itself and then suspended is neither done nor live: it passes both
    // branches, and Compact destroys its frame.
    if (!entry.handle || entry.handle.done()) {
        Finish(entry);
    } else if (entry.live && entry.handle.promise().wait.kind == RoutineWait::Kind::FixedStep) {
        entry.countedFixedStep = true;
        ++fixedStepWaiters;
    }
}

void RoutineScheduler::Uncount(Entry& entry) {
    // The flag ties each decrement to one increment, so Resume and Finish can both call this for
    // the same wait.
    if (!entry.countedFixedStep) return;
    entry.countedFixedStep = false;
    --fixedStepWaiters;
}

// May be called twice for one entry, as when a routine stops itself and then ends; the live check
// keeps liveCount from dropping twice.
void RoutineScheduler::Finish(Entry& entry) {
    Uncount(entry);
    if (entry.live) {
        entry.live = false;
        --liveCount;
    }
    finishedSinceCompact = true;
    // A routine that stops itself is destroyed once it has suspended, never while it runs.
    if (entry.running || !entry.handle) return;
    entry.handle.destroy();
    entry.handle = {};
}

// Only a finished entry leaves or loses its frame here, so without one since the last pass there is
// nothing to do. Outside a resume pass no routine runs, so the pass leaves none behind.
void RoutineScheduler::Compact() {
    if (!finishedSinceCompact) return;
    finishedSinceCompact = false;
    for (auto& entry : entries) {
        if (entry->handle && !entry->running && !entry->live) {
            entry->handle.destroy();
            entry->handle = {};
        }
    }
    // Entries that lost their frame in Finish go here too, not just those destroyed above.
    std::erase_if(entries, [](const std::unique_ptr<Entry>& entry) { return !entry->handle; });
}

}  // namespace tw::engine
