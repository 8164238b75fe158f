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
#include "core/testing/CoreFixture.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/ui/Button.h"
#include "screens/classroom/menu/ClassroomManager.h"
#include "screens/classroom/menu/ClassroomSelectLevelManager.h"
#include "screens/creative/editor/testing/EditorSceneFixture.h"
#include "screens/creative/missions/CreativeSpaceQuestionDetailPanelManager.h"
#include "screens/creative/missions/SelectCreativeLevelInfo.h"
#include "screens/creative/play/testing/CSGameFixture.h"
#include "ui/CustomBtnBase.h"

namespace tw::app {
namespace {

using Actions = commands::CommandDetails::CommandActions;
using PanelType = commands::CommandManagerDetails::PanelType;
using Type = world::CSBoardSnapshot::Type;

// Root of both panel paths: with "/CreatorPanel/Board" added it reaches the name form, with
// "/DetailPanel/Board" the finished mission's buttons.
constexpr const char* kPanels = "CreativeSpaceMissionsCanvas";

// Carries both tests over three scenes in one window. The editor helpers work on the handles in
// scene, which AttachEditor fills, while the play helpers look their objects up anew on each call.
// The counter ready links the two halves: the load listener raises it when a play scene has its
// mission set up.
class CreativeJourneyWindowTest
    : public tw::testing::WindowTestOf<
          screens::testing::EditorSceneFixtureOf<screens::testing::CSGameFixture>> {
protected:
    // The scenes are registered before the window opens and before any test loads one by name.
    // When no window comes up, host stays null and both tests return at once instead of failing.
    void SetUp() override {
        CSGameFixture::SetUp();
        // A fatal assertion in the base set-up only leaves that function, so it has to be asked
        // about here before anything builds on it.
        if (HasFatalFailure()) return;
        core::GameDataCtx::Current().CreativeSpaceQRCodeBaseURL = "https://play.example/cs";
        GameStartup::RegisterScenes(GetEngine(), LaunchOptions{});
        OpenWindow();
        if (!host) return;
        // Each load of the play scene brings its own game manager, so the ready event is joined at
        // every load. Joining it from the load itself, not after a wait in the test, keeps an
        // early event from being missed.
        GetEngine().Scenes().AddLoadedListener([this](const std::string& name) {
            if (name != core::SceneMapping::GetSceneName(core::SceneMapping::Scene::ARGameMode_CreativeSpace))
                return;
            if (auto* game = GetEngine().FindObjectOfType<screens::CSCodingGameManager>())
                game->gameReadyEvent.AddListener([this] { ++ready; });
        });
    }
    // The editor scene as the game loads it, with the handles the editor helpers use.
    void OpenEditor() {
        // For tests that start in the editor. When a button of the game has already opened this
        // scene, AttachEditor alone is enough, and a second load here would replace the scene
        // under test.
        ASSERT_TRUE(GetEngine().Scenes().Load(
            core::SceneMapping::GetSceneName(core::SceneMapping::Scene::CreativeSpace)));
        Frames(3);
        AttachEditor();
    }
    // The handles of the editor scene that is open.
    void AttachEditor() {
        // Run this again after every load of the editor scene, since the handles refer to objects
        // of one load. The editor is asserted first because the relocation buttons and the camera
        // are read from it below.
        auto* editor = GetEngine().FindObjectOfType<screens::CreativeSpaceMapCreationManager>();
        ASSERT_NE(editor, nullptr);
        scene.editor = engine::Ref(editor);
        scene.flow = engine::Ref(GetEngine().FindObjectOfType<screens::CreativeSpaceSceneManager>());
        scene.view = engine::Ref(GetEngine().FindObjectOfType<screens::CSMapEditingSceneUIManager>());
        scene.relocationButtons = editor->relocationBtnManager;
        scene.camera = editor->mapCamera;
    }

    // --- The play scene --------------------------------------------------------------------------
    editor::LCCommandManager& PlayEditor() {
        // Call this only in a loaded play scene: the result of the search is dereferenced at once.
        return *GetEngine().FindObjectOfType<editor::LCCommandManager>();
    }
    void DragIntoMainPanel(Actions action) {
        // The collider of the panel's base marks where a command has to be let go, so its owner
        // serves as the drop target.
        const engine::Collider* drop = PlayEditor().GetPanelBaseCollider(PanelType::MainPanel);
        ASSERT_NE(drop, nullptr);
        // The namespace is spelled out because this member has the same name as the helper and
        // would otherwise hide it.
        screens::testing::DragIntoMainPanel(Finger(), PlayEditor(), drop->Owner(), action);
        Frames(2);
    }
    // The solution the stage suggests, dragged in and run, to the result panel's reveal.
    void PlayToTheResult() {
        // The answer comes from the loaded map, so this works for any mission that has a suggested
        // solution. The assertions below leave only this helper, so the caller has to wrap the
        // call in ASSERT_NO_FATAL_FAILURE.
        const std::vector<Actions> answer =
            GetEngine().FindObjectOfType<world::CSGameMapManager>()->GetSuggestedSolutionCmdList();
        ASSERT_FALSE(answer.empty());
        for (Actions action : answer) DragIntoMainPanel(action);
        // One command is expected for each drag. A drop that missed the panel shows up here as a
        // wrong count, not later as a run that never reaches its result.
        ASSERT_EQ(PlayEditor().GetCurrentMainPanelCommandCount(), static_cast<int>(answer.size()));
        engine::Button* run = RunButton();
        ASSERT_NE(run, nullptr);
        Finger().Tap(run->Owner());
        // The panel is fetched before it is on show, and the wait below then watches its own
        // object turn active.
        auto* panel = GetEngine().FindObjectOfType<screens::CSResultPanelManager>(true);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(WaitFor([&] { return panel->Owner().ActiveSelf(); }))
            << "the run did not reach the result";
    }
    // The first button of this name wins, and null means none was found, so callers assert the
    // result before tapping.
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
    // Acceptance is seen only through what follows it: the creator panel opens once the board has
    // passed.
    ASSERT_TRUE(WaitFor([&] { return Shown(Flow().creatorInfoInputPanel); })) << "the board was not accepted";
    const std::string creator = std::string(kPanels) + "/CreatorPanel/Board";
    // The field is clicked first so that the typed name goes into it.
    ASSERT_TRUE(Finger().Click(creator + "/NameField"));
    TypeText("Ada", 2);
    Screenshot("CSJourneyCreatorPanel", 3);

    ASSERT_TRUE(Finger().Click(creator + "/CreateButton"));
    ASSERT_TRUE(WaitFor([&] { return Shown(View().missionCreateSuccessOverlayObj); }))
        << "no mission was created";
    EXPECT_FALSE(Shown(Flow().creatorInfoInputPanel));
    Screenshot("CSJourneyCreated", 3);

    // Nothing is tapped between the overlay and this panel: the game has to move on from one to
    // the other by itself.
    ASSERT_TRUE(WaitFor([&] { return Shown(Flow().questionDetailPanel); }));
    const std::string detail = std::string(kPanels) + "/DetailPanel/Board";
    // The id is read while the editor scene is still open, and is compared after the scene change
    // with the mission the play scene was given.
    const std::string uniqueId = Flow().detailPanel->ShowingQuestionDetails().uniqueId;
    ASSERT_FALSE(uniqueId.empty());
    EXPECT_TRUE(ConverterServerFixture::Shown(detail + "/AfterCreatedButtons/PlayButton"));
    Screenshot("CSJourneyDetailPanel", 3);

    ASSERT_TRUE(Finger().Click(detail + "/AfterCreatedButtons/PlayButton"));
    ASSERT_TRUE(WaitFor([&] { return ready > 0; })) << "the play scene did not set up the mission";
    EXPECT_EQ(GetEngine().Scenes().ActiveScene(),
              core::SceneMapping::GetSceneName(core::SceneMapping::Scene::ARGameMode_CreativeSpace));
    // An unset selection turns into an empty string here, which cannot match because the id was
    // asserted to be non-empty.
    EXPECT_EQ(core::GameDataCtx::Current().SelectedCreativeSpaceQuestionUniqueId.value_or(""), uniqueId);
    Frames(3);  // the editor's set-up
    const std::vector<Actions> answer =
        GetEngine().FindObjectOfType<world::CSGameMapManager>()->GetSuggestedSolutionCmdList();
    // This follows from the board built above: Forward goes from {5, 5} to {5, 6}, Collect takes
    // the crystal there, and Forward reaches the end at {5, 7}. A start facing another way would
    // give a different list.
    ASSERT_EQ(answer, (std::vector<Actions>{Actions::Forward, Actions::Collect, Actions::Forward}));
    for (Actions action : answer) DragIntoMainPanel(action);
    ASSERT_EQ(PlayEditor().GetCurrentMainPanelCommandCount(), static_cast<int>(answer.size()));
    Screenshot("CSJourneyPlay", 3);

    engine::Button* run = RunButton();
    ASSERT_NE(run, nullptr);
    Finger().Tap(run->Owner());
    auto* panel = GetEngine().FindObjectOfType<screens::CSResultPanelManager>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(WaitFor([&] { return panel->Owner().ActiveSelf(); })) << "the run did not reach the result";
    // The panel turning active is not yet the full reveal, so the object for a perfect result is
    // awaited separately before the screenshot.
    ASSERT_TRUE(WaitFor([&] { return panel->viewPresenter->animObj_Perfect->ActiveSelf(); }));
    Screenshot("CSJourneyResult", 3);
    EXPECT_TRUE(GetEngine().FindObjectOfType<screens::CSGameResult>()->GetIsBestSolution());
}

// The whole created-mission chain from the classroom menu: the menu's entry to the lists, a
// classmate's mission played to its result and back to the lists, the editor opened with
// build-mission, a mission made and shared there, and that mission first in the latest list.
TEST_F(CreativeJourneyWindowTest, FromTheClassroomMenuThroughTheListsThePlayAndTheEditorBack) {
    if (!host) return;
    // The gate's account goes into the environment while no thread of the window can read it.
    CloseWindow();
    tw::testing::ScopedEnvironment gateName{"TW_ZORV_LOGIN_USERNAME", "TEST1234"};
    tw::testing::ScopedEnvironment gatePassword{"TW_ZORV_LOGIN_PASSWORD", "PLAINCHALK"};
    // Opening again can fail like the first time, hence the second look at host.
    OpenWindow();
    if (!host) return;
    // This mission goes to the server without the editor and before the menu loads, so the lists
    // have one entry by another child. The counts checked later, one and then at least two, rest
    // on it.
    const std::string classmatesId =
        SubmitMission(screens::testing::MissionJson("created/created_no_crystals.json"), "Bo");
    ASSERT_FALSE(classmatesId.empty());

    ASSERT_TRUE(GetEngine().Scenes().Load("Classroom"));
    ASSERT_TRUE(WaitFor([] {
        auto* menu = screens::ClassroomManager::Instance();
        return menu && menu->IsReady();
    }));
    Frames(3);
    const std::string gate = "ClassroomCanvas/Screen/DemoGate/Board";
    ASSERT_TRUE(Finger().Click(gate + "/UsernameField"));
    TypeText("TEST1234", 2);
    ASSERT_TRUE(Finger().Click(gate + "/PasswordField"));
    TypeText("PLAINCHALK", 2);
    ASSERT_TRUE(Finger().Click(gate + "/LoginButton"));
    Frames(2);
    ASSERT_TRUE(Finger().Click("ClassroomCanvas/Screen/Entries/Entry_CreativeSpace"));

    const std::string lists = "ClassroomSelectLevelCanvas/Screen/Lists";
    // True once the scene's manager exists, both lists are registered and neither is downloading.
    // The size check matters: with no lists registered yet, the loop would find nothing busy and
    // report idle too early.
    const auto listsIdle = [&] {
        auto* scene = screens::ClassroomSelectLevelManager::Instance();
        if (!scene || scene->levelScrollManagerList.size() != 2) return false;
        for (const auto& list : scene->levelScrollManagerList) {
            if (!list.Get() || list.Get()->IsDownloading()) return false;
        }
        return true;
    };
    // The scene name is tested first, so the lists are not looked at while another scene is
    // active.
    ASSERT_TRUE(WaitFor([&] { return ActiveScene() == "ClassroomSelectLevel" && listsIdle(); }));
    Frames(3);
    Screenshot("ClassroomMissionLists", 10);
    ASSERT_TRUE(Finger().Click("ClassroomSelectLevelCanvas/Screen/PopularToggle"));
    Frames(2);
    auto* scene = screens::ClassroomSelectLevelManager::Instance();
    using ContentType = screens::SelectCreativeLevelScrollManager::ContentType;
    EXPECT_FALSE(scene->uIManager.Get()->showPopularQuestionBtn.Get()->GetIsInteractable())
        << "the toggle of the list on show cannot be pressed again";
    EXPECT_EQ(scene->GetSelectCreativeLevelScroll(ContentType::PopularMission)->Items().size(), 1u);
    // The card tapped next is addressed inside LatestList, so that list has to be back on show.
    ASSERT_TRUE(Finger().Click("ClassroomSelectLevelCanvas/Screen/LatestToggle"));
    Frames(2);

    // Cards are named "Mission_" plus the unique id, which lets the test pick this mission
    // whatever its position.
    ASSERT_TRUE(Finger().Click(lists + "/LatestList/Content/Mission_" + classmatesId));
    Frames(2);
    ASSERT_TRUE(Finger().Click("ClassroomSelectLevelCanvas/DetailPanel/Board/StartButton"));
    ASSERT_TRUE(WaitFor([&] { return ready > 0; })) << "the play scene did not set up the mission";
    Frames(3);
    ASSERT_NO_FATAL_FAILURE(PlayToTheResult());
    Screenshot("ClassroomMissionPlayed", 10);
    // Either of two home buttons may be the one on show. ActiveInHierarchy also rules out a button
    // whose parent is hidden, which its own active flag would not reveal.
    ASSERT_TRUE(WaitFor([&] {
        for (const char* home : {"HomeBlue", "HomeWhite"}) {
            for (engine::Button* button : GetEngine().FindObjectsOfType<engine::Button>()) {
                if (button->Owner().Name() == home && button->Owner().ActiveInHierarchy()) return true;
            }
        }
        return false;
    }));
    Frames(3);
    bool pressed = false;
    for (engine::Button* button : GetEngine().FindObjectsOfType<engine::Button>()) {
        const std::string& name = button->Owner().Name();
        // The flag limits this to one tap even if both home buttons are active.
        if (!pressed && (name == "HomeBlue" || name == "HomeWhite") && button->Owner().ActiveInHierarchy()) {
            Finger().Tap(button->Owner());
            pressed = true;
        }
    }
    ASSERT_TRUE(pressed);
    ASSERT_TRUE(WaitFor([&] { return ActiveScene() == "ClassroomSelectLevel" && listsIdle(); }))
        << "the result leads back to the lists";
    Frames(3);

    ASSERT_TRUE(Finger().Click("ClassroomSelectLevelCanvas/Screen/Left/BuildMissionButton"));
    ASSERT_TRUE(WaitFor([&] { return ActiveScene() == "CreativeSpace"; }));
    Frames(3);
    // The build button has already loaded the editor, so only the handles are taken.
    ASSERT_NO_FATAL_FAILURE(AttachEditor());
    PressStart();
    // The same three-cell column as in the first test, so the board is known to be accepted.
    PlaceAt(Type::StartPoint, {5, 5});
    PlaceAt(Type::Crystal, {5, 6});
    PlaceAt(Type::EndPoint, {5, 7});
    Frames(12);
    ASSERT_TRUE(Finger().Click("CreativeSpaceCanvas/Button_Verify"));
    ASSERT_TRUE(WaitFor([&] { return Shown(Flow().creatorInfoInputPanel); })) << "the board was not accepted";
    const std::string creator = std::string(kPanels) + "/CreatorPanel/Board";
    ASSERT_TRUE(Finger().Click(creator + "/NameField"));
    TypeText("Ada", 2);
    ASSERT_TRUE(Finger().Click(creator + "/CreateButton"));
    ASSERT_TRUE(WaitFor([&] { return Shown(Flow().questionDetailPanel); }));
    // Kept for the last check, where it tells the new mission from the classmate's.
    const std::string madeId = Flow().detailPanel->ShowingQuestionDetails().uniqueId;
    ASSERT_FALSE(madeId.empty());
    // Leaves by QuitButton, not PlayButton, which has to lead to the lists this journey came from.
    ASSERT_TRUE(Finger().Click(std::string(kPanels) + "/DetailPanel/Board/AfterCreatedButtons/QuitButton"));
    ASSERT_TRUE(WaitFor([&] { return ActiveScene() == "ClassroomSelectLevel" && listsIdle(); }));
    Frames(3);
    Screenshot("ClassroomMissionListsAfterShare", 10);
    // The lists scene was left and loaded again since the pointer was last taken, so it is fetched
    // anew.
    scene = screens::ClassroomSelectLevelManager::Instance();
    const auto items = scene->GetSelectCreativeLevelScroll(ContentType::LatestMission)->Items();
    // Bo's mission and Ada's make two. Being fatal, this also keeps front() from being called on
    // an empty list.
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items.front()->Owner().Name(), "Mission_" + madeId) << "the new mission is first";
}

}  // namespace
}  // namespace tw::app
