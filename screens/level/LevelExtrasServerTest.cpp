// The level scene's program extras against the local game server: the Hour of Code certificate
// locked until the level's last stage is done and its can-get message shown once, the branded
// event's enrolment through the profile request with its button held until both names are typed,
// and the event's logout of a guest reloading the scene.
#include <gtest/gtest.h>

#include "account/AccountStore.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/level/LearningCenterLevelUIManager.h"
#include "screens/level/testing/LevelSceneFixture.h"
#include "ui/CustomBtnBase.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

using account::testing::PopupView;
using ProgramType = core::LCEnum::ProgramType;

// Adds to the level scene fixture what these tests share: access to the view, winning a whole
// stage and a visibility check. View() dereferences the scene and its view without a test, so
// EnterScene has to come first.
class LevelExtrasServerTest : public testing::LevelSceneFixture {
protected:
    static LearningCenterLevelUIManager& View() { return *Scene()->uiManager.Get(); }
    // Wins every question of a stage of the first level, as the result panel would.
    void WinStage(int stageId) {
        // The stage is looked up under the chosen level, so a level must have been chosen before
        // this helper is called.
        const learning::LCLevelManager::StageRef stage =
            Catalogue().GetStageDetails(account::AccountStore::ChosenLevelId(), stageId);
        ASSERT_TRUE(stage);
        for (const learning::QuestionInLCStageDetails& question : stage->questions) {
            // The store's names sit one step above the catalogue's: its chapter takes the
            // catalogue's stage id, and its stage takes the question id. Both are set before each
            // win because the win applies to the chosen question.
            account::AccountStore::SetChosenChapterId(stageId);
            account::AccountStore::SetChosenStageId(question.id);
            WinChosenQuestion(3);
        }
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        // An object counts as shown only if its parents are active too; an empty reference counts
        // as hidden.
        return object.Get() && object.Get()->ActiveInHierarchy();
    }
};

// Enters the scene three times: locked, just earned, and earned with the message already seen.
TEST_F(LevelExtrasServerTest, TheHourOfCodeCertificateOpensOnceTheLastStageIsDone) {
    EnterScene(ProgramType::HourOfCode);
    ASSERT_TRUE(Shown(View().hocCertBtn.object));
    EXPECT_EQ(View().hocCertBtn.image.Get()->sprite, View().hocCertBtn.lockedSprite);
    EXPECT_FALSE(Shown(View().hocCertBtn.light));
    EXPECT_TRUE(Shown(View().hocCertBtn.padlock)) << "a locked certificate shows its padlock";
    Click(std::string(kScreen) + "/HOCCertButton");
    EXPECT_TRUE(Shown(Scene()->hocCannotGetCertPanel));
    Click(std::string(kScreen) + "/HOCCannotGetCertPanel/Frame/Button");
    EXPECT_FALSE(Shown(Scene()->hocCannotGetCertPanel));

    // Both stages are won while the scene stands; the button's new state is checked after entering
    // again.
    WinStage(51);
    WinStage(52);
    EnterScene(ProgramType::HourOfCode);
    EXPECT_EQ(View().hocCertBtn.image.Get()->sprite, View().hocCertBtn.unlockedSprite);
    EXPECT_FALSE(Shown(View().hocCertBtn.padlock));
    ASSERT_TRUE(Shown(Scene()->hocCanGetCertPanel)) << "the message, the first time";
    EXPECT_EQ(Scene()->hocCanGetCertPanelText.Get()->Value(),
              PopupView::Word("HOC_CAN_GET_CERT_PANEL_CONTENT"));
    Click(std::string(kScreen) + "/HOCCanGetCertPanel/Frame/Button");
    // The certificate is still earned on this entry, so a hidden panel shows that the message is
    // remembered as seen.
    EnterScene(ProgramType::HourOfCode);
    EXPECT_FALSE(Shown(Scene()->hocCanGetCertPanel)) << "shown once";
    EXPECT_FALSE(Shown(View().twCertBtn.object));
}

// Follows a guest from the closed form through the enrolment request to the logout and the
// reloaded scene.
TEST_F(LevelExtrasServerTest, TheEventsEnrolmentWaitsForBothNamesAndShowsTheGuestsLogout) {
    // Set before the scene is entered, so the form is open from the start.
    account::AccountStore::SetIsShowEnrollTinkerweekPanel(true);
    EnterScene(ProgramType::Tinkerweek);
    EXPECT_EQ(ui::LanguageManager::Instance()->Lang(), core::LangType::Korean) << "the event plays in Korean";
    ASSERT_TRUE(Shown(View().enrollTinkerweekPanel));
    EXPECT_FALSE(Shown(View().enrollInfoObject));
    // This reference belongs to the current scene's button and must not be used after the logout
    // below replaces the scene.
    ui::CustomBtnBase& enroll = *View().enrollTinkerweekBtn.Get();
    EXPECT_FALSE(enroll.GetIsInteractable());
    View().schoolNameInputField.Get()->SetText("Hill School");
    EXPECT_FALSE(enroll.GetIsInteractable()) << "one name is not enough";
    View().studentNameInputField.Get()->SetText("Mia");
    EXPECT_TRUE(enroll.GetIsInteractable());

    Scene()->OnEnrollTinkerweekBtnClick();
    // The names are sent by request, so the test runs on until the info block appears before it
    // checks the stored names.
    RunUntil([] { return Shown(View().enrollInfoObject); });
    EXPECT_FALSE(Shown(View().enrollTinkerweekPanel));
    EXPECT_EQ(account::AccountStore::TinkerweekEnrollStudentName().value_or(""), "Mia");
    EXPECT_EQ(account::AccountStore::DisplayName(), "Mia");
    EXPECT_TRUE(Shown(View().enrollInfoBaseWithLogout)) << "a guest account can log out";
    EXPECT_EQ(View().enrollSchoolNameText.Get()->Value(), "Hill School");

    Scene()->TWLogout();
    // Waits in steps: first for the token to go, then two frames, then for a scene whose cards are
    // built. Scene() is tested first because it can be null during the reload.
    RunUntil([] { return !account::AccountStore::GetHasToken(); });
    Frames(2);
    RunUntil([] { return Scene() && Scene()->IsCardBuildingDone(); });
    EXPECT_NE(Scene(), nullptr) << "the scene is loaded again";
}

TEST_F(LevelExtrasServerTest, TheEnrolmentCanBeClosedForTheHomeSceneAndTheNamesSitClearOfTheTopButtons) {
    int homeLoads = 0;
    GetEngine().Scenes().Register("VerifyAppData", [&](engine::Engine&) { ++homeLoads; });
    account::AccountStore::SetIsShowEnrollTinkerweekPanel(true);
    EnterScene(ProgramType::Tinkerweek);
    ASSERT_TRUE(Shown(View().enrollTinkerweekPanel));
    Click(std::string(kScreen) + "/EnrollTinkerweekPanel/Board/CloseButton");
    Frames(2);
    EXPECT_EQ(homeLoads, 1);

    // Enrolled, the names and the logout stand under the level's frame, clear of the top row.
    account::AccountStore::SetIsShowEnrollTinkerweekPanel(false);
    // No enrolment is sent in this test; with the flag cleared, entering the event is enough to
    // show the info block.
    EnterScene(ProgramType::Tinkerweek);
    ASSERT_TRUE(Shown(View().enrollInfoObject));
    // The path must name an existing object with a RectTransform, since both results are used
    // unchecked.
    const auto box = [](const std::string& path) {
        auto* rect = engine::Engine::Current().Find(path)->GetComponent<engine::RectTransform>();
        return rect->GetWorldCorners();
    };
    const auto info = box(std::string(kScreen) + "/EnrollInfo");
    for (const char* top : {"TWCertButton", "LevelFrame"}) {
        SCOPED_TRACE(top);
        const auto other = box(std::string(kScreen) + "/" + top);
        // Corners 0, 1 and 2 are bottom left, top left and top right. The boxes are apart if the
        // info lies below, right of or left of the other: an info top at 560 under a bottom at 600
        // passes, and touching edges pass too. Lying above does not count.
        const bool apart = info[1].y <= other[0].y || info[0].x >= other[2].x || info[2].x <= other[0].x;
        EXPECT_TRUE(apart);
    }
}

}  // namespace

}  // namespace tw::screens
