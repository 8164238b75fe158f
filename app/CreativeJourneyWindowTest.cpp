// A child's own mission from board to result in a real window, through the scenes the game
// registers and against the local game server: a small mission built on the editor's board by
// finger, verified, given a first name and created, the mission-created overlay, the detail panel
// and its PLAY, then the created-map play scene on that mission, the solution dragged in and run
// to the result panel. A screenshot of every screen passed goes to the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameStartup.h"
#include "app/LaunchOptions.h"
#include "core/GameDataCtx.h"
#include "core/SceneMapping.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/ui/Button.h"
#include "screens/creative/editor/testing/EditorSceneFixture.h"
#include "screens/creative/missions/CreativeSpaceQuestionDetailPanelManager.h"
#include "screens/creative/play/testing/CSGameFixture.h"

namespace tw::app {
namespace {

using Actions = commands::CommandDetails::CommandActions;
using PanelType = commands::CommandManagerDetails::PanelType;
using Type = world::CSBoardSnapshot::Type;

constexpr const char* kPanels = "CreativeSpaceMissionsCanvas";

class CreativeJourneyWindowTest
    : public tw::testing::WindowTestOf<
          tw::screens::testing::EditorSceneFixtureOf<tw::screens::testing::CSGameFixture>> {
protected:
    void SetUp() override {
        CSGameFixture::SetUp();
        if (HasFatalFailure()) return;
        GameDataCtx::Current().CreativeSpaceQRCodeBaseURL = "https://play.example/cs";
        GameStartup::RegisterScenes(GetEngine(), LaunchOptions{});
        OpenWindow();
        if (!host) return;
        GetEngine().Scenes().AddLoadedListener([this](const std::string& name) {
            if (name != SceneMapping::GetSceneName(SceneMapping::Scene::ARGameMode_CreativeSpace)) return;
            if (auto* game = GetEngine().FindObjectOfType<session::CSCodingGameManager>())
                game->gameReadyEvent.AddListener([this] { ++ready; });
        });
    }
    // The editor scene as the game loads it, with the handles the editor helpers use.
    void OpenEditor() {
        ASSERT_TRUE(
            GetEngine().Scenes().Load(SceneMapping::GetSceneName(SceneMapping::Scene::CreativeSpace)));
        Frames(3);
        auto* editor = GetEngine().FindObjectOfType<world::CreativeSpaceMapCreationManager>();
        ASSERT_NE(editor, nullptr);
        scene.editor = engine::Ref(editor);
        scene.flow = engine::Ref(GetEngine().FindObjectOfType<world::CreativeSpaceSceneManager>());
        scene.view = engine::Ref(GetEngine().FindObjectOfType<world::CSMapEditingSceneUIManager>());
        scene.relocationButtons = editor->relocationBtnManager;
        scene.camera = editor->mapCamera;
    }

    // --- The play scene --------------------------------------------------------------------------
    commands::LCCommandManager& PlayEditor() {
        return *GetEngine().FindObjectOfType<commands::LCCommandManager>();
    }
    void DragIntoMainPanel(Actions action) {
        const engine::Collider* drop = PlayEditor().GetPanelBaseCollider(PanelType::MainPanel);
        ASSERT_NE(drop, nullptr);
        tw::screens::testing::DragIntoMainPanel(Finger(), PlayEditor(), drop->Owner(), action);
        Frames(2);
    }
    engine::Button* RunButton() {
        for (engine::Button* button : GetEngine().FindObjectsOfType<engine::Button>()) {
            if (button->Owner().Name() == "RunButton_Single") return button;
        }
        return nullptr;
    }
};

TEST_F(CreativeJourneyWindowTest, AMissionBuiltSharedAndPlayedByFinger) {
    if (!host) return;
    ASSERT_NO_FATAL_FAILURE(OpenEditor());
    PressStart();
    // The start faces up the board: along its column a crystal, then the end.
    PlaceAt(Type::StartPoint, {5, 5});
    PlaceAt(Type::Crystal, {5, 6});
    PlaceAt(Type::EndPoint, {5, 7});
    Frames(12);  // the verify button fades in
    ASSERT_TRUE(Shown(View().verifyQuestionBtnObj));
    Screenshot("CSJourneyBoard", 3);

    ASSERT_TRUE(Finger().Click("CreativeSpaceCanvas/Button_Verify"));
    ASSERT_TRUE(WaitFor([&] { return Shown(Flow().creatorInfoInputPanel); })) << "the board was not accepted";
    const std::string creator = std::string(kPanels) + "/CreatorPanel/Board";
    ASSERT_TRUE(Finger().Click(creator + "/NameField"));
    TypeText("Ada", 2);
    Screenshot("CSJourneyCreatorPanel", 3);

    ASSERT_TRUE(Finger().Click(creator + "/CreateButton"));
    ASSERT_TRUE(WaitFor([&] { return Shown(View().missionCreateSuccessOverlayObj); }))
        << "no mission was created";
    EXPECT_FALSE(Shown(Flow().creatorInfoInputPanel));
    Screenshot("CSJourneyCreated", 3);

    ASSERT_TRUE(WaitFor([&] { return Shown(Flow().questionDetailPanel); }));
    const std::string detail = std::string(kPanels) + "/DetailPanel/Board";
    const std::string uniqueId = Flow().detailPanel->ShowingQuestionDetails().uniqueId;
    ASSERT_FALSE(uniqueId.empty());
    EXPECT_TRUE(ConverterServerFixture::Shown(detail + "/AfterCreatedButtons/PlayButton"));
    Screenshot("CSJourneyDetailPanel", 3);

    ASSERT_TRUE(Finger().Click(detail + "/AfterCreatedButtons/PlayButton"));
    ASSERT_TRUE(WaitFor([&] { return ready > 0; })) << "the play scene did not set up the mission";
    EXPECT_EQ(GetEngine().Scenes().ActiveScene(),
              SceneMapping::GetSceneName(SceneMapping::Scene::ARGameMode_CreativeSpace));
    EXPECT_EQ(GameDataCtx::Current().SelectedCreativeSpaceQuestionUniqueId.value_or(""), uniqueId);
    Frames(3);  // the editor's set-up
    const std::vector<Actions> answer =
        GetEngine().FindObjectOfType<world::CSGameMapManager>()->GetSuggestedSolutionCmdList();
    ASSERT_EQ(answer, (std::vector<Actions>{Actions::Forward, Actions::Collect, Actions::Forward}));
    for (Actions action : answer) DragIntoMainPanel(action);
    ASSERT_EQ(PlayEditor().GetCurrentMainPanelCommandCount(), static_cast<int>(answer.size()));
    Screenshot("CSJourneyPlay", 3);

    engine::Button* run = RunButton();
    ASSERT_NE(run, nullptr);
    Finger().Tap(run->Owner());
    auto* panel = GetEngine().FindObjectOfType<session::CSResultPanelManager>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(WaitFor([&] { return panel->Owner().ActiveSelf(); })) << "the run did not reach the result";
    ASSERT_TRUE(WaitFor([&] { return panel->viewPresenter->animObj_Perfect->ActiveSelf(); }));
    Screenshot("CSJourneyResult", 3);
    EXPECT_TRUE(GetEngine().FindObjectOfType<session::CSGameResult>()->GetIsBestSolution());
}

}  // namespace
}  // namespace tw::app
