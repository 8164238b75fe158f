// The created-map play scene headless, against the local game server, on the fixed clock: a mission
// from the created-mission cache file won on its end cell, an obstacle's electrocution, the result
// panel of a best and of a not-best run, the suggested solution shown and run again, and the
// retry policy of the result's send.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/hosted/HostedAnalyticsRecorder.h"
#include "analytics/hosted/TrackingServices.h"
#include "analytics/hosted/testing/HostedRequests.h"
#include "analytics/usage/MicroBehaviourManager.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Button.h"
#include "screens/creative/play/testing/CSGameFixture.h"
#include "session/SessionHooks.h"
#include "ui/TextLabel.h"
#include "world/creative/play/CSGameMapManager.h"
#include "world/creative/play/CSPlayerController.h"

namespace tw::session {
namespace {

using account::testing::PopupView;
using Actions = commands::CommandDetails::CommandActions;
using Rows = std::vector<std::string>;
using CSGameTest = screens::testing::CSGameFixture;

TEST_F(CSGameTest, TheSuggestedAnswerWinsOnTheEndCellAtOnceAndTheBestPanelFollows) {
    ASSERT_NO_FATAL_FAILURE(PlayFixture("created/created_no_crystals.json"));
    const std::vector<Actions> answer = Stage().GetSuggestedSolutionCmdList();
    ASSERT_FALSE(answer.empty());
    SetProgram(answer);
    int lastStepFrame = -1, finishedFrame = -1;
    Game().stepEvent.AddListener([&](const auto& report) {
        if (report.situation) lastStepFrame = static_cast<int>(GetEngine().GetTime().FrameCount());
    });
    Game().gameFinishedEvent.AddListener(
        [&] { finishedFrame = static_cast<int>(GetEngine().GetTime().FrameCount()); });
    ASSERT_TRUE(RunToPanel());
    EXPECT_EQ(finishedFrame - lastStepFrame, 1) << "finished on the frame after the last step";
    EXPECT_TRUE(Logged("player reached endpoint."));
    EXPECT_EQ(Game().GetCharacter()->GetCurrentPos().position, *Stage().GetEndPointPosition());

    // Three stars: the time line, no view-solution button, replay (blue) before home (white).
    EXPECT_TRUE(Result().GetIsBestSolution());
    EXPECT_TRUE(View().timeUsedObj->ActiveSelf());
    EXPECT_FALSE(View().viewSolutionBtn->Owner().ActiveSelf());
    EXPECT_FALSE(View().btnParent_HomeBlue->ActiveSelf());
    EXPECT_FALSE(View().btnParent_ReplayWhite->ActiveSelf());
    EXPECT_LT(View().btnParent_ReplayBlue->GetSiblingIndex(), View().btnParent_HomeWhite->GetSiblingIndex());
    EXPECT_EQ(Panel().ParamsOf(View().commandCountText.Get()),
              (Rows{"FED90C", std::to_string(answer.size()), "commands"}));
    EXPECT_EQ(Text(View().uniqueIdText), "# " + uniqueId);
    WaitFor([&] { return View().animObj_Perfect->ActiveSelf(); }, 60);
    EXPECT_EQ(Text(View().solutionTypeText), "Perfect!");
    EXPECT_EQ(Text(View().solutionTypeDescriptionText), "Amazing! You found the shortest program.");
    EXPECT_FALSE(View().animObj_Wrong->ActiveSelf());

    // Sent once, complete, under the classroom guest's name.
    const nlohmann::ordered_json stored = Stored();
    ASSERT_EQ(stored["missionAnswers"].size(), 1u);
    EXPECT_EQ(stored["missionAnswers"][0]["status"], "complete");
    EXPECT_EQ(stored["missionAnswers"][0]["name"], core::GameDataCtx::Current().ClassroomGuestUserName);
}

TEST_F(CSGameTest, ALongerProgramIsNotBestAndItsSolutionRunsAgainWithoutASend) {
    ASSERT_NO_FATAL_FAILURE(PlayFixture("created/created_no_crystals.json"));
    std::vector<Actions> longer = Stage().GetSuggestedSolutionCmdList();
    longer.insert(longer.begin(), {Actions::RotateLeft, Actions::RotateRight});
    SetProgram(longer);
    ASSERT_TRUE(RunToPanel());
    EXPECT_FALSE(Result().GetIsBestSolution());
    EXPECT_FALSE(View().timeUsedObj->ActiveSelf());
    EXPECT_TRUE(View().viewSolutionBtn->Owner().ActiveSelf());
    EXPECT_LT(View().btnParent_HomeBlue->GetSiblingIndex(), View().btnParent_ReplayWhite->GetSiblingIndex());
    EXPECT_FALSE(View().btnParent_ReplayBlue->ActiveSelf());
    EXPECT_EQ(Panel().ParamsOf(View().collectedCrystalCountText.Get()), (Rows{"FED90C", "0", "crystals"}))
        << "every crystal (none) collected";
    EXPECT_EQ(Panel().ParamsOf(View().commandCountText.Get()),
              (Rows{"FF848D", std::to_string(longer.size()), "commands"}));
    WaitFor([&] { return View().animObj_Wrong->ActiveSelf(); }, 60);
    EXPECT_EQ(Text(View().solutionTypeDescriptionText),
              "Great job! Can you do it with only " + std::to_string(longer.size() - 2) + " commands?");
    ASSERT_EQ(MissionAnswers(), 1);

    // View solution: the dialog, then the suggested answer in the emptied main panel.
    View().viewSolutionBtn->onClick.Invoke();
    EXPECT_TRUE(View().viewSolutionObj->ActiveSelf());
    EXPECT_FALSE(Panel().Owner().ActiveSelf());
    View().viewSolutionViewBtn->onClick.Invoke();
    Frames(3);
    EXPECT_TRUE(Result().GetIsShowingSolution());
    EXPECT_FALSE(Game().GetIsGameFinished());
    EXPECT_EQ(Editor().GetCurrentMainPanelCommandCount(), static_cast<int>(longer.size() - 2));
    EXPECT_FALSE(Game().CheckIsAbleToDragCommands()) << "no drags while the solution shows";
    // Running it reopens the same panel, and nothing more is sent.
    ASSERT_TRUE(RunToPanel());
    EXPECT_EQ(MissionAnswers(), 1);
    EXPECT_TRUE(View().blackBackgroundMaskObj->ActiveSelf());
    EXPECT_EQ(Text(View().solutionTypeDescriptionText),
              "Great job! Can you do it with only " + std::to_string(longer.size() - 2) + " commands?");
}

TEST_F(CSGameTest, AnObstacleRefusesStopAndQuitUntilTheElectrocutionResetsTheRun) {
    nlohmann::json map = screens::testing::MissionJson("created/created_no_crystals.json");
    for (auto& tile : map["stageMap"]) {
        const bool besideStart = tile["posY"] == "5" && (tile["posX"] == "7" || tile["posX"] == "9");
        if (besideStart) tile["typeId"] = "3";
    }
    ASSERT_NO_FATAL_FAILURE(Play(map));
    const auto start = Game().GetCharacter()->GetCurrentPos();
    SetProgram({Actions::Forward, Actions::Forward});
    Game().OnRunCommandBtnClick();
    Frames(2);
    ASSERT_TRUE(Game().CheckIsReachObstacle());
    Game().OnStopCommandBtnClick();
    scene.sceneManager->OnQuitBtnClick();
    EXPECT_TRUE(Game().GetIsRunningInControlPlayersCommands()) << "stop refused";
    EXPECT_EQ(QuitPopup(), nullptr) << "quit refused";
    EXPECT_GE(TimesLogged(screens::CSCodingGameManager::kObstacleRefusal), 2);
    WaitFor([&] { return !Game().CheckIsReachObstacle(); }, 60);
    Frames(1);
    EXPECT_FALSE(Game().GetIsRunningInControlPlayersCommands());
    EXPECT_EQ(Editor().GetEntireGameResult().trialsList.size(), 1u) << "one attempt saved";
    EXPECT_EQ(Game().GetCharacter()->GetCurrentPos().position, start.position);
    EXPECT_EQ(Result().GetTotalStars(), 0);
    // Now the quit is asked.
    scene.sceneManager->OnQuitBtnClick();
    ASSERT_NE(QuitPopup(), nullptr);
    EXPECT_TRUE(Game().GetIsOnPause());
}

// Another child's upload may come without players (and so without an end): the game refuses it on
// load with the not-available popup and never sets up.
TEST_F(CSGameTest, AMissionWithoutPlayersIsRefusedWithTheNotAvailablePopup) {
    nlohmann::json map = screens::testing::MissionJson("created/created_no_crystals.json");
    map["players"] = nlohmann::json::array();
    ASSERT_NO_FATAL_FAILURE(Open(map));
    ASSERT_TRUE(WaitFor([] { return QuitPopup() != nullptr; }, 60));
    EXPECT_TRUE(LoggedError("the map has no player"));
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(Stage().mapTilesParent->Children().size(), 0u) << "no stage built";
    engine::GameObject* title = QuitPopup()->FindChild("PanelBase/LCGeneralPanel/TitleText");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<ui::TextLabel>()->Value(), "Mission Not Available");
}

// A not-best panel on its own: colours by how the run compares, the singular crystal word, the
// typing completed by hiding the panel, and a button that hides the panel before its action.
TEST_F(CSGameTest, ANotBestPanelTypesItsTextsAndHidingItCompletesThem) {
    ASSERT_NO_FATAL_FAILURE(PlayFixture("created/created_no_crystals.json"));
    int homes = 0;
    Panel().InitAndShowResultPanel(false, 1, 3, 2, 2, 83500, [&] { ++homes; }, {}, {});
    EXPECT_EQ(Panel().ParamsOf(View().collectedCrystalCountText.Get()), (Rows{"FF848D", "1", "crystal"}));
    EXPECT_EQ(Panel().ParamsOf(View().commandCountText.Get()), (Rows{"FF848D", "3", "commands"}));
    EXPECT_EQ(Panel().KeyOf(View().commandCountText.Get()), "CS_USED_COMMAND");
    EXPECT_EQ(Text(View().timeUsedTimeTxt), "1\u201923\u201D");
    WaitFor([&] { return !Text(View().solutionTypeText).empty(); }, 60);
    EXPECT_NE(Text(View().solutionTypeText), "You can do even better!") << "still typing";
    Panel().Owner().SetActive(false);  // hidden while the title is typed
    Result().ForceReopenResultPanel();
    EXPECT_EQ(Text(View().solutionTypeText), "You can do even better!");
    EXPECT_EQ(Text(View().solutionTypeDescriptionText), "Great job! Can you do it with only 2 commands?");
    EXPECT_TRUE(View().animObj_Wrong->ActiveSelf());
    EXPECT_FALSE(View().animObj_Perfect->ActiveSelf());

    View().btnParent_HomeBlue->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(homes, 1);
    EXPECT_FALSE(Panel().Owner().ActiveSelf());
    EXPECT_FALSE(View().blackBackgroundMaskObj->ActiveSelf());
}

// The drag control turns the camera about the stage model's position.
TEST_F(CSGameTest, TheCameraTurnsAboutTheStageModel) {
    ASSERT_NO_FATAL_FAILURE(PlayFixture("created/created_no_crystals.json"));
    engine::Transform& eye = scene.stage.camera->GetTransform();
    const engine::Vec3 pivot = scene.stage.sceneModel->GetTransform().Position();
    const engine::Vec3 before = eye.Position() - pivot;
    scene.sceneManager->RotateCamera(90);
    const engine::Vec3 after = eye.Position() - pivot;
    EXPECT_NEAR(after.x, before.z, 1e-3f);
    EXPECT_NEAR(after.z, -before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
}

TEST_F(CSGameTest, TimesReadInMinutesAndTwoDigitSeconds) {
    EXPECT_EQ(screens::CSResultPanelManager::FormatTimeSpent(83500), "1\u201923\u201D");
    EXPECT_EQ(screens::CSResultPanelManager::FormatTimeSpent(5000), "0\u201905\u201D");
    EXPECT_EQ(screens::CSResultPanelManager::FormatTimeSpent(600000), "10\u201900\u201D");
}

// Nothing is queued in this edition, so the child is told every time: three retry-only popups,
// then one that also lets the child go on to the result without the upload.
TEST_F(CSGameTest, ARefusedSendOffersTryAgainThreeTimesThenAlsoClose) {
    tw::testing::PointerDriver pointer(GetEngine());
    ASSERT_NO_FATAL_FAILURE(PlayFixture("created/created_no_crystals.json"));
    SetProgram(Stage().GetSuggestedSolutionCmdList());
    FailNext("api/classroom/creativeSpace/submitMissionAnswer", "envelope", 500, 5);
    Game().OnRunCommandBtnClick();
    for (int refusal = 1; refusal <= 3; ++refusal) {
        SCOPED_TRACE(refusal);
        ASSERT_TRUE(WaitFor([] { return PopupView::IsShown(); }));
        EXPECT_EQ(PopupView::Buttons(), Rows{"GeneralYellowButton_TRY_AGAIN"});
        EXPECT_EQ(Result().GetSendErrorCount(), refusal);
        ASSERT_TRUE(pointer.Click(PopupView::YellowButton("TRY_AGAIN")));
    }
    ASSERT_TRUE(WaitFor([] { return PopupView::IsShown(); }));
    EXPECT_EQ(PopupView::Buttons(), (Rows{"GeneralYellowButton_CLOSE", "GeneralYellowButton_TRY_AGAIN"}));
    EXPECT_FALSE(Panel().Owner().ActiveSelf()) << "no panel before the child chooses";
    ASSERT_TRUE(pointer.Click(PopupView::YellowButton("CLOSE")));
    EXPECT_TRUE(WaitFor([&] { return Panel().Owner().ActiveSelf(); }));
    EXPECT_EQ(Result().GetSendErrorCount(), 0);
    EXPECT_EQ(MissionAnswers(), 0);
}

// A failed session cannot be retried into success and nothing is kept on the device: besides the
// account layer's session popup the child is told of the lost upload and may go on at once.
TEST_F(CSGameTest, ASessionFailureIsToldAndTheChildMayGoOnAtOnce) {
    ASSERT_NO_FATAL_FAILURE(PlayFixture("created/created_no_crystals.json"));
    SetProgram(Stage().GetSuggestedSolutionCmdList());
    FailNext("api/classroom/creativeSpace/submitMissionAnswer", "envelope", 401);
    Game().OnRunCommandBtnClick();
    // The account layer's session popup, and under it this game's: the upload is not made.
    ASSERT_TRUE(WaitFor([] { return PopupView::IsShown(); }));
    Frames(2);
    std::vector<Rows> popups;
    for (engine::GameObject* root : GetEngine().Roots()) {
        if (root->Name() != PopupView::Canvas || root->IsDestroying()) continue;
        Rows buttons;
        const std::string inside =
            std::string(PopupView::WholeContent).substr(std::string(PopupView::Canvas).size() + 1);
        if (engine::GameObject* row = root->FindChild(inside + "/ButtonsContainer")) {
            for (engine::GameObject* button : row->Children()) buttons.push_back(button->Name());
        }
        popups.push_back(buttons);
    }
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[1], (Rows{"GeneralYellowButton_CLOSE", "GeneralYellowButton_TRY_AGAIN"}))
        << "the child may go on at once";
    EXPECT_TRUE(LoggedWarning("was not sent: the session failed"));
    EXPECT_FALSE(Panel().Owner().ActiveSelf());
    EXPECT_EQ(MissionAnswers(), 0);
}

// Where the created-map play differs from the single-player game it is built on.
TEST_F(CSGameTest, ThePlayKeepsItsOwnRulesForTheMapTheTutorialTheCompassTheFinishAndTheRecords) {
    core::GameConfig::SetAnalyticsType(core::GameConfigEnum::AnalyticsType::HostedTracking);
    analytics::TrackingServices::StartServices();
    // A textbook's in-game mode, a programme without a compass and a question with a tutorial:
    // none of them changes this scene.
    core::GameDataCtx::Current().CurrentInGameGameMode = core::GameDataCtx::InGameGameMode::ClassroomQuestion;
    core::GameDataCtx::Current().isShowTutorial = true;
    account::AccountStore::SetLCSelectedProgramType(core::LCEnum::ProgramType::Pebblerun);
    int tutorials = 0;
    SessionHooks::Get().initTutorial = [&] { ++tutorials; };
    ASSERT_NO_FATAL_FAILURE(PlayFixture("created/created_no_crystals.json"));
    SessionHooks::Get().initTutorial = {};
    EXPECT_TRUE(Stage().GetEndPointPosition().has_value()) << "the mission's own map is set up";
    EXPECT_EQ(tutorials, 0);
    EXPECT_TRUE(scene.sceneManager->GetIsBlockCameraDrag()) << "a map without AR shows its compass";
    EXPECT_EQ(Game().GetCheckGameFinishedWaitingTime(), 0.0f);

    scene.sceneManager->ResetCommands();
    Frames(3);
    SetProgram(Stage().GetSuggestedSolutionCmdList());
    ASSERT_TRUE(RunToPanel());
    Game().OnStopCommandBtnClick();
    EXPECT_TRUE(Logged("Game already finished. Cannot stop command."));
    const auto usage = analytics::MicroBehaviourManager::instance();
    ASSERT_NE(usage, nullptr);
    usage->FlushPendingLogs();
    std::vector<std::string> actions;
    const auto rows = DBCommonManager::GetSqlDB(Tamblewood::Database::DBEnum::DBType::TWLog)
                          ->Query({"SELECT content_json FROM micro_behaviour ORDER BY id;", {}})
                          .ValueOr({});
    for (const auto& row : rows) {
        const nlohmann::json record = nlohmann::json::parse(std::get<std::string>(row.at("content_json")));
        actions.push_back(record.dump());
    }
    const auto has = [&](const std::string& fragment) {
        return std::any_of(actions.begin(), actions.end(),
                           [&](const std::string& a) { return a.find(fragment) != std::string::npos; });
    };
    EXPECT_TRUE(has("Reset")) << "the reset's record";
    EXPECT_TRUE(has("Stop")) << "the refused stop's record";
    ASSERT_TRUE(WaitFor(analytics::testing::AllHostedRequestsSent));
    int stops = 0;
    for (const nlohmann::json& line : analytics::HostedAnalyticsRecorder::ReadRecorded()) {
        stops += line.value("name", "") == "tap_game_stop_cmd";
    }
    EXPECT_EQ(stops, 1) << "the refused stop is tracked";
}

}  // namespace
}  // namespace tw::session
