#include <gtest/gtest.h>

#include "core/GameDataConstant.h"
#include "ui/LanguageButton.h"
#include "ui/LanguageButtonBase.h"
#include "ui/LanguageManager.h"
#include "ui/SettingsLanguageHooks.h"
#include "ui/testing/LocalizationFixture.h"

namespace {

using tw::engine::GameObject;
using tw::ui::testing::RecordingLabel;

// Stands in for the settings panel: changes the language as the real panels do.
class PanelStandIn : public tw::engine::Component, public LanguageChangeTarget {
public:
    void ChangeLanguage(tw::core::LangType lang) override {
        requested.push_back(lang);
        LanguageManager::Instance()->SetLang(lang);
    }
    std::vector<tw::core::LangType> requested;
};

class ButtonState : public LanguageButton::Clickable {
public:
    void SetInteractable(bool value) override { interactable = value; }
    bool interactable = true;
};

class LanguageButtonTest : public tw::ui::testing::LocalizationFixture {
protected:
    void SetUp() override {
        WriteMinimalTables();
        StartManager().SetLang(tw::core::LangType::English);
        panel = &GameObject::Create("SettingsPanel", nullptr).AddComponent<PanelStandIn>();
        SettingsClickReporting::Hooks() = {
            .addClickSettingLanguageLog = [this] { ++usageRecords; },
            .logEvent =
                [this](std::string_view tracker, std::string_view parameter, std::string_view value) {
                    events.push_back(std::string(tracker) + " " + std::string(parameter) + "=" +
                                     std::string(value));
                },
        };
        changeListener = LanguageManager::AddLangChangeListener([this] { ++changes; });
    }
    LCLanguageButton& MakeButton(const std::string& name, tw::core::LangType lang) {
        GameObject& object = GameObject::Create(name, nullptr);
        GameObject& mark = GameObject::Create("Indicator", &object);
        mark.SetActive(false);
        auto& button = object.AddComponent<LCLanguageButton>();
        button.langType = lang;
        button.indicator = tw::engine::Ref<GameObject>(&mark);
        return button;
    }

    PanelStandIn* panel = nullptr;
    int usageRecords = 0;
    int changes = 0;
    int changeListener = 0;
    std::vector<std::string> events;
};

TEST_F(LanguageButtonTest, ClickRecordsReportsAndChangesTheLanguage) {
    LCLanguageButton& thai = MakeButton("Thai", tw::core::LangType::Thai);
    thai.OnButtonClick();
    EXPECT_EQ(usageRecords, 1);
    EXPECT_EQ(events, std::vector<std::string>{"tap_settings_select_language language=th"});
    EXPECT_EQ(panel->requested, std::vector<tw::core::LangType>{tw::core::LangType::Thai});
    EXPECT_EQ(LanguageManager::Instance()->Lang(), tw::core::LangType::Thai);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(thai.indicator->ActiveSelf());
    thai.SetSelected(false);
    EXPECT_FALSE(thai.indicator->ActiveSelf());
}

TEST_F(LanguageButtonTest, ClickingTheChosenLanguageStillReportsButRaisesNoChange) {
    LCLanguageButton& english = MakeButton("English", tw::core::LangType::English);
    english.OnButtonClick();
    EXPECT_EQ(usageRecords, 1);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(changes, 0);
}

TEST_F(LanguageButtonTest, ArabicButtonLabelReadsRightToLeft) {
    RecordingLabel label;
    LCLanguageButton& arabic = MakeButton("Arabic", tw::core::LangType::Arab);
    arabic.isArab = true;
    arabic.label = &label;
    Frames(1);
    EXPECT_TRUE(label.rightToLeft);
}

TEST_F(LanguageButtonTest, WithoutAPanelTheLanguageStays) {
    panel->Owner().Destroy();
    Frames(1);
    MakeButton("Korean", tw::core::LangType::Korean).OnButtonClick();
    EXPECT_EQ(LanguageManager::Instance()->Lang(), tw::core::LangType::English);
    EXPECT_TRUE(LoggedWarning("no settings panel in the scene for 'Korean'"));
}

TEST_F(LanguageButtonTest, OlderButtonGreysOutTheChosenLanguage) {
    RecordingLabel label;
    ButtonState state;
    auto& button = GameObject::Create("Spanish", nullptr).AddComponent<LanguageButton>();
    button.langType = tw::core::LangType::Spanish;
    button.languageText = &label;
    button.languageButton = &state;
    button.OnButtonClick();
    EXPECT_EQ(usageRecords, 1);
    EXPECT_TRUE(events.empty());  // the older panel sends no tracker event
    EXPECT_EQ(LanguageManager::Instance()->Lang(), tw::core::LangType::Spanish);
    EXPECT_EQ(label.colour, (tw::engine::Colour{1, 1, 1, 0.6f}));
    EXPECT_FALSE(state.interactable);
    button.SetAsSelected(false);
    EXPECT_EQ(label.colour, tw::core::GameDataConstant::whiteColor);
    EXPECT_TRUE(state.interactable);
}

TEST(LanguageButtonLabelTest, LanguageLabelsForTheUsageLog) {
    const std::vector<std::pair<tw::core::LangType, std::string>> labels = {
        {tw::core::LangType::English, "English"},
        {tw::core::LangType::TraditionalChinese, "TradChinese"},
        {tw::core::LangType::SimplifiedChinese, "SimChinese"},
        {tw::core::LangType::Spanish, "Spanish"},
        {tw::core::LangType::Thai, "Thai"},
        {tw::core::LangType::Korean, "Korean"},
        {tw::core::LangType::Arab, "Arab"},
        {tw::core::LangType::Portuguese, ""},
        {tw::core::LangType::Undefined, ""}};
    for (const auto& [lang, label] : labels)
        EXPECT_EQ(LanguageButtonBase::GetTWLogLanguageLabel(lang), label);
}

}  // namespace
