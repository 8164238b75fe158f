/*
 * Answers each draw from an injected function if one is set, otherwise from a generator seeded on
 * first need. Both live in one slot, chosen per engine or, without an engine, per thread, so
 * Inject affects only draws that reach the same slot.
 */
#include "core/util/RandomSource.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PerEngine.h"

namespace Tamblewood::Core {
namespace {

using Generator = std::mt19937_64;

struct Slot {
    std::optional<Generator> generator;
    RandomSource::Draw injected;
};

// Enough bits of the system's source to fill the generator's seed sequence well.
Generator FromSystemSource() {
    std::random_device device;
    std::array<std::uint32_t, 8> words{};
    for (std::uint32_t& word : words) word = device();
    std::seed_seq sequence(words.begin(), words.end());
    return Generator(sequence);
}

Slot& CurrentSlot() {
    if (!tw::engine::Engine::TryCurrent()) {
        thread_local Slot standIn;
        return standIn;
    }
    return tw::engine::PerEngine<Slot>::Get("RandomSource");
}

}  // namespace

int RandomSource::Range(int from, int to) {
    // Also guarantees from <= to - 1, which both the clamp and the distribution below require.
    if (to <= from) return from;
    Slot& slot = CurrentSlot();
    if (slot.injected) {
        const int drawn = slot.injected(from, to);
        if (drawn >= from && drawn < to) return drawn;
        tw::engine::Console::Error("RandomSource.Range : the injected draw " + std::to_string(drawn) +
                                   " is outside [" + std::to_string(from) + ", " + std::to_string(to) +
                                   "); clamped.");
        // The upper end is exclusive: 99 drawn for [1, 10) becomes 9.
        return std::clamp(drawn, from, to - 1);
    }
    if (!slot.generator) slot.generator = FromSystemSource();
    // The distribution includes both its bounds, hence to - 1.
    return std::uniform_int_distribution<int>(from, to - 1)(*slot.generator);
}

// An empty function switches back to the generator, which continues its sequence without being
// seeded again.
void RandomSource::Inject(Draw draw) { CurrentSlot().injected = std::move(draw); }

}  // namespace Tamblewood::Core
