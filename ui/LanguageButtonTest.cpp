#include <gtest/gtest.h>

#include "core/GameDataConstant.h"
#include "ui/LanguageButton.h"
#include "ui/LanguageButtonBase.h"
#include "ui/LanguageManager.h"
#include "ui/SettingsLanguageHooks.h"
#include "ui/testing/LocalizationFixture.h"

namespace tw::ui {
namespace {

using engine::GameObject;
using ui::testing::RecordingLabel;

// Stands in for the settings panel: changes the language as the real panels do.
class PanelStandIn : public engine::Component, public LanguageChangeTarget {
public:
    void ChangeLanguage(core::LangType lang) override {
        requested.push_back(lang);
        LanguageManager::Instance()->SetLang(lang);
    }
    // Kept apart from the resulting language, so a test can tell what the button asked for from
    // what the manager made of it.
    std::vector<core::LangType> requested;
};

class ButtonState : public LanguageButton::Clickable {
public:
    void SetInteractable(bool value) override { interactable = value; }
    bool interactable = true;
};

class LanguageButtonTest : public testing::LocalizationFixture {
protected:
    void SetUp() override {
        WriteMinimalTables();
        StartManager().SetLang(core::LangType::English);
        panel = &GameObject::Create("SettingsPanel", nullptr).AddComponent<PanelStandIn>();
        // The hooks are shared by the buttons, not held by each one; assigning the whole struct
        // replaces both at once.
        SettingsClickReporting::Hooks() = {
            .addClickSettingLanguageLog = [this] { ++usageRecords; },
            .logEvent =
                [this](std::string_view tracker, std::string_view parameter, std::string_view value) {
                    // Joins the three arguments into one string, such as
                    // "tap_settings_select_language language=th". The views are copied because the
                    // value may point into a temporary that ends with the call.
                    events.push_back(std::string(tracker) + " " + std::string(parameter) + "=" +
                                     std::string(value));
                },
        };
        // Added after the switch to English above, so that switch is not counted and each test
        // starts with no changes.
        changeListener = LanguageManager::AddLangChangeListener([this] { ++changes; });
    }
    // Start has not run when the button is returned, so a test can still set isArab and label
    // before the first frame.
    LCLanguageButton& MakeButton(const std::string& name, core::LangType lang) {
        GameObject& object = GameObject::Create(name, nullptr);
        GameObject& mark = GameObject::Create("Indicator", &object);
        // Switched off first, so an active mark after a click must come from SetSelected.
        mark.SetActive(false);
        auto& button = object.AddComponent<LCLanguageButton>();
        button.langType = lang;
        button.indicator = engine::Ref<GameObject>(&mark);
        return button;
    }

    PanelStandIn* panel = nullptr;
    int usageRecords = 0;
    int changes = 0;
    int changeListener = 0;
    std::vector<std::string> events;
};

TEST_F(LanguageButtonTest, ClickRecordsReportsAndChangesTheLanguage) {
    LCLanguageButton& thai = MakeButton("Thai", core::LangType::Thai);
    // The whole sequence finishes inside this call, so the checks follow without a frame.
    thai.OnButtonClick();
    EXPECT_EQ(usageRecords, 1);
    EXPECT_EQ(events, std::vector<std::string>{"tap_settings_select_language language=th"});
    EXPECT_EQ(panel->requested, std::vector<core::LangType>{core::LangType::Thai});
    EXPECT_EQ(LanguageManager::Instance()->Lang(), core::LangType::Thai);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(thai.indicator->ActiveSelf());
    thai.SetSelected(false);
    EXPECT_FALSE(thai.indicator->ActiveSelf());
}

// Reporting comes before the panel is asked and does not compare languages, so the click is still
// counted. Setting the language that is already current raises no change event, which leaves the
// count at 0.
TEST_F(LanguageButtonTest, ClickingTheChosenLanguageStillReportsButRaisesNoChange) {
    LCLanguageButton& english = MakeButton("English", core::LangType::English);
    english.OnButtonClick();
    EXPECT_EQ(usageRecords, 1);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(changes, 0);
}

TEST_F(LanguageButtonTest, ArabicButtonLabelReadsRightToLeft) {
    RecordingLabel label;
    LCLanguageButton& arabic = MakeButton("Arabic", core::LangType::Arab);
    arabic.isArab = true;
    arabic.label = &label;
    // Start runs in this frame and passes the direction on to the label.
    Frames(1);
    EXPECT_TRUE(label.rightToLeft);
}

TEST_F(LanguageButtonTest, WithoutAPanelTheLanguageStays) {
    panel->Owner().Destroy();
    // Lets the destruction finish before the button looks for a panel.
    Frames(1);
    MakeButton("Korean", core::LangType::Korean).OnButtonClick();
    EXPECT_EQ(LanguageManager::Instance()->Lang(), core::LangType::English);
    EXPECT_TRUE(LoggedWarning("no settings panel in the scene for 'Korean'"));
}

TEST_F(LanguageButtonTest, OlderButtonGreysOutTheChosenLanguage) {
    RecordingLabel label;
    ButtonState state;
    auto& button = GameObject::Create("Spanish", nullptr).AddComponent<LanguageButton>();
    button.langType = core::LangType::Spanish;
    button.languageText = &label;
    button.languageButton = &state;
    // No frame is needed before the click, because this button does none of its work in Start.
    button.OnButtonClick();
    EXPECT_EQ(usageRecords, 1);
    EXPECT_TRUE(events.empty());  // the older panel sends no tracker event
    EXPECT_EQ(LanguageManager::Instance()->Lang(), core::LangType::Spanish);
    EXPECT_EQ(label.colour, (engine::Colour{1, 1, 1, 0.6f}));
    EXPECT_FALSE(state.interactable);
    // Deselecting must undo both effects of the click, the colour and the lock.
    button.SetAsSelected(false);
    EXPECT_EQ(label.colour, core::GameDataConstant::whiteColor);
    EXPECT_TRUE(state.interactable);
}

// Needs no scene: the function is static and reads only its argument. The last two rows stand for
// languages without a label.
TEST(LanguageButtonLabelTest, LanguageLabelsForTheUsageLog) {
    const std::vector<std::pair<core::LangType, std::string>> labels = {
        {core::LangType::English, "English"},
        {core::LangType::TraditionalChinese, "TradChinese"},
        {core::LangType::SimplifiedChinese, "SimChinese"},
        {core::LangType::Spanish, "Spanish"},
        {core::LangType::Thai, "Thai"},
        {core::LangType::Korean, "Korean"},
        {core::LangType::Arab, "Arab"},
        {core::LangType::Portuguese, ""},
        {core::LangType::Undefined, ""}};
    for (const auto& [lang, label] : labels)
        EXPECT_EQ(LanguageButtonBase::GetTWLogLanguageLabel(lang), label);
}

}  // namespace

}  // namespace tw::ui
