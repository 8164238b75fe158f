/*
 * Checks the strip rules against tables of hand-worked cases, with most weight on the ends of the
 * book, very short books and exact ties, where a changed comparison would show first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "screens/textbook/PageStripRules.h"

namespace tw::screens {
namespace {

TEST(PageStripRulesTest, TheWindowHoldsThreePagesAroundTheFocusWithinTheBook) {
    struct Case {
        int focus, pages;
        PageSpan window;
    };
    // The last row has no pages, so its window must equal a default PageSpan, 0..-1.
    const Case cases[] = {
        {1, 1, {1, 1}},  {1, 2, {1, 2}},   {2, 2, {1, 2}},    {1, 10, {1, 3}}, {2, 10, {1, 3}},
        {7, 10, {6, 8}}, {9, 10, {8, 10}}, {10, 10, {8, 10}}, {3, 3, {1, 3}},  {1, 0, {0, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageWindow(c.focus, c.pages), c.window) << c.focus << "/" << c.pages;
}

TEST(PageStripRulesTest, AMoveLoadsThePageEnteringTheWindowOnlyWhenItIsNotComplete) {
    struct Case {
        int focus, prev, pages;
        std::optional<PageToLoad> load;
    };
    const Case cases[] = {
        {2, 1, 10, std::nullopt},          // 1, 2, 3 stay
        {3, 2, 10, PageToLoad{4, false}},  // 4 enters, 1 leaves
        {10, 9, 10, std::nullopt},         // the last window is already 8..10
        {9, 10, 10, std::nullopt},         // 8..10 is also 9's window
        {8, 9, 10, PageToLoad{7, true}},   // backwards: placed first
        {2, 3, 10, PageToLoad{1, true}},  {1, 2, 10, std::nullopt},
        {2, 3, 3, std::nullopt},          {4, 4, 10, std::nullopt},
    };
    // A failure prints the move as prev -> focus, the reverse of the column order in the table.
    for (const Case& c : cases)
        EXPECT_EQ(NeighbourPageToLoad(c.focus, c.prev, c.pages), c.load) << c.prev << " -> " << c.focus;
}

TEST(PageStripRulesTest, TheStripGlidesFasterAsItArrivesAndJumpsWithinTheThreshold) {
    const float step = 2000;
    EXPECT_FLOAT_EQ(XPosOfPage(1, step), 0);
    EXPECT_FLOAT_EQ(XPosOfPage(3, step), -4000);
    struct Case {
        float distance, speed;
    };
    const Case speeds[] = {{2000, 5}, {300, 6.7f}, {0, 7}, {4000, 7}, {6000, 7}, {1000, 6}};
    // At 300 of 2000 the speed is 5 + 2 * 0.85 = 6.7; at 6000 the ratio is 2, and holding it at 1
    // keeps the speed at 7.
    for (const Case& c : speeds) EXPECT_NEAR(SnapSpeed(c.distance, step, 5, 7), c.speed, 1e-4) << c.distance;

    EXPECT_FLOAT_EQ(GlideStep(-0.5f, 0, 1, 5, 0.02f), 0) << "half a unit away jumps on";
    EXPECT_FLOAT_EQ(GlideStep(-1, 0, 1, 5, 0.02f), 0) << "the threshold itself jumps on";
    EXPECT_FLOAT_EQ(GlideStep(-2000, 0, 1, 5, 0.02f), -1800) << "a tenth of the way at speed 5 and 50 fps";
    // The fraction would be 7 here, so this case rests on the cap of 1.
    EXPECT_FLOAT_EQ(GlideStep(-2000, 0, 1, 7, 1.0f), 0) << "a long frame goes no further than the target";
}

TEST(PageStripRulesTest, TheNearestViewWinsAndOfTwoEquallyNearTheLaterOne) {
    // The first two views are 1330 apart, so their halfway point is 565, 665 from each, and 564
    // still belongs to the first.
    const std::vector<float> views = {-100, 1230, 2560};
    EXPECT_EQ(NearestPageIndex(views, 0), 0u);
    EXPECT_EQ(NearestPageIndex(views, 564), 0u);
    EXPECT_EQ(NearestPageIndex(views, 565), 1u) << "exactly between: the later view";
    EXPECT_EQ(NearestPageIndex(views, 2000), 2u);
    EXPECT_EQ(NearestPageIndex(std::vector<float>{5, 5}, 5), 1u);
    EXPECT_EQ(NearestPageIndex({}, 0), std::nullopt);
}

}  // namespace
}  // namespace tw::screens
