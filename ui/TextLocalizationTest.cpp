/*
 * Checks that the module's bindings become a list SetWord can apply, in order, with null labels
 * dropped and the first key winning for a repeated label. The first test drives a running manager
 * through a change of language; the second only inspects the list and the warning.
 */
#include <gtest/gtest.h>

#include "ui/TextLocalization.h"
#include "ui/testing/LocalizationFixture.h"

namespace tw::ui {
namespace {

using ui::testing::RecordingLabel;

class TextLocalizationTest : public testing::LocalizationFixture {
protected:
    // Runs before each test body, so the tables are written by the time StartManager is called.
    void SetUp() override {
        WriteMinimalTables();
        WriteTable("en", {{"SETTINGS", "Settings"}, {"MUSIC", "Music"}});
        WriteTable("es", {{"SETTINGS", "Ajustes"}, {"MUSIC", "Música"}});
    }
};

TEST_F(TextLocalizationTest, ModuleHandsItsBindingsToSetWordInListOrder) {
    LanguageManager& lang = StartManager();
    RecordingLabel title;
    RecordingLabel music;
    auto& module =
        engine::GameObject::Create("SettingsPanel", nullptr).AddComponent<TextLocalizationModule>();
    module.AddTextTextLocalization({&title, "SETTINGS"});
    module.AddTextTextLocalization({&music, "MUSIC"});
    // Has no label, so three bindings give a list of two.
    module.AddTextTextLocalization({nullptr, "MUSIC"});

    const LanguageManager::LabelKeyList list = module.GetTextLangKeyDict();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].first, &title);
    EXPECT_EQ(list[1].second, "MUSIC");

    // A screen relabels at once and on every change of language.
    const int id = LanguageManager::AddLangChangeListener([&] { lang.SetWord(module.GetTextLangKeyDict()); });
    lang.SetWord(module.GetTextLangKeyDict());
    EXPECT_EQ(title.text, "Settings");
    // Nothing here calls SetWord directly; the new texts arrive through the listener.
    lang.SetLang(LanguageManager::LangType::Spanish);
    EXPECT_EQ(title.text, "Ajustes");
    EXPECT_EQ(music.text, "Música");
    EXPECT_EQ(music.font, "NotoSans-Regular");
    // The listener captures locals by reference, so it has to go before they do.
    LanguageManager::RemoveLangChangeListener(id);
}

TEST_F(TextLocalizationTest, LabelBoundTwiceKeepsItsFirstKey) {
    RecordingLabel title;
    auto& module = engine::GameObject::Create("Panel", nullptr).AddComponent<TextLocalizationModule>();
    module.AddTextTextLocalization({&title, "SETTINGS"});
    module.AddTextTextLocalization({&title, "MUSIC"});
    const LanguageManager::LabelKeyList list = module.GetTextLangKeyDict();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].second, "SETTINGS");
    EXPECT_TRUE(LoggedWarning("'MUSIC' is ignored"));
}

}  // namespace

}  // namespace tw::ui
