// The program buttons with the shipped string tables: their titles from the program tables, a
// button left without a program, the click event, and relabelling on a language change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "learning/LCProgramDetails.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/home/ProgramButtonController.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

using ProgramType = core::LCEnum::ProgramType;
using engine::GameObject;
using engine::RectTransform;

// Fixture for the button tests. The constructor starts an engine on the shipped data in English,
// Button() builds a card with its two labels, and the expected texts are looked up through
// LanguageManager, so the tests hold no translated strings of their own.
class ProgramButtonTest : public tw::testing::EngineFixture {
protected:
    ProgramButtonTest() {
        // The data path is set before the restart, and the language and canvas come after it, so
        // both belong to the engine the test runs in.
        shippedDir = TW_SHIPPED_DIR;
        RestartEngine();
        ui::LanguageManager::Instance()->SetLang(core::LangType::English);
        canvas = &engine::Canvas::Create("Canvas").Owner();
    }

    // Builds one card under the canvas. The type and both labels are assigned before the caller
    // runs its first frame; after that frame the tests expect isInitialized and the texts to be
    // settled.
    ProgramButtonController& Button(ProgramType type) {
        GameObject& card = RectTransform::Create("Button", *canvas).Owner();
        auto& button = card.AddComponent<ProgramButtonController>();
        button.programType = type;
        RectTransform& title = RectTransform::Create("Title", card);
        // The offset from the centre gives the mirroring check a number: x = 50 should become -50
        // in a right-to-left language.
        title.SetAnchoredPosition({50, 20});
        button.titleText = engine::Ref<ui::TextLabel>(&ui::TextLabel::Add(title.Owner()));
        button.subTitleText =
            engine::Ref<ui::TextLabel>(&ui::TextLabel::Add(RectTransform::Create("Sub", card).Owner()));
        return button;
    }
    static std::string Title(const ProgramButtonController& button) {
        return button.titleText->GetText().text;
    }
    static std::string Subtitle(const ProgramButtonController& button) {
        return button.subTitleText->GetText().text;
    }
    static std::string Word(std::string_view key) {
        return ui::LanguageManager::Instance()->GetWord(std::string(key));
    }

    GameObject* canvas = nullptr;
};

TEST_F(ProgramButtonTest, ButtonsShowTheirProgramsTextsAndFollowTheLanguage) {
    ProgramButtonController& full = Button(ProgramType::FullVersion);
    ProgramButtonController& hoc = Button(ProgramType::HourOfCode);
    ProgramButtonController& tinkerweek = Button(ProgramType::Tinkerweek);
    Frames(1);
    ASSERT_TRUE(full.isInitialized);
    // The key is checked against the program table first, then the shown text against that key's
    // word, so a wrong key and a wrong lookup fail on different lines.
    EXPECT_EQ(full.titleStrKey, learning::LCProgramDetails::TitleStrKeyDict.at(ProgramType::FullVersion));
    EXPECT_EQ(Title(full), Word(full.titleStrKey));
    EXPECT_EQ(Subtitle(full),
              Word(learning::LCProgramDetails::DefaultSubtitleStrKeyDict.at(ProgramType::FullVersion)));
    // Comparing with Word() alone would also pass if both sides were empty.
    EXPECT_FALSE(Title(full).empty());
    // The week's event borrows the Hour of Code's texts.
    EXPECT_EQ(Title(tinkerweek), Title(hoc));
    EXPECT_EQ(Subtitle(tinkerweek), Subtitle(hoc));

    // A copy, because the label's text is replaced by the language change below.
    const std::string english = Title(full);
    ui::LanguageManager::Instance()->SetLang(core::LangType::Arab);
    // No frame runs between SetLang and these checks: the labels must already be relabelled when
    // the call returns.
    EXPECT_NE(Title(full), english);
    EXPECT_EQ(Title(full), Word(full.titleStrKey));
    EXPECT_EQ(Title(hoc), Word(hoc.titleStrKey)) << "every button at once";
    EXPECT_EQ(full.titleText->Owner().GetComponent<RectTransform>()->AnchoredPosition().x, -50)
        << "right to left takes the layout mirrored";
    ui::LanguageManager::Instance()->SetLang(core::LangType::English);
    EXPECT_EQ(full.titleText->Owner().GetComponent<RectTransform>()->AnchoredPosition().x, 50);

    // A destroyed button leaves the language service alone.
    hoc.Owner().Destroy();
    // The frame lets the destruction finish before the next language change, which must then reach
    // the remaining buttons only.
    Frames(1);
    ui::LanguageManager::Instance()->SetLang(core::LangType::Arab);
    EXPECT_EQ(Title(full), Word(full.titleStrKey));
}

TEST_F(ProgramButtonTest, TapsAnnounceTheirProgramAndAButtonWithoutOneStaysUnset) {
    ProgramButtonController& explorer = Button(ProgramType::Explorer);
    ProgramButtonController& unset = Button(ProgramType::Undefined);
    Frames(1);
    EXPECT_TRUE(LoggedError("Cannot assign Undefined program type. Please check."));
    EXPECT_FALSE(unset.isInitialized);
    EXPECT_EQ(Title(unset), "");

    explorer.OnBtnClick();  // nobody listens: nothing happens
    std::vector<ProgramType> heard;
    // The event is static and shared by the buttons, so one listener hears both taps, in order.
    const int listener = ProgramButtonController::BtnClickEvent().AddListener(
        [&heard](ProgramType type) { heard.push_back(type); });
    explorer.OnBtnClick();
    unset.OnBtnClick();
    // A button without a program still announces Undefined; it is left to the listener to ignore
    // that value.
    EXPECT_EQ(heard, (std::vector<ProgramType>{ProgramType::Explorer, ProgramType::Undefined}));
    // The listener holds a reference to the local vector, so it must be gone before the test
    // returns.
    ProgramButtonController::BtnClickEvent().RemoveListener(listener);
}

}  // namespace

}  // namespace tw::screens
