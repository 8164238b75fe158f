// The shared-device game's screens in a real 1280x720 window, by the finger, against the local
// game server: the question selection set for two players, whose Next fetches the question the
// scene then plays, the top buttons fading in, the mission description's three pages, both join
// buttons held, two programs built, the run with the pending lists moving and the ready tags, the
// result panel, a restart, the quit confirmation and the pause panel's resume and leave. Each
// screen is saved as a screenshot in the build folder, named after it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "account/AccountManager.h"
#include "account/testing/AccountFlowFixture.h"
#include "classroom/game/testing/ClassroomGameFixture.h"
#include "core/GameDataCtx.h"
#include "core/SceneMapping.h"
#include "editor/CRCollabJoinButtonBehaviour.h"
#include "editor/LCActionBlocks.h"
#include "net/APICallHandler.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/ScrollRect.h"
#include "screens/classroom/shared/CRCollabMissionDescriptionPanelManager.h"
#include "screens/classroom/shared/CRCollabPendingCommandListController.h"
#include "screens/classroom/shared/ClassroomCollabQuestionSelectionPanelManager.h"
#include "screens/classroom/shared/ClassroomCollaborationAllTagManager.h"
#include "screens/classroom/shared/ClassroomCollaborationTagQueue.h"
#include "screens/classroom/shared/ClassroomGameSceneManager.h"
#include "screens/classroom/shared/ClassroomGameSceneScreen.h"
#include "screens/classroom/shared/ClassroomGameSceneUIManager.h"
#include "session/InGameCanvas.h"
#include "ui/TextLabel.h"
#include "ui/WidgetKit.h"

namespace tw::screens {
namespace {

using Actions = commands::CommandDetails::CommandActions;
using Fixture = classroom::testing::ClassroomGameFixtureOf<account::testing::AccountFlowFixture>;

class ClassroomSharedGameWindowTest : public tw::testing::WindowTestOf<Fixture, 1280, 720> {
protected:
    void SetUp() override {
        WindowTestOf::SetUp();
        if (HasFatalFailure()) return;
        Tamblewood::Networking::APICallHandler::Instance()->Init(core::GameConfigEnum::GameMode::Classroom);
        LogInAGuest();
        // The question selection's Next loads the scene; the test keeps its parts.
        GetEngine().Scenes().Register(
            core::SceneMapping::GetSceneName(core::SceneMapping::Scene::ARGameMode_Collaboration_Classroom),
            [this](engine::Engine&) {
                screen = ClassroomGameSceneScreen::Build();
                scene = screen.game;
                Game().turnEvent.AddListener([this](const Report& report) { turns.push_back(report); });
            });
        GetEngine().Scenes().Register(core::SceneMapping::GetSceneName(core::SceneMapping::Scene::Classroom),
                                      [](engine::Engine&) {});
    }
    // Under the scene's canvas (or the given root).
    engine::GameObject* Find(const std::string& path, engine::GameObject* root = nullptr) {
        if (root == nullptr) root = scene.canvas.Get();
        return root != nullptr ? root->FindChild(path) : nullptr;
    }
    void Press(const std::string& path, engine::GameObject* root = nullptr) {
        engine::GameObject* object = Find(path, root);
        ASSERT_NE(object, nullptr) << path;
        Finger().Tap(*object);
        Frames(2);
    }
    ClassroomGameSceneScreen screen;
};

TEST_F(ClassroomSharedGameWindowTest, TwoPlayersChooseJoinPlanRunWinRestartAndAreAskedBeforeQuitting) {
    // The question selection, on a canvas of its own: two players, then easy; Next asks the server.
    {
        const session::InGameCanvas menu = session::InGameCanvas::Build();
        engine::GameObject& panel = ClassroomCollabQuestionSelectionPanelManager::Build(menu.canvas.Owner());
        panel.SetActive(true);
        Frames(2);
        auto& selection = *panel.GetComponent<ClassroomCollabQuestionSelectionPanelManager>();
        EXPECT_EQ(selection.GetSelectedPlayMode(), 2);
        EXPECT_EQ(selection.GetSelectedDifficulty(), 0);
        Press("CollabQuestionSelectPanel/Board/FourPlayersButton", &menu.canvas.Owner());
        Press("CollabQuestionSelectPanel/Board/TwoPlayersButton", &menu.canvas.Owner());
        Press("CollabQuestionSelectPanel/Board/RandomButton", &menu.canvas.Owner());
        EXPECT_EQ(selection.GetSelectedPlayMode(), 2);
        EXPECT_EQ(selection.GetSelectedDifficulty(), 3);
        Screenshot("ClassroomCollabQuestionSelection");
        Press("CollabQuestionSelectPanel/Board/EasyButton", &menu.canvas.Owner());
        Press("CollabQuestionSelectPanel/Board/NextButton", &menu.canvas.Owner());
        ASSERT_TRUE(WaitFor([&] { return screen.manager.Get() != nullptr; })) << "the reply loads the scene";
    }
    account::AccountManager& account = *account::AccountManager::Instance();
    EXPECT_EQ(account.ClassroomCollabChosenPlayMode, 2);
    EXPECT_EQ(account.ClassroomCollabChosenDifficulty, 0);
    EXPECT_EQ(core::GameDataCtx::Current().CRCollabQuestionUuid, "collab-2-easy");
    ASSERT_NE(account.classroomCollabMapDataInfo, nullptr);
    Frames(1);
    ASSERT_EQ(Game().GetCurrentInGamePlayerNo(), 2) << "the reply's map, a lane a player";
    EXPECT_EQ(screen.manager.Get()->GetDifficultyName(), "Easy");

    // The top buttons fade in with the new game, then their animator rests.
    engine::Animator& topButtons = *screen.view.Get()->topButtonsAnimator.Get();
    EXPECT_TRUE(topButtons.Enabled());
    EXPECT_TRUE(topButtons.IsInState(ClassroomGameSceneUIManager::TopButtonNotShowCompassAnimStateName));
    EXPECT_LT(topButtons.Owner().GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    Frames(2);

    // The description: three pages, the start button only on the last.
    CRCollabMissionDescriptionPanelManager& description = *screen.description.Get();
    ASSERT_TRUE(description.Owner().ActiveInHierarchy());
    Screenshot("ClassroomCollabDescription1");
    Press("MissionDescription/Board/StartButton");  // not yet: page 1
    EXPECT_TRUE(description.Owner().ActiveInHierarchy());
    Press("MissionDescription/Board/RightArrow");
    Screenshot("ClassroomCollabDescription2");
    Press("MissionDescription/Board/RightArrow");
    EXPECT_EQ(description.GetCurrentPage(), 3);
    Screenshot("ClassroomCollabDescription3");
    Press("MissionDescription/Board/StartButton");
    EXPECT_FALSE(description.Owner().ActiveInHierarchy());

    // Both join buttons held by the finger.
    Screenshot("ClassroomCollabJoining");
    for (int player = 0; player < 2; ++player) {
        Finger().PressAt(
            Finger().PointIn(scene.panels[static_cast<std::size_t>(player)].joinButton.Get()->Owner()));
        ASSERT_TRUE(PlayUntil([&] { return EditorOf(player).GetHasStartedJoining(); }, 3)) << player;
        Finger().Release();
        Frames(1);
    }
    ASSERT_TRUE(PlayUntil([&] { return IsPlanning(2); }));
    EXPECT_FALSE(topButtons.Enabled());
    EXPECT_FLOAT_EQ(topButtons.Owner().GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    Screenshot("ClassroomCollabPlanning");

    // Two programs, each player's own way round to its end point.
    for (Actions action :
         {Actions::Forward, Actions::RotateLeft, Actions::Forward, Actions::RotateRight, Actions::Forward})
        DragIntoMainPanel(0, action);
    for (Actions action :
         {Actions::Forward, Actions::RotateRight, Actions::Forward, Actions::RotateLeft, Actions::Forward})
        DragIntoMainPanel(1, action);
    ASSERT_EQ(EditorOf(0).GetCurrentMainPanelCommandCount(), 5);
    ASSERT_EQ(EditorOf(1).GetCurrentMainPanelCommandCount(), 5);
    Finger().Tap(ViewOf(0).GetParts().runButtonCollaboration.Get()->Owner());
    Frames(8);
    const ClassroomCollaborationTagQueue& tags = *screen.tags.Get()->GetQueue();
    ASSERT_FALSE(tags.GetQueue().empty());
    const ClassroomCollaborationTagQueue::Tag* ready = tags.Find(tags.GetQueue().back());
    ASSERT_NE(ready, nullptr);
    EXPECT_FALSE(ready->isSystemTag);
    EXPECT_EQ(ready->team, 0);
    EXPECT_NE(screen.tags.Get()->FindTagObject(ready->id), nullptr);
    Screenshot("ClassroomCollabReadyTag");
    Finger().Tap(ViewOf(1).GetParts().runButtonCollaboration.Get()->Owner());

    // The run: the pending lists move a row a turn.
    ASSERT_TRUE(PlayUntil([&] { return !turns.empty(); }));
    Frames(3);
    CRCollabPendingCommandListController& list = *screen.pendingLists[0].Get();
    EXPECT_EQ(list.GetRowCount(), 5);
    EXPECT_GT(list.GetListHeight(), CRCollabPendingCommandListController::PENDING_CMD_LIST_HEAD_OFFSET);
    Screenshot("ClassroomCollabRunning", 0);
    ASSERT_TRUE(PlayOut());
    ASSERT_TRUE(Game().GetIsGameFinished());

    // The result panel: two heads, the time used.
    engine::GameObject& resultPanel = *screen.manager.Get()->crCollabResultPanel.Get();
    ASSERT_TRUE(PlayUntil([&] { return resultPanel.ActiveInHierarchy(); }, 10));
    EXPECT_TRUE(resultPanel.FindChild("Board/Head2")->ActiveInHierarchy());
    EXPECT_FALSE(resultPanel.FindChild("Board/Head3")->ActiveInHierarchy());
    const std::string used = resultPanel.FindChild("Board/UsedTime")->GetComponent<ui::TextLabel>()->Value();
    EXPECT_EQ(used.substr(used.size() - 1), "\"") << used;
    Screenshot("ClassroomCollabResult");

    // Restart: the record goes first, then the same stage with both characters shown and planning.
    Press("Board/RestartButton", &resultPanel);
    ASSERT_TRUE(WaitFor([&] { return !resultPanel.ActiveInHierarchy(); }));
    ASSERT_TRUE(PlayUntil([&] { return IsPlanning(2); }));
    EXPECT_FALSE(Game().GetIsGameFinished());
    Screenshot("ClassroomCollabRestarted");

    // Quit asks first; the popup says the team's tries are sent.
    Press("InGameCanvas/LeaveButton");
    Screenshot("ClassroomCollabQuitConfirmation");
    engine::GameObject* popup = GetEngine().Find("LCGeneralPopupCanvas_Type2");
    ASSERT_NE(popup, nullptr);
    engine::GameObject* buttons =
        popup->FindChild("PanelBase/LCGeneralPanel/ContentContainer/WholeContent/ButtonsContainer");
    ASSERT_NE(buttons, nullptr);
    ASSERT_EQ(buttons->Children().size(), 2u) << "Cancel and Quit";
    // Cancel: the same scene, everyone planning.
    const std::string sceneName = GetEngine().Scenes().ActiveScene();
    Finger().Tap(*buttons->Children()[0]);
    Frames(5);
    const engine::GameObject* after = GetEngine().Find("LCGeneralPopupCanvas_Type2");
    EXPECT_TRUE(after == nullptr || !after->ActiveInHierarchy());
    EXPECT_EQ(GetEngine().Scenes().ActiveScene(), sceneName);
    EXPECT_TRUE(IsPlanning(2));

    // The pause panel: Resume goes back to planning, Leave sends the tries and goes to the menu.
    ClassroomGameSceneUIManager& view = *screen.view.Get();
    engine::GameObject& pausePanel = *view.leaveRoomPanel.Get();
    Game().Pause();
    view.SetPausePanelActive(true);
    Frames(2);
    Screenshot("ClassroomCollabPausePanel");
    Press("LeaveRoomPanel/Board/ResumeButton");
    EXPECT_FALSE(pausePanel.ActiveInHierarchy());
    EXPECT_TRUE(IsPlanning(2));
    view.SetPausePanelActive(true);
    Frames(1);
    Press("LeaveRoomPanel/Board/LeaveButton");
    ASSERT_TRUE(WaitFor([&] {
        return GetEngine().Scenes().ActiveScene() ==
               core::SceneMapping::GetSceneName(core::SceneMapping::Scene::Classroom);
    })) << "the question came from the classroom menu";
    // The tries may reach the server after the menu shows on a loaded machine.
    const std::string tries = "api/classroom/result/entireRoundAnswer";
    ASSERT_TRUE(WaitFor([&] { return Seen(tries).has_value(); })) << "the tries never reached the server";
    const std::optional<net::testing::SeenRequest> sent = Seen(tries);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->body["questionId"], "collab-2-easy");
}

}  // namespace
}  // namespace tw::screens
