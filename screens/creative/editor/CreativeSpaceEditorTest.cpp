// The created-map editor driven by the pointer: placing each kind up to its limit, the first free
// tile in view, drags onto occupied tiles and off the board, the start point's turns, the verify
// button's rule, the overlays that hold the board, validation through the worker and the scene
// left while it runs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/SceneMapping.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/creative/editor/CSAdditionalButton.h"
#include "screens/creative/editor/testing/EditorSceneFixture.h"
#include "screens/creative/missions/CSMapCreatorInfoInputPanelManager.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/testing/UiShellFixture.h"

namespace tw::world {
namespace {

using Type = CSBoardSnapshot::Type;
using Direction = GameMapGeneralInfo::Direction;
using engine::Vec2;
using engine::Vec3;

class CreativeSpaceEditorTest : public screens::testing::EditorSceneFixtureOf<ui::testing::UiShellFixture> {
protected:
    CreativeSpaceEditorTest() {
        Prefs().SetInt("useSound", 1);
        BuildScene();
        PressStart();
    }

    screens::CSAdditionalButton& Palette(Type type) {
        for (const auto& [kind, button] : Editor().typeAdditionalBtnPairList) {
            if (kind == type) return *button.Get();
        }
        throw std::logic_error("no palette button");
    }
    std::string CountShown(Type type) { return Palette(type).remainingCountText->text; }
    bool Interactable(Type type) { return Palette(type).selfButton->Interactable(); }
    // The first free tile in board order whose centre the camera shows at or right of and above
    // the given viewport point.
    Position FirstFreeTileSeenFrom(float minX, float minY) {
        for (const auto& [cell, tile] : Editor().GetTiles()) {
            if (tile->GetPlacedAdditionalObject() != nullptr) continue;
            const Vec3 at = scene.camera->WorldToViewportPoint(tile->GetTransform().Position());
            if (at.x >= minX && at.y >= minY) return cell;
        }
        return {-1, -1};
    }
    // Holds validations back until the test runs them.
    void HoldValidations() {
        Editor().validationRunner = [this](std::function<void()> task) { held.push_back(std::move(task)); };
    }
    void Verify() { Finger().Click("CreativeSpaceCanvas/Button_Verify"); }

    void RunHeld() {
        for (auto& task : held) task();
        held.clear();
    }
    int ReleaseSounds() {
        return TimesPlayed(ui::AudioManager::ClipName(ui::AudioManager::SFXTypes::ReleaseCommand));
    }
    static std::string Word(const std::string& key, const std::vector<std::string>& params = {}) {
        return ui::LanguageManager::Instance()->GetWord(key, params);
    }
    static engine::GameObject* FindNamed(engine::GameObject& under, const std::string& name) {
        if (under.Name() == name) return &under;
        for (engine::GameObject* child : under.Children()) {
            if (engine::GameObject* found = FindNamed(*child, name)) return found;
        }
        return nullptr;
    }

    std::vector<std::function<void()>> held;
};

TEST_F(CreativeSpaceEditorTest, BoardIsSevenBySevenInBoardOrder) {
    const auto& tiles = Editor().GetTiles();
    ASSERT_EQ(tiles.Size(), 49u);
    EXPECT_EQ(tiles.begin()->first, Position(5, 5, 0));
    EXPECT_EQ(std::next(tiles.begin())->first, Position(6, 5, 0));
    EXPECT_EQ(std::prev(tiles.end())->first, Position(11, 11, 0));
    // Cells 5..11 stand at the world corners the dragging bounds name.
    const Vec3 first = Editor().GetTile({5, 5})->GetTransform().Position();
    const Vec3 last = Editor().GetTile({11, 11})->GetTransform().Position();
    EXPECT_NEAR(first.x, screens::CreativeSpaceMapCreationManager::kCornerMin.x, 1e-4);
    EXPECT_NEAR(first.z, screens::CreativeSpaceMapCreationManager::kCornerMin.z, 1e-4);
    EXPECT_NEAR(last.x, screens::CreativeSpaceMapCreationManager::kCornerMax.x, 1e-4);
    EXPECT_NEAR(last.z, screens::CreativeSpaceMapCreationManager::kCornerMax.z, 1e-4);
    // Light and dark tiles alternate.
    const auto colourOf = [&](const Position& cell) {
        return Editor().GetTile(cell)->GetBrick()->GetComponent<engine::MeshRenderer>()->colour;
    };
    EXPECT_EQ(colourOf({5, 5}), colourOf({6, 6}));
    EXPECT_NE(colourOf({5, 5}), colourOf({6, 5}));
    // The whole board is in view above the palette.
    for (const auto& [cell, tile] : tiles) {
        const Vec2 at = ScreenOf(tile->Owner());
        EXPECT_TRUE(at.x > 0 && at.x < 1280 && at.y > 110 && at.y < 640)
            << cell.ToString() << " " << at.x << "," << at.y;
    }
    Editor().GenerateTile({5, 5});
    EXPECT_TRUE(LoggedWarning("tile already created"));
    EXPECT_EQ(Editor().GetTiles().Size(), 49u);
}

// Each kind placed up to its limit by its palette button, then once more.
TEST_F(CreativeSpaceEditorTest, EachKindUpToItsLimitAndNoFurther) {
    for (const auto& [type, limit] : std::vector<std::pair<Type, int>>{
             {Type::StartPoint, 1}, {Type::EndPoint, 1}, {Type::Obstacle, 10}, {Type::Crystal, 10}}) {
        const std::string name = CSBoardSnapshot::TypeName(type);
        EXPECT_EQ(CountShown(type), std::to_string(limit)) << name;
        for (int placed = 0; placed < limit; ++placed) {
            TapPalette(type);
            ASSERT_TRUE(Editor().GetIsAdditionalObjectSelected()) << name << " " << placed;
            Confirm();
            ASSERT_FALSE(Editor().GetIsAdditionalObjectSelected()) << name << " " << placed;
        }
        EXPECT_EQ(Editor().GetAdditionalObjCountByType(type), limit) << name;
        EXPECT_EQ(CountShown(type), "0") << name;
        EXPECT_FALSE(Interactable(type)) << name;
        Frames(10);  // the palette's fade-in
        EXPECT_FLOAT_EQ(Palette(type).buttonBaseImg->colour.a, 0.5f) << name;
        // One past the limit: the tap is refused by the button and the board is unchanged.
        Palette(type).OnBtnClick();
        EXPECT_FALSE(Editor().GetIsAdditionalObjectSelected()) << name;
        EXPECT_EQ(Editor().GetAdditionalObjCountByType(type), limit) << name;
    }
    EXPECT_TRUE(LoggedWarning("Crystal instances reached limit"));
    // Removing the start point gives its button back.
    screens::CSAdditionalObjectBehaviour* start = FindPlaced(Type::StartPoint);
    Finger().ClickAt(ScreenOf(start->Owner()));
    ASSERT_EQ(Editor().GetSelectedAdditionalObject(), start);
    TapRelocationButton("RemoveButton");
    Frames(2);
    EXPECT_EQ(Editor().GetAdditionalObjCountByType(Type::StartPoint), 0);
    EXPECT_EQ(CountShown(Type::StartPoint), "1");
    EXPECT_TRUE(Interactable(Type::StartPoint));
}

TEST_F(CreativeSpaceEditorTest, NewObjectsGoToTheFirstFreeTileInView) {
    const Position expectedStart = FirstFreeTileSeenFrom(0.1f, 0.2f);
    ASSERT_NE(expectedStart, Position(-1, -1));
    TapPalette(Type::StartPoint);
    EXPECT_EQ(CellOf(*Editor().GetSelectedAdditionalObject()), expectedStart);
    Confirm();
    const Position expectedEnd = FirstFreeTileSeenFrom(0.1f, 0.2f);
    EXPECT_NE(expectedEnd, expectedStart);
    TapPalette(Type::EndPoint);
    EXPECT_EQ(CellOf(*Editor().GetSelectedAdditionalObject()), expectedEnd);
    Confirm();
    // Panned so far that no tile is in view even at the loosest thresholds: nothing is made.
    Editor().mapCamMovementParent->GetTransform().SetLocalPosition({60, 0, 0});
    EXPECT_EQ(Editor().GetNextAvailableVisibleTilePos(), Position(-1, -1));
    TapPalette(Type::Obstacle);
    EXPECT_FALSE(Editor().GetIsAdditionalObjectSelected());
    EXPECT_EQ(Editor().GetAdditionalObjCountByType(Type::Obstacle), 0);
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "no more tiles available"));
    // The camera reset brings the board back into view.
    Finger().Click("CreativeSpaceCanvas/Button_ResetCamera");
    EXPECT_EQ(Editor().mapCamMovementParent->GetTransform().LocalPosition(), Vec3());
    EXPECT_NE(Editor().GetNextAvailableVisibleTilePos(), Position(-1, -1));
}

TEST_F(CreativeSpaceEditorTest, DragsLandOnFreeTilesAndComeBackFromTakenOnes) {
    PlaceAt(Type::Obstacle, {8, 8});
    PlaceAt(Type::Crystal, {6, 6});
    screens::CSAdditionalObjectBehaviour* crystal = FindPlaced(Type::Crystal);
    ASSERT_EQ(CellOf(*crystal), Position(6, 6, 0));
    Finger().ClickAt(ScreenOf(crystal->Owner()));
    ASSERT_EQ(Editor().GetSelectedAdditionalObject(), crystal);

    // Held over the obstacle's tile the mark turns red; let go there, the crystal goes home.
    Finger().PressAt(ScreenOf(crystal->Owner()));
    Finger().MoveTo(TileScreen({8, 8}), 6);
    EXPECT_EQ(Editor().placeItemIndicatorImg->colour, Editor().placeItemIndicatorColors[1]);
    EXPECT_EQ(CellOf(*crystal), Position(-1, -1));  // lifted
    Finger().Release();
    EXPECT_EQ(CellOf(*crystal), Position(6, 6, 0));
    EXPECT_EQ(CellOf(*FindPlaced(Type::Obstacle)), Position(8, 8, 0));
    EXPECT_EQ(Editor().placeItemIndicatorImg->colour, Editor().placeItemIndicatorColors[0]);

    // Onto a free tile: it stays there, with the release sound and the buttons fading back in.
    const int soundsBefore = ReleaseSounds();
    DragSelectedTo(TileScreen({9, 7}));
    EXPECT_EQ(CellOf(*crystal), Position(9, 7, 0));
    EXPECT_EQ(ReleaseSounds(), soundsBefore + 1);
    EXPECT_LT(scene.relocationButtons->GetAlpha(), 1);

    // Off the board: on the way the crystal never leaves the board's bounds, and it lands on the
    // last tile under the finger, without the release sound, the buttons back at once.
    Finger().PressAt(ScreenOf(crystal->Owner()));
    Finger().MoveTo(TileScreen({11, 7}), 4);
    Finger().MoveTo(TileScreen({11, 7}) + Vec2{900, 0}, 4);
    const Vec3 held = crystal->GetTransform().Position();
    EXPECT_LE(held.x, screens::CreativeSpaceMapCreationManager::kCornerMax.x + 1e-4f);
    Finger().Release();
    EXPECT_EQ(CellOf(*crystal), Position(11, 7, 0));
    EXPECT_EQ(ReleaseSounds(), soundsBefore + 1);
    EXPECT_FLOAT_EQ(scene.relocationButtons->GetAlpha(), 1);

    // A tap on the empty background leaves it where it is.
    Finger().ClickAt({5, 5});
    EXPECT_EQ(CellOf(*crystal), Position(11, 7, 0));
    int holders = 0;
    for (const auto& [cell, tile] : Editor().GetTiles())
        holders += tile->GetPlacedAdditionalObject() == crystal;
    EXPECT_EQ(holders, 1);
}

TEST_F(CreativeSpaceEditorTest, StartPointTurnsAndOnlyItShowsTheTurnButtons) {
    TapPalette(Type::StartPoint);
    auto* start = dynamic_cast<screens::CSStartPointBehaviour*>(Editor().GetSelectedAdditionalObject());
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(scene.relocationButtons->leftRotateBtnObj->ActiveInHierarchy());
    TapRelocationButton("RotateLeftButton");
    EXPECT_EQ(start->GetDirection(), Direction::Left);
    EXPECT_EQ(start->playerObjTransform->GetTransform().LocalRotation(),
              GameMapGeneralInfo::GetRotationByDirection(Direction::Left));
    for (int turn = 0; turn < 3; ++turn) TapRelocationButton("RotateLeftButton");
    EXPECT_EQ(start->GetDirection(), Direction::Up);
    // A tap on a relocation button is no drop: no release sound, the buttons back at once.
    const int sounds = ReleaseSounds();
    TapRelocationButton("RotateRightButton");
    EXPECT_EQ(start->GetDirection(), Direction::Right);
    EXPECT_EQ(ReleaseSounds(), sounds);
    EXPECT_FLOAT_EQ(scene.relocationButtons->GetAlpha(), 1);
    Confirm();
    EXPECT_EQ(Editor().TakeBoardSnapshot().GetSolverInputs().startDirection, Direction::Right);
    ASSERT_TRUE(start->playerAnimator);
    EXPECT_TRUE(start->playerAnimator->GetBool("ForceIdle"));

    TapPalette(Type::Obstacle);
    EXPECT_FALSE(scene.relocationButtons->leftRotateBtnObj->ActiveSelf());
    EXPECT_FALSE(scene.relocationButtons->rightRotateBtnObj->ActiveSelf());
}

TEST_F(CreativeSpaceEditorTest, VerifyButtonNeedsStartAndEndAndNoSelection) {
    const auto verifyShown = [&] { return Shown(View().verifyQuestionBtnObj); };
    EXPECT_FALSE(verifyShown());
    PlaceAt(Type::StartPoint, {5, 5});
    EXPECT_FALSE(verifyShown());
    TapPalette(Type::EndPoint);
    EXPECT_FALSE(verifyShown()) << "an object is selected";
    Confirm();
    EXPECT_TRUE(verifyShown());
    Finger().ClickAt(ScreenOf(FindPlaced(Type::StartPoint)->Owner()));
    ASSERT_TRUE(Editor().GetIsAdditionalObjectSelected());
    EXPECT_FALSE(verifyShown());
    EXPECT_TRUE(Shown(View().relocatingModeGridObj));
    EXPECT_TRUE(Shown(View().additionalObjTypeIntroPanelObj));
    EXPECT_EQ(View().additionalObjTypeTitleText->Value(), Word("CS_INFO_STARTPOINT_TITLE"));
    // While it is selected the palette is hidden and its taps do nothing.
    EXPECT_FALSE(Palette(Type::Crystal).Owner().ActiveSelf());
    Palette(Type::Crystal).OnBtnClick();
    EXPECT_EQ(Editor().GetAdditionalObjCountByType(Type::Crystal), 0);
    TapRelocationButton("RemoveButton");
    Frames(12);  // the intro panel fades out
    EXPECT_FALSE(verifyShown());
    EXPECT_FALSE(Shown(View().additionalObjTypeIntroPanelObj));
    EXPECT_FALSE(Shown(View().relocatingModeGridObj));
}

TEST_F(CreativeSpaceEditorTest, OtherObjectsDimWhileOneIsSelected) {
    PlaceAt(Type::StartPoint, {5, 5});
    screens::CSAdditionalObjectBehaviour* start = FindPlaced(Type::StartPoint);
    engine::MeshRenderer* body =
        start->Owner().FindChild("Figure/Body")->GetComponent<engine::MeshRenderer>();
    engine::MeshRenderer* glass =
        start->Owner().FindChild("Figure/SpacemanHelmetGrass")->GetComponent<engine::MeshRenderer>();
    const engine::Colour bodyOwn = body->colour, glassOwn = glass->colour;
    ASSERT_FLOAT_EQ(glassOwn.a, 0.5f);
    TapPalette(Type::Obstacle);
    EXPECT_NEAR(body->colour.r, bodyOwn.r * 104 / 255.0f, 1e-5);
    EXPECT_NEAR(body->colour.a, 1, 1e-5);
    EXPECT_NEAR(glass->colour.a, 0.85f, 1e-5);
    EXPECT_EQ(FindPlaced(Type::Obstacle)->Owner().Layer(),
              screens::CreativeSpaceMapCreationManager::RENDERING_LAYER_NUM_SELECTED_OBJ);
    Confirm();
    EXPECT_EQ(body->colour, bodyOwn);
    EXPECT_EQ(glass->colour, glassOwn);
    EXPECT_EQ(FindPlaced(Type::Obstacle)->Owner().Layer(),
              screens::CreativeSpaceMapCreationManager::RENDERING_LAYER_NUM_PLACED_OBJ);
}

TEST_F(CreativeSpaceEditorTest, CameraPanStopsPastItsBounds) {
    engine::Transform& rig = Editor().mapCamMovementParent->GetTransform();
    // Dragging right moves the rig left until it has passed -3; then further steps are refused.
    for (int drag = 0; drag < 8; ++drag) Finger().Drag({300, 360}, {900, 360}, 3);
    const float stopped = rig.LocalPosition().x;
    EXPECT_LE(stopped, screens::CreativeSpaceMapCreationManager::CAM_MOVEMENT_MIN_X);
    EXPECT_GT(stopped, screens::CreativeSpaceMapCreationManager::CAM_MOVEMENT_MIN_X - 2.1f);
    Finger().Drag({300, 360}, {900, 360}, 3);
    EXPECT_FLOAT_EQ(rig.LocalPosition().x, stopped);
    // Back the other way it moves again.
    Finger().Drag({900, 360}, {600, 360}, 3);
    EXPECT_GT(rig.LocalPosition().x, stopped);
}

// The introduction's overlay sits inside the panel START hides: the board follows what is shown,
// whichever of the two was switched.
TEST_F(CreativeSpaceEditorTest, IntroductionHoldsTheBoardExactlyWhileItShows) {
    engine::Transform& rig = Editor().mapCamMovementParent->GetTransform();
    ASSERT_TRUE(View().buildYourMissionOverlayObj->ActiveSelf());
    EXPECT_FALSE(Editor().GetIsAnyOverlayActive());
    Flow().buildYourMissionPanel->SetActive(true);
    EXPECT_TRUE(Editor().GetIsAnyOverlayActive());
    Finger().Drag({300, 360}, {700, 360}, 3);
    EXPECT_EQ(rig.LocalPosition(), Vec3());
    Flow().buildYourMissionPanel->SetActive(false);
    Finger().Drag({300, 360}, {700, 360}, 3);
    EXPECT_NE(rig.LocalPosition(), Vec3());
}

TEST_F(CreativeSpaceEditorTest, SolvableBoardOpensTheCreatorPanelAfterTheWait) {
    PlaceAt(Type::StartPoint, {5, 5});
    PlaceAt(Type::Crystal, {5, 8});
    PlaceAt(Type::EndPoint, {7, 8});
    Verify();
    EXPECT_TRUE(Shown(View().validatingSetupOverlayObj));
    EXPECT_FALSE(Shown(View().topTextBoxObj));
    // The overlay holds the board: a tap on an object selects nothing.
    Finger().ClickAt(ScreenOf(FindPlaced(Type::StartPoint)->Owner()));
    EXPECT_FALSE(Editor().GetIsAdditionalObjectSelected());
    Frames(55);  // under two seconds of the fixed clock
    EXPECT_FALSE(Editor().GetIsValidatingMap());
    EXPECT_TRUE(Shown(View().validatingSetupOverlayObj));
    AwaitValidation();
    EXPECT_FALSE(Shown(View().validatingSetupOverlayObj));
    EXPECT_TRUE(Shown(Flow().creatorInfoInputPanel));
    EXPECT_FALSE(Shown(View().invalidSetupOverlayObj));
    ASSERT_TRUE(Flow().GetValidatedSolution().has_value());
    EXPECT_EQ(SolutionSet::GetStringFromCmdList(Flow().GetValidatedSolution()->GetSolutionCmdList()),
              "FFFRFF");
    EXPECT_EQ(*Flow().GetValidatedBoard(), Editor().TakeBoardSnapshot());
    EXPECT_EQ(Flow().creatorPanel->uiManager->nearlyDoneText->Value(), Word("CS_MAP_CREATOR_NEARLY_DONE"));
}

TEST_F(CreativeSpaceEditorTest, ABoardThatMakesNoMapGetsAPopupNotTheCreatorPanel) {
    // No start and no end: the board cannot be turned into a map to upload.
    Flow().ShowCreatorInfoInputPanel(CSBoardSnapshot{}, SolutionSet(Direction::Up));
    Frames(2);
    EXPECT_FALSE(Shown(Flow().creatorInfoInputPanel));
    engine::GameObject* popup = GetEngine().Find("LCGeneralPopupCanvas_Type2");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(LoggedError("cannot be shared"));
    // The child closes it and is back on the board.
    engine::GameObject* close = FindNamed(*popup, "GeneralYellowButton_CLOSE");
    ASSERT_NE(close, nullptr);
    Finger().Click(close->PathName());
    Frames(30);
    EXPECT_FALSE(Editor().GetIsAnyOverlayActive());
}

TEST_F(CreativeSpaceEditorTest, UnsolvableBoardShowsWhatCannotBeReached) {
    PlaceAt(Type::StartPoint, {5, 5});
    PlaceAt(Type::EndPoint, {7, 5});
    PlaceAt(Type::Crystal, {11, 11});
    PlaceAt(Type::Obstacle, {10, 11});
    PlaceAt(Type::Obstacle, {11, 10});
    Verify();
    Frames(60);
    AwaitValidation();
    ASSERT_TRUE(Shown(View().invalidSetupOverlayObj));
    EXPECT_FALSE(Shown(Flow().creatorInfoInputPanel));
    EXPECT_EQ(View().invalidSetupDescText->Value(),
              Word("CS_INVALID_SETUP_CONTENT_BODY", {Word("CS_INVALID_SETUP_CRYSTAL", {"1", ""}), ""}));
    // CLOSE goes back to editing with the board as it was.
    const CSBoardSnapshot before = Editor().TakeBoardSnapshot();
    Finger().Click("CreativeSpaceCanvas/InvalidSetupOverlay/InvalidSetupBox/InvalidSetupCloseButton");
    EXPECT_FALSE(Editor().GetIsAnyOverlayActive());
    EXPECT_EQ(Editor().TakeBoardSnapshot(), before);
    Finger().ClickAt(ScreenOf(FindPlaced(Type::Crystal)->Owner()));
    EXPECT_TRUE(Editor().GetIsAdditionalObjectSelected());
}

TEST_F(CreativeSpaceEditorTest, InvalidSetupMessageNumbersItsLines) {
    struct Case {
        bool crystals, end;
        std::string first, second;
    };
    const std::vector<Case> cases = {
        {false, false, Word("CS_INVALID_SETUP_CRYSTAL", {"1", ";"}), Word("CS_INVALID_SETUP_GOAL", {"2"})},
        {true, false, Word("CS_INVALID_SETUP_GOAL", {"1"}), ""},
        {false, true, Word("CS_INVALID_SETUP_CRYSTAL", {"1", ""}), ""},
    };
    for (const Case& c : cases) {
        View().SetInvalidSetupMessageByErrorExistence(c.crystals, c.end);
        EXPECT_EQ(View().invalidSetupDescText->Value(),
                  Word("CS_INVALID_SETUP_CONTENT_BODY", {c.first, c.second}))
            << c.crystals << c.end;
    }
    EXPECT_NE(Word("CS_INVALID_SETUP_GOAL", {"2"}).find('2'), std::string::npos);
}

// The child leaves while the worker still runs: its answer goes into the slot the worker shares,
// after the editor is gone.
TEST_F(CreativeSpaceEditorTest, LeavingWhileTheWorkerRunsDropsItsAnswer) {
    HoldValidations();
    PlaceAt(Type::StartPoint, {5, 5});
    PlaceAt(Type::EndPoint, {5, 7});
    Verify();
    Frames(62);
    ASSERT_EQ(held.size(), 1u);
    GetEngine().Scenes().Register("Elsewhere", [](engine::Engine&) {});
    GetEngine().Scenes().Load("Elsewhere");
    Frames(2);
    EXPECT_EQ(scene.editor.Get(), nullptr);
    RunHeld();
    Frames(2);
    EXPECT_FALSE(LoggedError("CSMapValidation"));
}

TEST_F(CreativeSpaceEditorTest, CancellingTheQuitPopupKeepsTheSelection) {
    PlaceAt(Type::Obstacle, {7, 7});
    screens::CSAdditionalObjectBehaviour* obstacle = FindPlaced(Type::Obstacle);
    Finger().ClickAt(ScreenOf(obstacle->Owner()));
    ASSERT_EQ(Editor().GetSelectedAdditionalObject(), obstacle);
    Finger().Click("CreativeSpaceCanvas/Button_Quit");
    Frames(2);
    EXPECT_TRUE(Editor().GetIsAnyOverlayActive());
    engine::GameObject* popup = GetEngine().Find("LCGeneralPopupCanvas_Type2");
    ASSERT_NE(popup, nullptr);
    engine::GameObject* cancel = FindNamed(*popup, "GeneralWhiteButton_CANCEL");
    ASSERT_NE(cancel, nullptr);
    Finger().Click(cancel->PathName());
    Frames(30);
    EXPECT_EQ(Editor().GetSelectedAdditionalObject(), obstacle);
    EXPECT_EQ(CellOf(*obstacle), Position(7, 7, 0));
    EXPECT_FALSE(Editor().GetIsAnyOverlayActive());

    // QUIT leaves for the classroom's mission list; the board is not kept.
    GetEngine().Scenes().Register(
        core::SceneMapping::GetSceneName(core::SceneMapping::Scene::ClassroomSelectLevel),
        [](engine::Engine&) {});
    Finger().Click("CreativeSpaceCanvas/Button_Quit");
    Frames(2);
    engine::GameObject* quit =
        FindNamed(*GetEngine().Find("LCGeneralPopupCanvas_Type2"), "GeneralYellowButton_QUIT");
    ASSERT_NE(quit, nullptr);
    Finger().Click(quit->PathName());
    Frames(2);
    EXPECT_EQ(GetEngine().Scenes().ActiveScene(), "ClassroomSelectLevel");
    EXPECT_EQ(scene.editor.Get(), nullptr);
}

TEST_F(CreativeSpaceEditorTest, PressOnAPaletteButtonNeverPansTheCamera) {
    engine::Transform& rig = Editor().mapCamMovementParent->GetTransform();
    const std::optional<Vec2> button = Finger().ScreenPointOf(PaletteName(Type::Obstacle));
    ASSERT_TRUE(button.has_value());
    Finger().Drag(*button, *button + Vec2{400, 0}, 4);
    EXPECT_EQ(rig.LocalPosition(), Vec3());
}

TEST_F(CreativeSpaceEditorTest, LanguageChangeRelabelsTheEditorAndTheCreatorPanelAtOnce) {
    ui::LanguageManager::Instance()->SetLang(core::LangType::Spanish);
    EXPECT_EQ(View().topTextBoxTitleText->Value(), Word("CS_MAP_EDIT_TOP_TEXT_TITLE"));
    EXPECT_EQ(View().validatingSetupText->Value(), Word("ZAPWEND_VALIDATING_SETUP"));
    EXPECT_EQ(Flow().creatorPanel->uiManager->nearlyDoneText->Value(), Word("CS_MAP_CREATOR_NEARLY_DONE"));
    EXPECT_NE(Word("CS_MAP_EDIT_TOP_TEXT_TITLE"), ui::LanguageManager::Instance()->GetWord(
                                                      core::LangType::English, "CS_MAP_EDIT_TOP_TEXT_TITLE"));
}

TEST_F(CreativeSpaceEditorTest, MissionCreatedOverlayShowsForThreeSeconds) {
    int faded = 0;
    Flow().ShowMissionCreateSuccessPanel([&] { ++faded; });
    EXPECT_TRUE(Shown(View().missionCreateSuccessOverlayObj));
    EXPECT_TRUE(Editor().GetIsAnyOverlayActive());
    Frames(85);  // under three seconds of the fixed clock
    EXPECT_TRUE(Shown(View().missionCreateSuccessOverlayObj));
    EXPECT_EQ(faded, 0);
    Frames(10);
    EXPECT_FALSE(Shown(View().missionCreateSuccessOverlayObj));
    EXPECT_EQ(faded, 1);
    Flow().ShowMissionCreateSuccessPanel(nullptr);
    Frames(95);
    EXPECT_FALSE(Shown(View().missionCreateSuccessOverlayObj));
}

}  // namespace
}  // namespace tw::world
