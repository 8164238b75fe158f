/*
 * Checks the growth, spread, cap and repeatability of the reconnection delays without waiting for
 * real time.
 */
#include <gtest/gtest.h>

#include "platform/socketio/ReconnectBackoff.h"

namespace tw::socketio {
namespace {

using std::chrono::milliseconds;

TEST(ReconnectBackoffTest, DelaysDoubleWithinTheRandomisationUpToTheMaximum) {
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        ReconnectBackoff backoff(milliseconds(1000), milliseconds(5000), 0.5, seed);
        // Half and one and a half times 1000, 2000, 4000 and then 5000, with the upper end cut at
        // 5000: the third pair would otherwise reach 6000. Fifty seeds try the random spread
        // widely.
        const std::pair<int64_t, int64_t> bounds[] = {
            {500, 1500}, {1000, 3000}, {2000, 5000}, {2500, 5000}, {2500, 5000}};
        for (const auto& [low, high] : bounds) {
            const int64_t delay = backoff.Next().count();
            EXPECT_GE(delay, low) << "seed " << seed;
            EXPECT_LE(delay, high) << "seed " << seed;
        }
        EXPECT_EQ(backoff.Attempts(), 5);
    }
}

TEST(ReconnectBackoffTest, SameSeedSameDelaysAndResetStartsOver) {
    ReconnectBackoff first(milliseconds(1000), milliseconds(5000), 0.5, 42);
    ReconnectBackoff second(milliseconds(1000), milliseconds(5000), 0.5, 42);
    // Compares the two objects with each other rather than with fixed numbers, since the standard
    // leaves the distribution's algorithm open.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(first.Next(), second.Next());
    first.Reset();
    EXPECT_EQ(first.Attempts(), 0);
    const int64_t again = first.Next().count();
    EXPECT_GE(again, 500);
    EXPECT_LE(again, 1500);
}

TEST(ReconnectBackoffTest, NoRandomisationGivesExactDoubling) {
    ReconnectBackoff backoff(milliseconds(100), milliseconds(1000), 0.0, 7);
    for (const int64_t expected : {100, 200, 400, 800, 1000, 1000}) {
        EXPECT_EQ(backoff.Next().count(), expected);
    }
    // The doubling count stops growing at 30, so the delay stays at the maximum.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(backoff.Next().count(), 1000);  // no overflow after many attempts
}

}  // namespace
}  // namespace tw::socketio
