// Screens labelled by position: the keyed positions take their texts in the current language,
// every label the language's font, and a language change relabels them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "ui/LabelArrayLanguageManager.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/testing/UiShellFixture.h"

namespace tw::ui {
namespace {

class LabelArrayLanguageManagerTest : public testing::UiShellFixture {
protected:
    // A screen of `count` labels, each starting with the text "label <i>".
    template <class Screen>
    std::vector<TextLabel*> Build(int count) {
        engine::GameObject& root = engine::GameObject::Create("Screen");
        auto& screen = root.AddComponent<Screen>();
        std::vector<TextLabel*> labels;
        for (int i = 0; i < count; ++i) {
            TextLabel& label = TextLabel::Add(engine::GameObject::Create("Label" + std::to_string(i), &root));
            // The index in the starting text lets a test tell an untouched label from a relabelled
            // one, position by position.
            label.SetText("label " + std::to_string(i));
            screen.localizedLabels.push_back(engine::Ref<TextLabel>(&label));
            labels.push_back(&label);
        }
        // Start runs in this frame, once the label array is filled, so the returned labels already
        // carry their English texts and a test needs no further set-up.
        Frames(1);
        return labels;
    }
    // Takes the expected text from the language manager itself, so the tests check which key
    // reached which position and do not depend on the wording of a translation.
    static std::string Word(core::LangType lang, const char* key) {
        return LanguageManager::Instance()->GetWord(lang, key);
    }
};

TEST_F(LabelArrayLanguageManagerTest, TheLoginSceneRelabelsItsTextedPositionsAndRefontsAll) {
    std::vector<TextLabel*> labels = Build<LoginLanguageManager>(20);
    EXPECT_EQ(labels[0]->Value(), Word(core::LangType::English, "DUNRA_PASS"));
    EXPECT_EQ(labels[19]->Value(), Word(core::LangType::English, "SERVER_CONNECTION_FAILED"));

    // The change reaches the screen before SetLang returns, so the checks below need no frame in
    // between.
    LanguageManager::Instance()->SetLang(core::LangType::Thai);
    const std::string thaiFont = LanguageManager::Instance()->GetFont(core::LangType::Thai);
    // Counts the labels that no longer show their starting text: 20 labels less the unkeyed
    // positions 1 and 5 gives 18.
    int texted = 0;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(labels[i]->GetText().font, thaiFont) << i;
        if (labels[i]->Value() != "label " + std::to_string(i)) ++texted;
    }
    EXPECT_EQ(texted, 18);
    EXPECT_EQ(labels[1]->Value(), "label 1");
    EXPECT_EQ(labels[5]->Value(), "label 5");
    EXPECT_EQ(labels[2]->Value(), Word(core::LangType::Thai, "USERNAME"));
    EXPECT_EQ(labels[18]->Value(), Word(core::LangType::Thai, "INCORRECT_LOGIN"));
}

TEST_F(LabelArrayLanguageManagerTest, TheErrorScreenKeepsItsFirstLabelAndStopsListeningOnceGone) {
    std::vector<TextLabel*> labels = Build<GeneralErrorLanguageManager>(5);
    EXPECT_EQ(labels[0]->Value(), "label 0");
    EXPECT_EQ(labels[3]->Value(), Word(core::LangType::English, "TRY_AGAIN"));

    // The frame after Destroy lets the destruction finish, so the language changes only once the
    // screen and its listener are gone. No expectation follows that change: the test passes by
    // running through it.
    engine->Find("Screen")->Destroy();
    Frames(1);
    LanguageManager::Instance()->SetLang(core::LangType::Korean);  // must reach no destroyed screen
    Frames(1);
}

TEST_F(LabelArrayLanguageManagerTest, AShortLabelArrayIsReportedAndTheRestStillLabelled) {
    // Three labels cover positions 0 to 2, while the table asks for 1 to 4. Positions 1 and 2 are
    // filled, and 3 and 4 are each reported; the check below looks for the first report.
    std::vector<TextLabel*> labels = Build<GeneralErrorLanguageManager>(3);
    EXPECT_EQ(labels[2]->Value(), Word(core::LangType::English, "BACK"));
    EXPECT_TRUE(LoggedWarning("no label at position 3 for 'TRY_AGAIN'"));
}

}  // namespace

}  // namespace tw::ui
