/*
 * Runs FontLibrary against real font files and checks which face a name and a text end up with.
 * Each test builds a new library over the fixture's engine, lets TextScript::Detect read a sample
 * text, and passes the result to Open. The returned font is then asked whether it holds a wanted
 * glyph, which shows how far the fallback went: named face, script face, then CJK collection. Log
 * checks cover the names that should or shouldn't be reported.
 */
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/desktop/FontLibrary.h"
#include "platform/engine/Resources.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::desktop {
namespace {

struct LanguageFont {
    const char* font;
    const char* sample;  // a word of the language that font serves
};

// The fonts the localization layer names, one per language.
const LanguageFont kLanguageFonts[] = {
    {"Nunito-SemiBold", "Play"},         {"NotoSans-Regular", "Jugar ñ"},
    {"NotoSansTC-Regular", "開始遊戲"},  {"NotoSansSC-Regular", "开始游戏"},
    {"NotoSansSC-Regular", "게임 시작"}, {"NotoSansThai-Regular", "เริ่มเกม"},
    {"Rubik-VariableFont_wght", "ابدأ"},
};

class FontLibraryTest : public testing::EngineFixture {
protected:
    // The library member is built before this body runs, but it keeps a reference to the manager,
    // so its later lookups see this root too.
    FontLibraryTest() { engine::ResourceManager::Get(GetEngine()).AddRoot(DataDir() / "shipped"); }

    FontLibrary fonts{engine::ResourceManager::Get(GetEngine())};
};

TEST_F(FontLibraryTest, EveryLanguageFontOpensAndCoversItsLanguage) {
    for (const LanguageFont& entry : kLanguageFonts) {
        SCOPED_TRACE(entry.font);
        TextScript script = TextScript::Detect(entry.sample);
        TTF_Font* font = fonts.Open(entry.font, 24, script);
        ASSERT_NE(font, nullptr);
        // A zero firstSignificant asks for no particular glyph, so a plain Latin letter is checked
        // instead.
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, script.firstSignificant ? script.firstSignificant : U'P'));
    }
    // Locate warns with "Font '...' is unknown", so silence here shows that no name fell through
    // to the default face.
    EXPECT_FALSE(LoggedWarning("Font"));
}

TEST_F(FontLibraryTest, EveryLanguageIsDrawnInTheSameBoldWeight) {
    for (const LanguageFont& entry : kLanguageFonts) {
        SCOPED_TRACE(entry.font);
        TTF_Font* font = fonts.Open(entry.font, 24, TextScript::Detect(entry.sample));
        ASSERT_NE(font, nullptr);
        // This style name comes from the font file, not from emphasis drawn by SDL_ttf, so a
        // regular face in the mapping fails even when it has the glyphs.
        EXPECT_EQ(std::string(TTF_FontFaceStyleName(font)), "Bold");
    }
}

TEST_F(FontLibraryTest, ASignNoLanguageFaceHasIsDrawnByAFaceThatHasIt) {
    // The forever loop's count: no script face has the infinity sign.
    for (const char* font :
         {"Nunito-SemiBold", "NotoSans-Regular", "Rubik-VariableFont_wght", "NotoSansThai-Regular"}) {
        SCOPED_TRACE(font);
        TTF_Font* opened = fonts.Open(font, 24, TextScript::Detect("\u221E"));
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(TTF_GlyphIsProvided32(opened, U'\u221E'));
    }
}

TEST_F(FontLibraryTest, UnknownNameWarnsOnceAndFallsBackToTheScriptsFace) {
    TextScript thai = TextScript::Detect("เริ่มเกม");
    TTF_Font* font = fonts.Open("Comic-Unknown", 24, thai);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, thai.firstSignificant));
    // Locate runs again for the new size; only its set of reported names keeps the warning count
    // at one.
    fonts.Open("Comic-Unknown", 30, thai);
    EXPECT_TRUE(LoggedWarning("Font 'Comic-Unknown' is unknown"));
    EXPECT_EQ(console.Count(engine::Console::Severity::Warning), 1);
}

TEST_F(FontLibraryTest, FontShippedUnderItsNameWins) {
    std::filesystem::path shipped = DataDir() / "shipped" / "Font" / "Nunito-SemiBold.ttf";
    // copy_file doesn't create missing folders, so the parent has to exist first.
    std::filesystem::create_directories(shipped.parent_path());
    // The Thai face under a Latin font's name makes the shipped file distinguishable from the
    // system mapping.
    std::filesystem::copy_file(FontLibrary::SystemFontFor(TextScript::Family::Thai).path, shipped);
    EXPECT_EQ(fonts.Locate("Nunito-SemiBold").path, shipped);
    EXPECT_EQ(fonts.Locate("Font/Nunito-SemiBold").path, shipped);
    // A Latin text in a shipped font that lacks Latin letters still gets drawn, by the Latin face.
    TTF_Font* latin = fonts.Open("Nunito-SemiBold", 20, TextScript::Detect("Play"));
    ASSERT_NE(latin, nullptr);
    EXPECT_TRUE(TTF_GlyphIsProvided32(latin, U'P'));
}

// The name maps to the Arabic face, so Open has to move on to the face of the text's own script.
TEST_F(FontLibraryTest, ALatinNameInTheArabicLanguagesFaceIsDrawnByTheLatinFace) {
    for (const char* text : {"Orbwick", "Zoë"}) {
        SCOPED_TRACE(text);
        TTF_Font* font = fonts.Open("Rubik-VariableFont_wght", 24, TextScript::Detect(text));
        ASSERT_NE(font, nullptr);
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, U'O'));
    }
}

}  // namespace
}  // namespace tw::desktop
