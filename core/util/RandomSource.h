// The game's one source of random draws that a player sees (the parental gate's questions and its
// shuffled answers): a generator seeded once from the system's random source on first use and kept
// by the current engine, so the whole run draws from one sequence and no two draws share a seed.
// Tests inject a script of draws in its place. Main thread only; without an engine a generator of
// the calling thread stands in, seeded the same way.
#pragma once

#include <functional>

namespace Tamblewood::Core {

class RandomSource {
public:
    // Answers one draw in [from, to).
    using Draw = std::function<int(int from, int to)>;

    RandomSource() = delete;

    // A uniform draw in [from, to); `from` itself when the range is empty.
    static int Range(int from, int to);
    // Every later draw of the current engine comes from `draw` (none: from the generator again).
    // A scripted value outside the range is logged and clamped into it.
    static void Inject(Draw draw);
};

}  // namespace Tamblewood::Core
