/*
 * Tests RandomSource directly and through the shuffle in RandomList. Scripts set with Inject make
 * draws predictable; injecting an empty function returns to the generator.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/GameUtilConversions.h"
#include "core/util/RandomSource.h"
#include "platform/engine/testing/EngineFixture.h"

namespace Tamblewood::Core {
namespace {

class RandomSourceTest : public tw::testing::EngineFixture {};

TEST_F(RandomSourceTest, ShufflesDrawnAtOnceDifferFromEachOther) {
    // Seeding from the clock made every shuffle within one millisecond the same.
    const std::vector<int> answers{1, 2, 3, 4, 5, 6, 7, 8};
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 50; ++i) orders.insert(GameUtilConversions::RandomList(answers));
    // Eight answers have 40320 orders, so 50 shuffles should hardly ever repeat; the limit of 40
    // leaves room for chance.
    EXPECT_GT(orders.size(), 40u);
}

TEST_F(RandomSourceTest, AnInjectedScriptDecidesTheShuffleFromTheEnd) {
    std::vector<std::pair<int, int>> asked;
    RandomSource::Inject([&](int from, int to) {
        asked.emplace_back(from, to);
        return from;  // always swap the first element with the last unsettled one
    });
    // Each draw of 0 swaps the first element with the last unsettled one: 40 20 30 10, then 30 20
    // 40 10, then 20 30 40 10.
    EXPECT_EQ(GameUtilConversions::RandomList(std::vector<int>{10, 20, 30, 40}),
              (std::vector<int>{20, 30, 40, 10}));
    // Four elements need three draws, as the last one left has nowhere to go.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 4}, {0, 3}, {0, 2}}));
}

TEST_F(RandomSourceTest, AScriptedDrawOutsideItsRangeIsClampedAndLogged) {
    RandomSource::Inject([](int, int) { return 99; });
    EXPECT_EQ(RandomSource::Range(1, 10), 9);
    EXPECT_TRUE(LoggedError("the injected draw 99 is outside [1, 10)"));
    RandomSource::Inject({});
    for (int i = 0; i < 20; ++i) {
        const int drawn = RandomSource::Range(1, 10);
        EXPECT_GE(drawn, 1);
        EXPECT_LT(drawn, 10);
    }
    // An empty range returns its start.
    EXPECT_EQ(RandomSource::Range(5, 5), 5);
}

}  // namespace
}  // namespace Tamblewood::Core
