#include <gtest/gtest.h>

#include "platform/text/BidiParagraph.h"
#include "platform/text/Utf8.h"

namespace tw::text {
namespace {

using Direction = BidiParagraph::Direction;

// The runs of a line as they are drawn from left to right, each in its own (logical) order and
// marked "<" when it is laid out right to left, joined by "|".
std::string Drawn(std::u32string_view paragraph, Direction direction, std::size_t start = 0,
                  std::size_t end = std::u32string_view::npos) {
    BidiParagraph bidi(paragraph, direction);
    std::string drawn;
    for (const BidiParagraph::Run& run : bidi.OrderLine(start, std::min(end, paragraph.size()))) {
        if (!drawn.empty()) drawn += "|";
        if (run.rightToLeft) drawn += "<";
        drawn += EncodeUtf8(paragraph.substr(run.start, run.length));
    }
    return drawn;
}

struct OrderCase {
    const char* name;
    std::u32string text;
    Direction direction;
    const char* drawn;
};

const OrderCase kCases[] = {
    // "5 minutes ago": the number sits between the two Arabic words, read right to left.
    {"NumberBetweenArabicWords", U"قبل 5 د", Direction::RightToLeft, "< د|5|<قبل "},
    // A brand name keeps its own left-to-right order inside the Arabic sentence.
    {"LatinWordsInsideArabic", U"تحتاج Google Play الآن", Direction::RightToLeft,
     "< الآن|Google Play|<تحتاج "},
    // A name filled in at the start of an Arabic text is read first, so it is drawn at the right...
    {"LeadingNameInRightToLeftLabel", U"Tom يلعب", Direction::RightToLeft, "< يلعب|Tom"},
    // ...which a paragraph taking its direction from its first letter would get wrong.
    {"LeadingNameTakesLeftToRightFromText", U"Tom يلعب", Direction::FromText, "Tom |<يلعب"},
    {"ArabicFirstTakesRightToLeftFromText", U"اللغة: English", Direction::FromText, "English|<اللغة: "},
    {"LatinTextIsOneRun", U"Run 3 times", Direction::FromText, "Run 3 times"},
    {"DigitsAloneInRightToLeftLabel", U"12", Direction::RightToLeft, "12"},
};

class BidiOrderCases : public ::testing::TestWithParam<OrderCase> {};

TEST_P(BidiOrderCases, LinesAreDrawnInReadingOrder) {
    EXPECT_EQ(Drawn(GetParam().text, GetParam().direction), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Texts, BidiOrderCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BidiParagraphTest, EachLineOfAWrappedParagraphIsOrderedOnItsOwn) {
    // Broken after "دقائق ": the second line starts with the verb, not with the end of the first.
    const std::u32string paragraph = U"منذ 5 دقائق جمعت 3";
    const std::size_t cut = paragraph.find(U"جمعت");
    EXPECT_EQ(Drawn(paragraph, Direction::RightToLeft, 0, cut), "< دقائق |5|<منذ ");
    EXPECT_EQ(Drawn(paragraph, Direction::RightToLeft, cut), "3|<جمعت ");
}

TEST(BidiParagraphTest, RunsSplitWhereTheStyleChanges) {
    const std::u32string paragraph = U"جمعت 3 بلورات";
    std::vector<std::uint16_t> styles(paragraph.size(), 0);
    styles[paragraph.find(U'3')] = 1;
    BidiParagraph bidi(paragraph, Direction::RightToLeft);
    const auto runs = bidi.OrderLine(0, paragraph.size(), &styles);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(paragraph.substr(runs[1].start, runs[1].length), U"3");
    EXPECT_EQ(runs[1].style, 1);
    EXPECT_FALSE(runs[1].rightToLeft);
    EXPECT_TRUE(runs[0].rightToLeft && runs[2].rightToLeft);
    EXPECT_TRUE(bidi.RightToLeft());
}

TEST(BidiParagraphTest, EmptyTextAndRangesOutsideTheParagraphGiveNoRuns) {
    BidiParagraph empty(U"", Direction::RightToLeft);
    EXPECT_TRUE(empty.OrderLine(0, 0).empty());
    BidiParagraph word(U"abc", Direction::FromText);
    EXPECT_TRUE(word.OrderLine(3, 10).empty());
    EXPECT_FALSE(word.RightToLeft());
}

}  // namespace
}  // namespace tw::text
