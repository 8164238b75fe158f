#include <gtest/gtest.h>

#include "platform/desktop/TextScript.h"
#include "platform/text/RightToLeftShaper.h"

namespace tw::desktop {
namespace {

using Direction = TextScript::Direction;
using Family = TextScript::Family;

struct ScriptCase {
    const char* name;
    const char* text;
    const char* scriptTag;
    Direction direction;
    Family family;
};

const ScriptCase kCases[] = {
    {"English", "Play the level", "Latn", Direction::LeftToRight, Family::Latin},
    {"TraditionalChinese", "開始遊戲", "Hani", Direction::LeftToRight, Family::Chinese},
    {"ChineseAfterADigit", "第1關", "Hani", Direction::LeftToRight, Family::Chinese},
    {"Korean", "게임 시작", "Hang", Direction::LeftToRight, Family::Korean},
    {"Thai", "เริ่มเกม", "Thai", Direction::LeftToRight, Family::Thai},
    {"LogicalArabicIsShapedRightToLeft", "ابدأ اللعبة", "Arab", Direction::RightToLeft, Family::Arabic},
    // Already in presentation forms and visual order, as the localization layer prepares it.
    {"PreparedArabicIsLaidOutAsItStands", "\uFE94\uFE92\uFECC\uFEE0\uFEDF\uFE8D", "Zyyy",
     Direction::LeftToRight, Family::Arabic},
    {"ArabicWithDigitsGoesThroughBidi", "المستوى 12", "Zyyy", Direction::LeftToRight, Family::Arabic},
};

class TextScriptCases : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(TextScriptCases, PicksScriptDirectionAndFontFamily) {
    TextScript script = TextScript::Detect(GetParam().text);
    EXPECT_STREQ(script.scriptTag, GetParam().scriptTag);
    EXPECT_EQ(script.direction, GetParam().direction);
    EXPECT_EQ(script.family, GetParam().family);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextScriptCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextScript, MixedArabicReachesTheShaperInVisualOrderWithDigitsReadingLeftToRight) {
    TextScript script = TextScript::Detect("المستوى 12");
    EXPECT_EQ(script.text, text::RightToLeftShaper().Shape("المستوى 12"));
    EXPECT_EQ(script.text.substr(0, 3), "12 ");
}

TEST(TextScript, TextSaidToBeInVisualOrderIsNeitherReorderedNorShapedRightToLeft) {
    // Reversed letters (no Latin runs, so otherwise shaped right to left), and a line already through
    // the bidi shaper whose Persian digits are still in the logical Arabic block.
    const std::string reversed = "\u0627\u0628\u062D\u0631\u0645 \u0627";
    const std::string prepared =
        text::RightToLeftShaper().Shape("\u0645\u0631\u062D\u0644\u0647 \u06F1\u06F2");
    for (const std::string& line : {reversed, prepared}) {
        TextScript script = TextScript::Detect(line, true);
        EXPECT_EQ(script.text, line);
        EXPECT_EQ(script.direction, Direction::LeftToRight);
        EXPECT_STREQ(script.scriptTag, "Zyyy");
        EXPECT_EQ(script.family, Family::Arabic);
    }
    // Latin text keeps its own script either way.
    EXPECT_STREQ(TextScript::Detect("Play", true).scriptTag, "Latn");
}

}  // namespace
}  // namespace tw::desktop
