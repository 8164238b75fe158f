// The shared-device game's screens in a real 1280x720 window, by the finger, against the local
// game server: the question selection set for two players, the mission description's three pages,
// both join buttons held, two programs built, the run with the pending lists moving and the ready
// tags, the result panel, a restart and the quit confirmation. Each screen is saved as a
// screenshot in the build folder, named after it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/AccountManager.h"
#include "account/testing/AccountFlowFixture.h"
#include "classroom/game/testing/ClassroomGameFixture.h"
#include "core/GameDataCtx.h"
#include "editor/CRCollabJoinButtonBehaviour.h"
#include "editor/LCActionBlocks.h"
#include "net/APICallHandler.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/ScrollRect.h"
#include "screens/classroom/shared/CRCollabMissionDescriptionPanelManager.h"
#include "screens/classroom/shared/CRCollabPendingCommandListController.h"
#include "screens/classroom/shared/ClassroomCollabQuestionSelectionPanelManager.h"
#include "screens/classroom/shared/ClassroomCollaborationAllTagManager.h"
#include "screens/classroom/shared/ClassroomCollaborationTagQueue.h"
#include "screens/classroom/shared/ClassroomGameSceneManager.h"
#include "screens/classroom/shared/ClassroomGameSceneScreen.h"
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
        core::GameDataCtx::Current().CRCollabQuestionUuid = "collab-2-random";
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
    // The question selection, on a canvas of its own, set for two players and random.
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
        menu.camera.Owner().Destroy();
        menu.canvas.Owner().Destroy();
        Frames(1);
    }

    account::AccountManager& account = *account::AccountManager::Instance();
    account.ClassroomCollabChosenPlayMode = 2;
    account.ClassroomCollabChosenDifficulty = 2;
    account.classroomCollabMapDataInfo =
        std::make_shared<world::LCMapDataInfo>(DrawMap({"A B", ". .", "1 2"}));
    screen = ClassroomGameSceneScreen::Build(2);
    scene = screen.game;
    Game().turnEvent.AddListener([this](const Report& report) { turns.push_back(report); });
    Frames(3);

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
    Screenshot("ClassroomCollabPlanning");

    // Two programs: two moves for the first player, one for the second (its list gets a number-only row).
    DragIntoMainPanel(0, Actions::Forward);
    DragIntoMainPanel(0, Actions::Forward);
    DragIntoMainPanel(1, Actions::Forward);
    DragIntoMainPanel(1, Actions::Forward);
    ASSERT_EQ(EditorOf(0).GetCurrentMainPanelCommandCount(), 2);
    ASSERT_EQ(EditorOf(1).GetCurrentMainPanelCommandCount(), 2);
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
    EXPECT_EQ(list.GetRowCount(), 2);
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
}

}  // namespace
}  // namespace tw::screens
