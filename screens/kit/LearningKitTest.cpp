// The learning-kit hub against the local game server, pressed by a finger: the two items, the
// progress and level choice (with and without a session, the cached fallback and the network
// popup), a tile played from the kit and the return, the reload after binding an existing account
// (and none after a sign-up), and the board-game entry with its permission check and reminder.
#include <gtest/gtest.h>

#include <string>

#include "account/AccountStore.h"
#include "core/GameDataCtx.h"
#include "platform/device/DeviceRecorder.h"
#include "platform/device/DeviceSettings.h"
#include "platform/engine/anim/Animator.h"
#include "screens/kit/testing/HubFixture.h"
#include "ui/CustomBtnBase.h"
#include "ui/GeneralLoadingScreen.h"

namespace tw::screens {
namespace {

using engine::GameObject;

// Helpers shared by the tests below. Widgets are found by screen path, so renaming an object in
// the scene's builder breaks these lookups, not the build.
class LearningKitTest : public testing::HubFixture {
protected:
    // A missing object, or one without a CustomBtnBase, also reads as not interactable. A false
    // result therefore says something about the button only where its presence is shown some other
    // way.
    static bool IsInteractable(const std::string& button) {
        GameObject* object = engine::Engine::Current().Find(OnScreen(button));
        auto* custom = object ? object->GetComponent<ui::CustomBtnBase>() : nullptr;
        return custom && custom->GetIsInteractable();
    }
    // Reads the title of the second popup kind, which PopupView::Content() is not used for here.
    // With no such popup on screen the result is an empty string, so a comparison fails instead of
    // crashing.
    static std::string Type2Title() {
        GameObject* title = PopupView::Find("LCGeneralPopupCanvas_Type2/PanelBase/LCGeneralPanel/TitleText");
        return title ? title->GetComponent<engine::Text>()->text : std::string();
    }
    // Follows the player's two steps: the tile opens the description panel and the panel's play
    // button starts the game. A failed ASSERT leaves only this helper, so the calling test still
    // runs on to its own checks.
    void PlayTile(int tile) {
        ClickPath(TilePath(tile));
        ASSERT_TRUE(IsShownOnScreen("StageDescriptionPanel"));
        ClickPath(OnScreen("StageDescriptionPanel/Board/PlayButton"));
        Frames(2);
    }
};

TEST_F(LearningKitTest, ATilePlayedFromTheKitReturnsToItsStage) {
    LogInAGuest();
    EnterHub();
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Hub()->ShownItem(), LearningKitSceneManager::MissionsItem);
    EXPECT_TRUE(IsShownOnScreen("MissionsItem"));
    EXPECT_FALSE(IsShownOnScreen("BoardGameItem"));
    // The shown item's own button is closed and the other stays open, so exactly one of the two
    // can be pressed.
    EXPECT_FALSE(IsInteractable("ChapterItemButton"));
    EXPECT_TRUE(IsInteractable("BoardGameItemButton"));
    EXPECT_TRUE(IsShownOnScreen("MissionsItem/ChapterArrowsHolder"));
    EXPECT_EQ(Carousel().PanelCount(), 2) << "the first level's two stages";
    EXPECT_EQ(account::AccountStore::ChosenLevelId(), 7);
    EXPECT_EQ(account::AccountStore::ChosenLevelKey(), 1);
    EXPECT_TRUE(Seen("api/global/userProgress").has_value()) << "a guest session asks the server";

    // The second stage's first mission, played from the kit.
    ClickPath(OnScreen("MissionsItem/ChapterArrowsHolder/RightArrow"));
    // Gives the carousel time to move to the second panel before its index is read and one of its
    // tiles is tapped.
    Frames(30);
    ASSERT_EQ(Carousel().PanelIndex(), 1);
    // Checked before playing because a locked mission leaves the stored choice unchanged, and the
    // id checks below would then fail for a less obvious reason.
    ASSERT_TRUE(Tile(1)->isUnlocked);
    PlayTile(1);
    EXPECT_EQ(loads[Scene::ARGameMode_Single], 1);
    EXPECT_EQ(account::AccountStore::ChosenChapterId(), 72);
    EXPECT_EQ(account::AccountStore::ChosenStageId(), 703);
    // The stage number counts within the chapter while the stage id does not: mission 703 is
    // number 1 of chapter 72.
    EXPECT_EQ(account::AccountStore::ChosenStageNum(), 1);
    // A game started from the kit has no room, and the store holds the four-letter text "null" for
    // that, not an empty string.
    EXPECT_EQ(account::AccountStore::RoomId(), "null");
    const core::GameDataCtx& context = core::GameDataCtx::Current();
    EXPECT_TRUE(context.isOpenQuestionFromLearningKit);
    EXPECT_TRUE(context.isSinglePlayer);
    EXPECT_FALSE(context.isDeveloperMode);

    // The game over, the kit opens again on the stage of the mission last started.
    EnterHub();
    // No arrow is pressed after this entry, so index 1 has to come from the remembered choice. A
    // chapter the kit does not know gives index 0, as the next test shows.
    EXPECT_EQ(Carousel().PanelIndex(), 1);
    EXPECT_EQ(Hub()->ShownItem(), LearningKitSceneManager::MissionsItem);
}

TEST_F(LearningKitTest, TheStoredChoiceFallsBackToTheFirstLevelAndCard) {
    LogInAGuest();
    account::AccountStore::SetChosenLevelId(4242);  // no level of the kit
    account::AccountStore::SetChosenChapterId(999);
    EnterHub();
    // The unknown 4242 is overwritten in the store by the first level's id, 7, so later readers
    // get a level that exists.
    EXPECT_EQ(account::AccountStore::ChosenLevelId(), 7);
    EXPECT_EQ(Carousel().PanelIndex(), 0);
    // The unknown chapter 999 becomes -1, meaning no choice, even though the first card is now in
    // focus.
    EXPECT_EQ(account::AccountStore::ChosenChapterId(), -1);

    // A stored second level is kept, with its order as the key.
    account::AccountStore::SetChosenLevelId(8);
    EnterHub();
    // The key is the level's position counted from 1, not its id: level 7 has key 1 and level 8
    // has key 2.
    EXPECT_EQ(account::AccountStore::ChosenLevelKey(), 2);
    EXPECT_EQ(FocusedCard()->GetStageDetails().id, 81);
}

// No guest is logged in here, so the page has to be built without any progress request.
TEST_F(LearningKitTest, WithoutASessionTheStoredProgressIsShown) {
    EnterHub();
    EXPECT_FALSE(Seen("api/global/userProgress").has_value());
    EXPECT_EQ(Carousel().PanelCount(), 2);
    // A tap on a locked tile changes no stored choice.
    const int stored = account::AccountStore::ChosenStageId();
    SelectQuestionPanelBase::SelectQuestionPanelInfo locked{704, "2", false, false};
    // Calls the handler directly, so its own check for locked missions is exercised whether or not
    // a locked tile would accept a finger.
    Page()->OnSelectQuestionPanelBtnClicked(locked, {});
    EXPECT_EQ(account::AccountStore::ChosenStageId(), stored);
    EXPECT_TRUE(LoggedWarning("Question is locked. Should not be able to go to this flow"));
    EXPECT_FALSE(IsShownOnScreen("StageDescriptionPanel"));
}

TEST_F(LearningKitTest, AFailedProgressRequestFallsBackToTheCacheOrTheNetworkPopup) {
    LogInAGuest();
    // Nothing cached yet: the network popup, whose retry builds the page.
    FailNext("api/global/userProgress", "drop", 0);
    EnterHub();
    ASSERT_EQ(PopupView::Content(), PopupView::Word("SERVER_CONNECTION_FAILED"));
    // The cards wait for the player's answer to the popup; nothing is built from missing progress.
    EXPECT_FALSE(Page()->IsCardBuildingDone());
    // The armed failure was used up by the first request, so the retry reaches the server and the
    // cards can be built.
    ClickPath(PopupView::YellowButton("TRY_AGAIN"));
    AwaitCards();
    EXPECT_EQ(Carousel().PanelCount(), 2);

    // Once the progress is cached, a failure shows the cached progress.
    FailNext("api/global/userProgress", "drop", 0);
    EnterHub();
    EXPECT_FALSE(PopupView::IsShown());
    EXPECT_TRUE(Logged("Applied cached status."));
    EXPECT_EQ(Carousel().PanelCount(), 2);

    // The network popup's close goes home.
    FailNext("api/global/userProgress", "drop", 0);
    // The successful retry above filled the cache. Without clearing it, this failure would show
    // the cached progress again and the popup would not appear.
    learning::LCLevelManager::OfAccountManager()->ClearAllStatus(true,
                                                                 core::LCEnum::ProgramType::LearningKit);
    EnterHub();
    ASSERT_TRUE(PopupView::IsShown());
    ClickPath(PopupView::YellowButton("CLOSE"));
    Frames(2);
    EXPECT_EQ(loads[Scene::VerifyAppData], 1);
}

TEST_F(LearningKitTest, ASessionFailureOfTheProgressEndsQuietly) {
    LogInAGuest();
    // A refused session differs from a dropped connection: the server does answer, and the page
    // must not add its own network popup to the one about logging in again.
    FailNext("api/global/userProgress", "status", 401);
    GetEngine().Scenes().Load(core::SceneMapping::GetSceneName(Scene::LearningKit));
    Frames(2);
    // Waits for the popup and not for the cards, because this failure leaves the cards unbuilt.
    RunUntil([] { return PopupView::IsShown(); });
    Frames(2);
    EXPECT_EQ(PopupView::Content(), PopupView::Word("PLEASE_LOGIN_AGAIN")) << "the account layer's popup";
    EXPECT_FALSE(Page()->IsCardBuildingDone());
    // The loading screen has to be gone although the page never finished. A loading screen that
    // was never created counts as hidden.
    EXPECT_FALSE(ui::GeneralLoadingScreen::instance() && ui::GeneralLoadingScreen::instance()->IsShown());
}

TEST_F(LearningKitTest, BindingAnExistingAccountReloadsTheProgress) {
    MakeAccount("mia_kato", "password1");
    // The account has won the first mission elsewhere.
    ASSERT_EQ(Await([](auto& e) { Manager().Login("mia_kato", "password1", Ok(e), Fail(e)); }).successes, 1);
    // Stores a win of mission 701 with two stars under this account; the same 2 is expected on the
    // tile after binding.
    SendWonResult(701, 2);
    // The guest that follows starts without the account's win, so the zero stars checked before
    // binding make the later change visible.
    Manager().ForceLogout();
    LogInAGuest();
    EnterHub();
    ASSERT_NE(Tile(1), nullptr);
    EXPECT_EQ(Tile(1)->noOfStarsCollected, 0);

    BindExisting("mia_kato", "password1");
    AwaitAnswer();
    ASSERT_TRUE(IsShown("BoundSuccessPanel"));
    Click("BoundSuccessPanel/OKButton");
    // Has to be read before AwaitCards: the unfinished state right after the confirmation is what
    // shows that a rebuild began.
    EXPECT_FALSE(Page()->IsCardBuildingDone()) << "every card is built again";
    AwaitCards();
    EXPECT_EQ(Tile(1)->noOfStarsCollected, 2);
    EXPECT_TRUE(Tile(2)->isUnlocked) << "the next mission opened";
}

TEST_F(LearningKitTest, ASignUpReloadsNothing) {
    LogInAGuest();
    EnterHub();
    // The username is no e-mail address, so the sign-up leads straight to the success panel
    // without the e-mail panel in between.
    SignUp("leo_tanaka", "password1");
    AwaitAnswer();
    ASSERT_TRUE(IsShown("BoundSuccessPanel"));
    Click("BoundSuccessPanel/OKButton");
    EXPECT_TRUE(Page()->IsCardBuildingDone()) << "the cards stay as they are";
    // Exactly one confirmation was sent, with false for a new account. The event does fire on a
    // sign-up, so the hub has to tell the cases apart by this value.
    EXPECT_EQ(confirmed, std::vector<bool>{false});
}

TEST_F(LearningKitTest, TheBoardGameAsksForTheCameraAndComesBackToItsItem) {
    LogInAGuest();
    EnterHub();
    ClickPath(OnScreen("BoardGameItemButton"));
    EXPECT_EQ(Hub()->ShownItem(), LearningKitSceneManager::BoardGameItem);
    EXPECT_TRUE(IsShownOnScreen("BoardGameItem"));
    EXPECT_FALSE(IsShownOnScreen("MissionsItem"));
    EXPECT_FALSE(IsInteractable("BoardGameItemButton"));
    for (const auto& figure : Hub()->animators) {
        // Lets the animators run at least one frame, since a trigger changes the state only when
        // the animator updates.
        Frames(1);
        EXPECT_TRUE(figure.Get()->IsInState("AR"));
    }

    // Refused: the no-permission popup, whose confirm opens the system settings.
    device::DeviceSettings::SetPermissionRefused("android.permission.CAMERA", true);
    ClickPath(OnScreen("BoardGameItem/Board/DriftLoopButton"));
    EXPECT_EQ(device::DeviceRecorder::AuthorizationRequests(),
              std::vector<std::string>{"android.permission.CAMERA"});
    ASSERT_TRUE(PopupView::IsShown());
    // The tap is tracked even though the permission was refused, because the event is sent before
    // the permission is checked.
    EXPECT_TRUE(Tracked("tap_board_driftloop"));
    ClickPath(PopupView::YellowButton("CONFIRM"));
    Frames(1);
    ASSERT_EQ(device::DeviceRecorder::StartedIntents().size(), 1u);
    EXPECT_EQ(device::DeviceRecorder::StartedIntents()[0].action,
              "android.settings.APPLICATION_DETAILS_SETTINGS");
    EXPECT_FALSE(PopupView::IsShown());

    // Granted: the reminder, whose button hands over and comes back on the board-game item.
    device::DeviceSettings::SetPermissionRefused("android.permission.CAMERA", false);
    ClickPath(OnScreen("BoardGameItem/Board/DriftLoopButton"));
    ASSERT_EQ(Type2Title(), PopupView::Word("AR_REMINDER_TITLE"));
    ClickPath(
        "LCGeneralPopupCanvas_Type2/PanelBase/LCGeneralPanel/ContentContainer/WholeContent/ButtonsContainer/"
        "GeneralBlueButton_OK");
    Frames(2);
    // The reminder's button loads the hub again by itself, so the test only waits for the new
    // cards and does not call EnterHub.
    AwaitCards();
    EXPECT_EQ(Hub()->ShownItem(), LearningKitSceneManager::BoardGameItem);
    EXPECT_FALSE(core::GameDataCtx::Current().isBackToLKFromARBG) << "cleared on entry";
    EnterHub();
    // The return flag works for one entry only: with it cleared, an ordinary entry opens on the
    // missions again.
    EXPECT_EQ(Hub()->ShownItem(), LearningKitSceneManager::MissionsItem);
}

TEST_F(LearningKitTest, TheReportAndBackButtons) {
    LogInAGuest();
    EnterHub();
    EXPECT_FALSE(IsShownOnScreen("ReportButton"));
    core::GameDataCtx::Current().isShowInAppReportBtn = true;
    // The flag was set while the hub was already open, so the hub is entered again for the report
    // button to follow it.
    EnterHub();
    ASSERT_TRUE(IsShownOnScreen("ReportButton"));
    ClickPath(OnScreen("ReportButton"));
    Frames(2);
    EXPECT_EQ(loads[Scene::InAppReport], 1);
    // The kit is recorded as the scene the report was opened from.
    EXPECT_EQ(core::GameDataCtx::Current().IAREntryScene, Scene::LearningKit);
    EnterHub();
    ClickPath(OnScreen("BackButton"));
    Frames(2);
    EXPECT_EQ(loads[Scene::VerifyAppData], 1);
}

}  // namespace

}  // namespace tw::screens
