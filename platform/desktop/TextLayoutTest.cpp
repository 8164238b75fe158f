/*
 * Lays real strings out through a TextLayout and checks the lines, runs and widths it returns, in
 * English, Chinese, Thai and Arabic. The fixture opens fonts through the engine's resource
 * manager, so widths come from real faces and the tests compare them with limits and with each
 * other, not with fixed pixel counts. Line text is checked in logical order and runs in drawn
 * order, which is how bidirectional mistakes show. Blocks are references into the layout's cache;
 * they stay valid across further Lay calls because no test calls EndFrame.
 */
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include "platform/desktop/TextLayout.h"
#include "platform/desktop/TextScript.h"
#include "platform/engine/Resources.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/text/Utf8.h"

namespace tw::desktop {
namespace {

class TextLayoutTest : public testing::EngineFixture {
protected:
    // Fixes the size at 24 pixels, so one line is 24 x 1.25 = 30 pixels high before the line
    // spacing multiplies it.
    const TextLayout::Block& Lay(std::string_view text, const char* font, float wrapWidth,
                                 float lineSpacing = 1, bool rightToLeft = false, bool richText = true) {
        return layout.Layout(text, {font, 24, lineSpacing, wrapWidth, rightToLeft, richText});
    }
    // Runs are joined left to right as drawn, but the characters inside each run stay in logical
    // order, so an Arabic run reads here as it was typed.
    static std::string Drawn(const TextLayout::Line& line) {
        std::string drawn;
        for (const auto& run : line.runs) drawn += (drawn.empty() ? "" : "|") + run.text;
        return drawn;
    }
    // The separator goes in only once some text has been gathered, so empty lines at the start
    // would leave no trace.
    static std::string Joined(const TextLayout::Block& block, const char* separator) {
        std::string all;
        for (const auto& line : block.lines) all += (all.empty() ? "" : separator) + line.text;
        return all;
    }

    // Declared before the layout, which keeps a reference to it: members are built in this order
    // and destroyed in reverse.
    FontLibrary fonts{engine::ResourceManager::Get(GetEngine())};
    TextLayout layout{fonts};
};

struct WrapCase {
    const char* name;
    const char* font;
    const char* text;
    // An empty separator also selects the looser comparison in the test, which ignores spaces.
    const char* separator;  // what the breaks took out: a space, or nothing between ideographs
};

// Thai has one space here but can also be cut inside its long words, so its lines can't be
// rejoined with a fixed separator and it shares the empty one with Chinese.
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
    // Stops the test if nothing wrapped, as the checks below would then say nothing about line
    // breaking.
    ASSERT_GT(block.lines.size(), 1u);
    for (const auto& line : block.lines) {
        EXPECT_LE(line.width, 160) << line.text;
        EXPECT_GT(line.width, 0) << line.text;
    }
    // The std::string makes this a comparison of characters, not of two pointers.
    if (std::string(c.separator) == " ") {
        EXPECT_EQ(Joined(block, " "), c.text);
    } else {
        // Spaces at a break are dropped; everything else survives in order.
        std::string withoutSpaces, original(c.text);
        // Spaces are taken out of both sides, including those kept inside a line, so what is
        // compared is the loss, doubling or reordering of the other characters.
        std::erase(original, ' ');
        withoutSpaces = Joined(block, "");
        std::erase(withoutSpaces, ' ');
        EXPECT_EQ(withoutSpaces, original);
    }
    EXPECT_FLOAT_EQ(block.height, block.lineAdvance * static_cast<float>(block.lines.size()));
}

INSTANTIATE_TEST_SUITE_P(Languages, TextWrapCases, ::testing::ValuesIn(kWrapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The text has no space and the width is only 60 pixels, so the breaks have to fall inside the
// word.
TEST_F(TextLayoutTest, ThaiMarksStayWithTheirLetterWhenAWordIsCut) {
    const TextLayout::Block& block = Lay("ที่แผงหลักเพื่อสร้างโปรแกรมของคุณ", "NotoSansThai-Regular", 60);
    ASSERT_GT(block.lines.size(), 1u);
    for (const auto& line : block.lines) {
        char32_t first = text::DecodeUtf8(line.text).front();
        // These ranges are the Thai vowel signs and tone marks that sit above or below a letter.
        // In the first syllable one letter is followed by two of them, and a line starting with
        // either would show a mark without its letter.
        EXPECT_FALSE(first == 0x0E31 || (first >= 0x0E34 && first <= 0x0E3A) ||
                     (first >= 0x0E47 && first <= 0x0E4E))
            << line.text;
    }
}

TEST_F(TextLayoutTest, LineBreaksAndSpacingWithoutWrapping) {
    const TextLayout::Block& block = Lay("Stage 1\n\nStart", "Nunito-SemiBold", 0, 1.5f);
    ASSERT_EQ(block.lines.size(), 3u);
    EXPECT_EQ(block.lines[0].text, "Stage 1");
    // An empty paragraph between two "\n" still takes up a line, unlike the wholly empty text at
    // the end of this test, which gives no lines.
    EXPECT_EQ(block.lines[1].text, "");
    EXPECT_EQ(block.lines[2].text, "Start");
    // 24 x 1.25 x 1.5 = 45 pixels from one line's top to the next.
    EXPECT_FLOAT_EQ(block.lineAdvance, 24 * 1.25f * 1.5f);
    EXPECT_FLOAT_EQ(block.width, static_cast<float>(std::max(block.lines[0].width, block.lines[2].width)));
    EXPECT_TRUE(Lay("", "Nunito-SemiBold", 0).lines.empty());
}

// The number comes last in logical order, so in a right-to-left line it is drawn first from the
// left.
TEST_F(TextLayoutTest, ColouredNumberInArabicIsItsOwnRunAtTheLeftEnd) {
    const TextLayout::Block& block =
        Lay("البلورات التي جمعتها: <color=#FED90C>3</color>", "Rubik-VariableFont_wght", 0, 1, true);
    ASSERT_EQ(block.lines.size(), 1u);
    const TextLayout::Line& line = block.lines[0];
    EXPECT_EQ(line.text, "البلورات التي جمعتها: 3");
    EXPECT_EQ(Drawn(line), "3|البلورات التي جمعتها: ");
    // The tag gives six digits, and the parsed colour carries full alpha in its lowest byte.
    EXPECT_EQ(line.runs[0].style.colour, 0xFED90CFFu);
    // Digits run left to right even inside a right-to-left paragraph.
    EXPECT_FALSE(line.runs[0].rightToLeft);
    EXPECT_TRUE(line.runs[1].rightToLeft);
    // No colour of its own means the run takes the label's.
    EXPECT_EQ(line.runs[1].style.colour, std::nullopt);
    // Runs sit edge to edge: the second starts where the first ends, and the line is as wide as
    // their sum.
    EXPECT_EQ(line.runs[1].x, line.runs[0].width);
    EXPECT_EQ(line.width, line.runs[0].width + line.runs[1].width);
}

// If the whole paragraph were reordered before breaking, the first line would hold the sentence's
// end; the word checks below would catch that.
TEST_F(TextLayoutTest, RightToLeftTextIsBrokenInLogicalOrderThenEachLineOrdered) {
    const std::string text = "اجمع 3 بلورات ثم صل إلى نقطة النهاية قبل أن ينتهي الوقت 12 مرة";
    const TextLayout::Block& block = Lay(text, "Rubik-VariableFont_wght", 180, 1, true);
    ASSERT_GT(block.lines.size(), 1u);
    std::string joined;
    for (const auto& line : block.lines) {
        joined += (joined.empty() ? "" : " ") + line.text;
        EXPECT_LE(line.width, 180) << line.text;
        // The line's first word (logically) is drawn at its right end.
        const std::string firstWord = line.text.substr(0, line.text.find(' '));
        // The last run is the rightmost one, and its text starts with the line's first word
        // because runs keep logical order. On a line of one word, find gives npos and the whole
        // line is compared.
        EXPECT_EQ(line.runs.back().text.substr(0, firstWord.size()), firstWord) << line.text;
    }
    EXPECT_EQ(joined, text);
    // Four Arabic letters of two bytes each in UTF-8 make the 8 bytes.
    EXPECT_EQ(block.lines[0].text.substr(0, 8), "اجمع");
}

// The Arabic face has no ASCII brackets or "?": each run is drawn by a face that has every one of
// its characters, and a run the face covers stays whole.
TEST_F(TextLayoutTest, EveryRunIsDrawnByAFaceThatHasItsCharacters) {
    constexpr const char* kArabicFont = "Rubik-VariableFont_wght";
    for (const char* text : {"تسلسل بسيط (I)", "هل أنت متأكد?", "(مرحبا) 3 ؟", "Lv 1 (ب)"}) {
        SCOPED_TRACE(text);
        const TextLayout::Block& block = Lay(text, kArabicFont, 0, 1, true);
        ASSERT_EQ(block.lines.size(), 1u);
        EXPECT_EQ(block.lines[0].text, text);
        for (const TextLayout::Run& run : block.lines[0].runs) {
            // The script is detected from the run's own text and direction, so each piece is
            // checked against the face picked for that piece, not for the whole label.
            const TextScript script =
                TextScript::Detect(run.text, run.rightToLeft ? TextScript::Direction::RightToLeft
                                                             : TextScript::Direction::LeftToRight);
            TTF_Font* font = fonts.Open(kArabicFont, 24, script);
            ASSERT_NE(font, nullptr);
            for (char32_t c : text::DecodeUtf8(run.text)) {
                // A space needs no visible glyph, so it doesn't decide the face.
                if (c == U' ') continue;
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, c))
                    << run.text << " U+" << std::hex << static_cast<unsigned>(c);
            }
        }
    }
    // Read from the right: the words, then the bracketed letter; the pieces of a right-to-left run
    // are drawn in its order.
    EXPECT_EQ(Drawn(Lay("تسلسل بسيط (I)", kArabicFont, 0, 1, true).lines[0]), ")|I|(|تسلسل بسيط ");
    EXPECT_EQ(Drawn(Lay("ابدأ اللعبة", kArabicFont, 0, 1, true).lines[0]), "ابدأ اللعبة");
}

TEST_F(TextLayoutTest, TagsTakeNoRoomUnlessRichTextIsOff) {
    const auto& tagged = Lay("Used <color=#FED90C>12</color> blocks", "Nunito-SemiBold", 0);
    const auto& plain = Lay("Used 12 blocks", "Nunito-SemiBold", 0);
    EXPECT_EQ(tagged.lines[0].text, "Used 12 blocks");
    // The change of style cuts the line into "Used ", "12" and " blocks".
    EXPECT_EQ(tagged.lines[0].runs.size(), 3u);
    // Three runs are measured separately in whole pixels, so their sum may differ slightly from
    // the width of the same text shaped in one go.
    EXPECT_NEAR(tagged.width, plain.width, 2);
    const auto& shown = Lay("<b>x</b>", "Nunito-SemiBold", 0, 1, false, false);
    EXPECT_EQ(shown.lines[0].text, "<b>x</b>");
}

}  // namespace
}  // namespace tw::desktop
