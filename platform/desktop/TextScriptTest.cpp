/*
 * Gives TextScript::Detect one run at a time and checks the script tag, direction and font family
 * it settles on. The table covers letters of each family as well as runs of only digits or
 * punctuation, where the direction helps to pick the tag.
 */
#include <gtest/gtest.h>

#include "platform/desktop/TextScript.h"

namespace tw::desktop {
namespace {

using Direction = TextScript::Direction;
using Family = TextScript::Family;

struct ScriptCase {
    const char* name;
    const char* text;
    Direction direction;
    const char* scriptTag;
    Family family;
};

// Digits count for no script: the Han characters decide "第1關", while "12" alone keeps the Latin
// defaults. ": " run right to left changes only the tag, so its family stays Latin.
const ScriptCase kCases[] = {
    {"English", "Play the level", Direction::LeftToRight, "Latn", Family::Latin},
    {"TraditionalChinese", "開始遊戲", Direction::LeftToRight, "Hani", Family::Chinese},
    {"ChineseAfterADigit", "第1關", Direction::LeftToRight, "Hani", Family::Chinese},
    {"Korean", "게임 시작", Direction::LeftToRight, "Hang", Family::Korean},
    {"Thai", "เริ่มเกม", Direction::LeftToRight, "Thai", Family::Thai},
    {"ArabicRun", "ابدأ اللعبة", Direction::RightToLeft, "Arab", Family::Arabic},
    {"ArabicPresentationForms", "\uFE94\uFE92\uFECC\uFEE0\uFEDF\uFE8D", Direction::RightToLeft, "Arab",
     Family::Arabic},
    // Spaces and punctuation between right-to-left words belong to no script.
    {"NeutralsInARightToLeftRun", ": ", Direction::RightToLeft, "Zyyy", Family::Latin},
    {"DigitsInsideArabicText", "12", Direction::LeftToRight, "Latn", Family::Latin},
};

class TextScriptCases : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(TextScriptCases, PicksScriptAndFontFamilyAndKeepsTheRunsDirection) {
    TextScript script = TextScript::Detect(GetParam().text, GetParam().direction);
    // The tags are C strings, so they are compared by their characters, not by address.
    EXPECT_STREQ(script.scriptTag, GetParam().scriptTag);
    EXPECT_EQ(script.direction, GetParam().direction);
    EXPECT_EQ(script.family, GetParam().family);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextScriptCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::desktop
