#include <gtest/gtest.h>

#include "platform/desktop/TextLayout.h"
#include "platform/engine/Resources.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/text/Utf8.h"

namespace tw::desktop {
namespace {

class TextLayoutTest : public testing::EngineFixture {
protected:
    const TextLayout::Block& Lay(std::string_view text, const char* font, float wrapWidth,
                                 float lineSpacing = 1) {
        return layout.Layout(text, {font, 24, lineSpacing, wrapWidth});
    }
    static std::string Joined(const TextLayout::Block& block, const char* separator) {
        std::string all;
        for (const auto& line : block.lines) all += (all.empty() ? "" : separator) + line.text;
        return all;
    }

    FontLibrary fonts{engine::ResourceManager::Get(GetEngine())};
    TextLayout layout{fonts};
};

struct WrapCase {
    const char* name;
    const char* font;
    const char* text;
    const char* separator;  // what the breaks took out: a space, or nothing between ideographs
};

const WrapCase kWrapCases[] = {
    {"EnglishBreaksAtSpaces", "Nunito-SemiBold", "Drag the blocks into the main panel to build your program",
     " "},
    {"ChineseBreaksBetweenCharacters", "NotoSansTC-Regular", "把指令方塊拖到主面板上來組成你的程式", ""},
    {"ThaiBreaksAtSpacesAndInsideLongWords", "NotoSansThai-Regular",
     "ลากบล็อกคำสั่ง ไปที่แผงหลักเพื่อสร้างโปรแกรมของคุณ", ""},
    {"ArabicBreaksAtSpaces", "Rubik-VariableFont_wght", "اسحب الكتل إلى اللوحة الرئيسية لبناء برنامجك", " "},
};

class TextWrapCases : public TextLayoutTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrapCases, LinesFitTheWidthAndKeepEveryCharacter) {
    const WrapCase& c = GetParam();
    const TextLayout::Block& block = Lay(c.text, c.font, 160);
    ASSERT_GT(block.lines.size(), 1u);
    for (const auto& line : block.lines) {
        EXPECT_LE(line.width, 160) << line.text;
        EXPECT_GT(line.width, 0) << line.text;
    }
    if (std::string(c.separator) == " ") {
        EXPECT_EQ(Joined(block, " "), c.text);
    } else {
        // Spaces at a break are dropped; everything else survives in order.
        std::string withoutSpaces, original(c.text);
        std::erase(original, ' ');
        withoutSpaces = Joined(block, "");
        std::erase(withoutSpaces, ' ');
        EXPECT_EQ(withoutSpaces, original);
    }
    EXPECT_FLOAT_EQ(block.height, block.lineAdvance * static_cast<float>(block.lines.size()));
}

INSTANTIATE_TEST_SUITE_P(Languages, TextWrapCases, ::testing::ValuesIn(kWrapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, ThaiMarksStayWithTheirLetterWhenAWordIsCut) {
    const TextLayout::Block& block = Lay("ที่แผงหลักเพื่อสร้างโปรแกรมของคุณ", "NotoSansThai-Regular", 60);
    ASSERT_GT(block.lines.size(), 1u);
    for (const auto& line : block.lines) {
        char32_t first = text::DecodeUtf8(line.text).front();
        EXPECT_FALSE(first == 0x0E31 || (first >= 0x0E34 && first <= 0x0E3A) ||
                     (first >= 0x0E47 && first <= 0x0E4E))
            << line.text;
    }
}

TEST_F(TextLayoutTest, LineBreaksAndSpacingWithoutWrapping) {
    const TextLayout::Block& block = Lay("Stage 1\n\nStart", "Nunito-SemiBold", 0, 1.5f);
    ASSERT_EQ(block.lines.size(), 3u);
    EXPECT_EQ(block.lines[0].text, "Stage 1");
    EXPECT_EQ(block.lines[1].text, "");
    EXPECT_EQ(block.lines[2].text, "Start");
    EXPECT_FLOAT_EQ(block.lineAdvance, 24 * 1.25f * 1.5f);
    EXPECT_FLOAT_EQ(block.width, static_cast<float>(std::max(block.lines[0].width, block.lines[2].width)));
    EXPECT_TRUE(Lay("", "Nunito-SemiBold", 0).lines.empty());
}

}  // namespace
}  // namespace tw::desktop
