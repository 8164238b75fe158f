/*
 * Checks that tags are taken out of a text and that the remaining characters keep the right style.
 * The table cases go through ParseRichText, whose colours are turned into a string of marks for
 * comparison, and through StripRichText, which must give the same text. A separate test covers
 * bold and italic, which the marks do not show.
 */
#include <gtest/gtest.h>

#include "platform/text/RichText.h"
#include "platform/text/Utf8.h"

namespace tw::text {
namespace {

// The colour each character is drawn in: '.' for the label's own, else the first letter of the
// tag's colour name as the cases below use them (y yellow FED90C, r red, g green).
std::string ColourMarks(const StyledText& styled) {
    std::string marks;
    for (std::uint16_t index : styled.styleOf) {
        const std::optional<std::uint32_t>& colour = styled.styles[index].colour;
        if (!colour)
            marks += '.';
        else if (*colour == 0xFED90CFF)
            marks += 'y';
        else if (*colour == 0xFF0000FF)
            marks += 'r';
        else if (*colour == 0x00800080)
            marks += 'g';
        else
            marks += '?';
    }
    return marks;
}

struct TagCase {
    const char* name;
    const char* source;
    const char* text;
    // One mark per character of `text`, not per byte: the Arabic case has six marks for ten bytes
    // of UTF-8.
    const char* colours;
};

const TagCase kCases[] = {
    {"HashColour", "Used <color=#FED90C>12</color> blocks", "Used 12 blocks", ".....yy......."},
    {"QuotedBareHex", "<color='FED90C'>3</color> hour", "3 hour", "y....."},
    {"NamedAndNested", "<color=red>a<color=#00800080>b</color>c</color>d", "abcd", "rgr."},
    {"ColourAroundArabic", "جمعت <color=#FED90C>3</color>", "جمعت 3", ".....y"},
    // Not tags: shown as written.
    {"LessThanSign", "3 < 4", "3 < 4", "....."},
    {"UnknownTag", "<size=3>x</size>", "<size=3>x</size>", "................"},
    {"BadColour", "<color=#12>x</color>", "<color=#12>x</color>", "...................."},
    {"ClosingTagWithNothingOpen", "x</color>", "x</color>", "........."},
    {"UnclosedTagColoursToTheEnd", "a<color=red>bc", "abc", ".rr"},
};

class RichTextCases : public ::testing::TestWithParam<TagCase> {};

TEST_P(RichTextCases, TagsLeaveTheTextAndColourTheirCharacters) {
    const StyledText styled = ParseRichText(GetParam().source);
    EXPECT_EQ(EncodeUtf8(styled.text), GetParam().text);
    EXPECT_EQ(ColourMarks(styled), GetParam().colours);
    EXPECT_EQ(StripRichText(GetParam().source), GetParam().text);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Tags, RichTextCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextTest, BoldAndItalicCombineWithColour) {
    const StyledText styled = ParseRichText("<b>B<i>BI</i></b><color=red><i>i</i></color>");
    // Stops the test on a mismatch, because the lookups below index up to character 3.
    ASSERT_EQ(EncodeUtf8(styled.text), "BBIi");
    auto style = [&](std::size_t i) { return styled.styles[styled.styleOf[i]]; };
    EXPECT_TRUE(style(0).bold && !style(0).italic);
    EXPECT_TRUE(style(1).bold && style(1).italic);
    EXPECT_TRUE(style(3).italic && !style(3).bold);
    EXPECT_EQ(style(3).colour, 0xFF0000FFu);
    // The plain style keeps its place at index 0 even though no character here uses it.
    EXPECT_EQ(styled.styles[0], TextStyle{});
}

}  // namespace
}  // namespace tw::text
