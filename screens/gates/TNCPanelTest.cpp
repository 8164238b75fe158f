// The terms panel as a child and a grown-up meet it: forced until the box is ticked and the
// accept button pressed (which stores the installed version), opened for reading from the settings
// panel with a close button only, and its own way out when no terms file can be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "account/AccountStore.h"
#include "core/GameDataConstant.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Toggle.h"
#include "screens/gates/TNCPanelManager.h"
#include "screens/gates/TNCPanelView.h"
#include "screens/gates/testing/GateFixture.h"
#include "screens/settings/SettingsPanelHooks.h"
#include "ui/CustomBtnBase.h"

namespace tw::screens {
namespace {

constexpr const char* kBoard = "TNCPanelCanvas/TNCPanel/Board";
// Paths follow the object names given in BuildTNCPanel and its helpers; renaming an object there
// breaks the lookups here.
const std::string kToggle = std::string(kBoard) + "/AcceptToggleBase/AcceptToggle";
const std::string kAccept = std::string(kBoard) + "/AcceptButton";
const std::string kText = std::string(kBoard) + "/WebView/TextScrollView/FileText";
const std::string kFailed = std::string(kBoard) + "/WebView/TNCLoadFailed";

class TNCPanelTest : public testing::GateFixture {
protected:
    // The installed version v7 and the accepted v6 differ on purpose, so a stored acceptance shows
    // as a change from v6 to v7 and a refused one leaves v6.
    TNCPanelTest() : panel(GateScreens::BuildTNCPanel()) {
        account::AccountStore::SetCachedTNCPPVersion("v7");
        account::AccountStore::SetUserAcceptedTNCPPVersion("v6");
        Frames(1);
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a panel reads it.
    static void InstallTerms(const std::string& fileName, const std::string& text) {
        const std::filesystem::path folder = core::GameDataConstant::LocalTNCPPFolderPath();
        std::filesystem::create_directories(folder);
        std::ofstream(folder / fileName) << text;
    }
    // Handles both kinds of control: the toggle is asked first, and an object without one is taken
    // to be a button. A path that finds nothing counts as not interactable.
    static bool Interactable(const std::string& path) {
        engine::GameObject* object = Find(path);
        if (!object) return false;
        if (auto* toggle = object->GetComponent<engine::Toggle>()) return toggle->IsInteractable();
        return object->GetComponent<ui::CustomBtnBase>()->GetIsInteractable();
    }
    static float ContentHeight() {
        return Find(std::string(kBoard) + "/WebView")->GetComponent<engine::RectTransform>()->Height();
    }

    TNCPanelManager& panel;
    int closed = 0;
};

TEST_F(TNCPanelTest, ForcedTheBoxWaitsForTheTextAndAcceptingStoresTheInstalledVersion) {
    InstallTerms("en_US.txt", "Be kind to each other.");
    panel.Show(true);
    // Checked before a frame has passed: the view reads the file only in the next frame, so the
    // box is still locked here.
    EXPECT_FALSE(Interactable(kToggle)) << "the box waits for the text";
    EXPECT_FALSE(Interactable(kAccept));
    // The button was built but is switched off in forced mode, so a null result here means hidden,
    // not missing.
    EXPECT_EQ(Find(std::string(kBoard) + "/CloseButton"), nullptr);
    EXPECT_FLOAT_EQ(ContentHeight(), TNCPanelView::ForcedContentHeight);
    EXPECT_EQ(TextAt(std::string(kBoard) + "/TitleText"), Word("TNC_TITLE"));
    EXPECT_EQ(TextAt(kAccept), Word("TNC_ACCEPT_BTN_TEXT"));
    Frames(1);
    EXPECT_EQ(TextAt(kText), "Be kind to each other.");
    EXPECT_TRUE(Interactable(kToggle));

    // The first click comes with the box clear and must change nothing. Ticking, clearing and
    // ticking again then shows that the button follows the box both ways.
    finger.Click(kAccept);
    EXPECT_EQ(account::AccountStore::UserAcceptedTNCPPVersion(), "v6") << "refused while the box is clear";
    finger.Click(kToggle);
    EXPECT_TRUE(Interactable(kAccept));
    finger.Click(kToggle);
    EXPECT_FALSE(Interactable(kAccept)) << "clearing the box disables accepting again";
    finger.Click(kToggle);
    finger.Click(kAccept);
    EXPECT_EQ(account::AccountStore::UserAcceptedTNCPPVersion(), "v7");
    EXPECT_EQ(Find(kBoard), nullptr);
    // The forced opening and the refused click leave no event; only the accepted click does.
    EXPECT_EQ(events, (std::vector<std::string>{"tap_tnp_continue"}));

    // The box was left ticked by the acceptance above, so this second showing proves that Show
    // clears it.
    panel.Show(true);
    Frames(1);
    EXPECT_FALSE(Find(kToggle)->GetComponent<engine::Toggle>()->IsOn()) << "each showing starts clear";
}

TEST_F(TNCPanelTest, ReadingFromTheSettingsPanelClosesOnceAndFallsBackToTheRootLanguage) {
    // Only the English file exists while the language is Thai, so the text can come only from the
    // fallback.
    InstallTerms("en_US.txt", "English terms.");
    ui::LanguageManager::Instance()->SetLang(core::LangType::Thai);
    // Goes through the settings hook rather than the manager, which also covers the reuse of the
    // panel the fixture built.
    SettingsPanelHooks::Hooks().showTermsPanel([this] { ++closed; });
    Frames(1);
    EXPECT_EQ(TextAt(kText), "English terms.");
    EXPECT_EQ(Find(std::string(kBoard) + "/AcceptToggleBase"), nullptr);
    EXPECT_EQ(Find(kAccept), nullptr);
    EXPECT_FLOAT_EQ(ContentHeight(), TNCPanelView::ReadingContentHeight);
    finger.Click(std::string(kBoard) + "/CloseButton");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Find(kBoard), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"tap_tnp_open", "tap_tnp_close"}));
    EXPECT_EQ(account::AccountStore::UserAcceptedTNCPPVersion(), "v6");

    // The first action was dropped when it ran, so the count stays at 1 unless an old action is
    // kept by mistake.
    panel.Show(false);
    Frames(1);
    finger.Click(std::string(kBoard) + "/CloseButton");
    EXPECT_EQ(closed, 1) << "opened without an action, closing calls nothing";
}

TEST_F(TNCPanelTest, WithoutATermsFileTheForcedPanelOffersRetryAndLeave) {
    // Needs a terms folder without a usable file at the start, so files of the other tests must
    // not linger.
    panel.Show(true);
    Frames(1);
    EXPECT_TRUE(LoggedError("no terms file at"));
    EXPECT_FALSE(Word("TNC_LOAD_FAILED").empty());
    EXPECT_EQ(TextAt(kFailed + "/LoadFailedText"), Word("TNC_LOAD_FAILED"));
    EXPECT_EQ(TextAt(kFailed + "/RetryButton"), Word("TRY_AGAIN"));
    EXPECT_FALSE(Interactable(kToggle));

    // The file appears while the message is up. Retry must read the disk again, swap the message
    // for the text and unlock the box, still in forced mode.
    InstallTerms("en_US.txt", "Installed at last.");
    finger.Click(kFailed + "/RetryButton");
    Frames(1);
    EXPECT_EQ(Find(kFailed), nullptr);
    EXPECT_EQ(TextAt(kText), "Installed at last.");
    EXPECT_TRUE(Interactable(kToggle));

    // Removing the folder makes the next showing fail again, now after a successful one. Leaving
    // then hides the panel and keeps v6.
    std::filesystem::remove_all(core::GameDataConstant::LocalTNCPPFolderPath());
    panel.Show(true);
    Frames(1);
    finger.Click(kFailed + "/LeaveButton");
    EXPECT_EQ(Find(kBoard), nullptr);
    EXPECT_EQ(account::AccountStore::UserAcceptedTNCPPVersion(), "v6")
        << "nothing accepted, so forced again next time";
}

}  // namespace

}  // namespace tw::screens
