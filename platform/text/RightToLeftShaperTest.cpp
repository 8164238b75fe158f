#include <gtest/gtest.h>

#include "platform/text/RightToLeftShaper.h"
#include "platform/text/Utf8.h"

namespace tw::text {
namespace {

struct ShapeCase {
    const char* name;
    std::u32string logical;  // as written in the string table
    std::u32string visual;   // FriBidi's presentation forms, left-to-right display order
};

// Expected code points follow the Unicode Arabic Presentation Forms tables as FriBidi applies them.
const ShapeCase kCases[] = {
    // seen-lam-alef-meem: initial seen, final lam-alef ligature, isolated meem, reversed.
    {"WordWithLamAlefLigature", U"\u0633\u0644\u0627\u0645", U"\uFEE1\uFEFC\uFEB3"},
    // Digits and a Latin word keep their reading order inside the right-to-left line.
    {"DigitsAndLatinKeepReadingOrder", U"\u0645\u0631\u062D\u0628\u0627 123 Abc",
     U"Abc 123 \uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
    // Brackets are mirrored so that they still enclose the word on screen.
    {"BracketsAreMirrored", U"\u0643\u062A\u0627\u0628 (\u062C\u062F\u064A\u062F)",
     U"(\uFEAA\uFEF3\uFEAA\uFE9F) \uFE8F\uFE8E\uFE98\uFEDB"},
    // A placeholder stays readable for the parameter replacement that follows the lookup.
    {"PlaceholderSurvives", U"{1} \u0628\u0644\u0648\u0631\u0629", U"\uFE93\uFEAD\uFEEE\uFEE0\uFE91 {1}"},
    // Persian letters (peh, tcheh, gaf) take their own forms; lines keep their order and mark.
    {"PersianLettersAndLineMarks", U"\u067E\u0686~\u06AF", U"\uFB7B\uFB58~\uFB92"},
    {"NewlineSeparatesLines", U"\u0644\u0627\n\u0628", U"\uFEFB\n\uFE8F"},
};

class RightToLeftShaperCases : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RightToLeftShaperCases, GivesPresentationFormsInVisualOrder) {
    RightToLeftShaper shaper;
    EXPECT_EQ(DecodeUtf8(shaper.Shape(EncodeUtf8(GetParam().logical))), GetParam().visual);
}

INSTANTIATE_TEST_SUITE_P(Arabic, RightToLeftShaperCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RightToLeftShaperTest, EmptyAndLatinTextPassThrough) {
    RightToLeftShaper shaper;
    EXPECT_EQ(shaper.Shape(""), "");
    EXPECT_EQ(shaper.Shape("Google 2"), "Google 2");
}

TEST(RightToLeftShaperTest, ReusedBufferIsReplacedNotAppended) {
    RightToLeftShaper shaper;
    std::string buffer = "left over";
    shaper.Shape(EncodeUtf8(U"\u0644\u0627"), buffer);
    EXPECT_EQ(DecodeUtf8(buffer), U"\uFEFB");
    shaper.Shape("", buffer);
    EXPECT_EQ(buffer, "");
}

}  // namespace
}  // namespace tw::text
