/*
 * Builds the whole scene of the shared-device game in code and wires its objects together. The
 * build creates the managers first, then the stage, then the canvas with one half-size editor
 * panel per player. Each panel starts from the single-player editor's layout, which is rearranged
 * and given a stand-by card, a pending list and a join card with a hold button. With everything in
 * place, the game manager, the result and the editors receive references to one another, so a
 * ready or stop press goes to that player's editor, and the finished game is reported to the
 * result.
 */
#include "classroom/game/ClassroomGameScene.h"

#include <string>

#include "classroom/game/ClassroomCodingGameManager.h"
#include "editor/CRCollabJoinButtonBehaviour.h"
#include "editor/ClassroomCommandManager.h"
#include "editor/ClassroomCommandUIManager.h"
#include "editor/GameSceneAssetRef.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "session/InGameCanvas.h"
#include "session/LCStageResult.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"
#include "world/LCStarConditionManager.h"
#include "world/camera/CameraProjectionMatrix.h"
#include "world/character/AstronautModel.h"
#include "world/stage/LCStageMapManager.h"

namespace tw::classroom {

using editor::ClassroomCommandManager;
using editor::ClassroomCommandUIManager;
using editor::LCCommandEditorScene;
using engine::GameObject;
using engine::RectTransform;
using engine::Ref;
using engine::Vec2;
namespace theme = ui::theme;

namespace {

// These measures are taken from the single-player editor, so the rearranged layout follows any
// change made there.
constexpr float kWidth = LCCommandEditorScene::kCanvasWidth;
constexpr float kHeight = LCCommandEditorScene::kCanvasHeight;
constexpr float kMargin = LCCommandEditorScene::kMargin;
constexpr float kPaletteWidth = LCCommandEditorScene::kPaletteWidth;
constexpr float kReaderWidth = LCCommandEditorScene::kReaderWidth;
// A player's editor at half size: the palette and, beside it, the panels; the stage keeps the
// middle of the screen.
constexpr float kScale = 0.5f;
// Three margins: left of the palette, between palette and reader, and right of the reader. With
// made-up values of 20, 400 and 600 this gives 1060, or 530 on the canvas after halving.
constexpr float kEditorWidth = kMargin + kPaletteWidth + kMargin + kReaderWidth + kMargin;
// Shared by the palette's container and the cards that cover it; changing it also moves the run
// and stop buttons.
constexpr float kPaletteHeight = 640;
// Used as both anchor and pivot, so offsets run from the parent's top left corner: positive x goes
// right, negative y goes down.
constexpr Vec2 kTopLeft{0, 1};

// Two players at the left and right edges; four in the corners, two a side.
RectTransform& PlayerArea(GameObject& canvas, int index, int players) {
    // With more than two players, indexes 0 and 1 take the top left and top right, 2 and 3 the
    // bottom left and bottom right. With two, index 0 is left and index 1 right, both vertically
    // centred.
    const bool isRight = players > 2 ? index % 2 == 1 : index == 1;
    const int row = players > 2 ? index / 2 : 0;
    // The area is as wide as the canvas before scaling, but the editor fills only its left part.
    // On the right side the area is therefore placed by the editor's width, so that the editor's
    // right edge, not the area's, meets the edge of the canvas.
    const float left = isRight ? kWidth / 2 - kEditorWidth * kScale : -kWidth / 2;
    // Half the scaled width turns the left edge into a centre: for a left player, -kWidth / 2 +
    // kWidth / 4 = -kWidth / 4. A quarter of the height up or down makes each scaled area fill one
    // half of the canvas.
    const Vec2 centre{left + kWidth * kScale / 2,
                      players > 2 ? (row == 0 ? kHeight / 4 : -kHeight / 4) : 0.0f};
    RectTransform& area =
        ui::PlacedRect("Player" + std::to_string(index + 1), canvas, {kWidth, kHeight}, centre);
    // Only the area is scaled, so everything inside keeps full-size units: a 300 by 110 button
    // appears as 150 by 55.
    area.GetTransform().SetLocalScale({kScale, kScale, 1});
    return area;
}

// A null object, or one without a RectTransform, is passed over, so callers can hand in the result
// of a lookup directly.
void Place(GameObject* object, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 position) {
    if (auto* rect = object != nullptr ? object->GetComponent<RectTransform>() : nullptr)
        rect->Place(anchor, pivot, size, position);
}

// The single-player editor's parts moved together: the panels beside the palette, the buttons
// under it.
void Compact(GameObject& commandUI, const editor::LCCommandEditorParts& parts) {
    Place(parts.buttonsContainer.Get(), kTopLeft, kTopLeft, {kPaletteWidth, kPaletteHeight},
          {kMargin, -kMargin});
    Place(commandUI.FindChild("CommandsReader"), kTopLeft, kTopLeft, {kReaderWidth, kHeight - 2 * kMargin},
          {2 * kMargin + kPaletteWidth, -kMargin});
    // Run and stop share this spot. The position is the button's centre, 100 below the palette; at
    // a height of 110 its top edge reaches up 55, which leaves a gap of 45.
    const Vec2 underPalette{kMargin + kPaletteWidth / 2, -(kMargin + kPaletteHeight + 100)};
    for (engine::Button* button : {parts.runButtonCollaboration.Get(), parts.stopButton.Get()}) {
        if (button != nullptr) Place(&button->Owner(), kTopLeft, {0.5f, 0.5f}, {300, 110}, underPalette);
    }
}

// A card over the palette, its title and line below.
GameObject& Card(const std::string& name, GameObject& parent, ui::TextLabel*& title, ui::TextLabel*& line) {
    // Same corner, size and offset as Compact gives the palette's container, so the card covers it
    // exactly. The two labels are handed back through the pointer references for the caller to
    // fill or register.
    RectTransform& card = ui::AnchoredRect(name, parent, kTopLeft, kTopLeft, {kPaletteWidth, kPaletteHeight},
                                           {kMargin, -kMargin});
    card.Owner().AddComponent<engine::Image>(std::string(), theme::EditorPanelGround);
    title = &ui::Label("Title", card.Owner(), {kPaletteWidth - 40, 120}, {0, 80}, 56, theme::EditorInk);
    line = &ui::Label("Line", card.Owner(), {kPaletteWidth - 40, 200}, {0, -80}, 36, theme::EditorInk);
    return card.Owner();
}

ClassroomGameScene::PlayerPanel BuildPanel(GameObject& canvas, int index, int players) {
    RectTransform& area = PlayerArea(canvas, index, players);
    ClassroomGameScene::PlayerPanel panel;
    panel.widgets = LCCommandEditorScene::Build(
        area.Owner(),
        [](GameObject& commandUI) -> editor::LCCommandUIManager& {
            return commandUI.AddComponent<ClassroomCommandUIManager>();
        },
        [](GameObject& editorObject) -> editor::LCCommandManager& {
            return editorObject.AddComponent<ClassroomCommandManager>();
        });
    // The shared builder returns base types. The casts recover the classes added by the two
    // factories above, which must keep adding exactly these, since the code below dereferences
    // both pointers.
    auto* editor = dynamic_cast<ClassroomCommandManager*>(panel.widgets.editor.Get());
    auto* view = dynamic_cast<ClassroomCommandUIManager*>(panel.widgets.view.Get());
    panel.editor = Ref<ClassroomCommandManager>(editor);
    panel.view = Ref<ClassroomCommandUIManager>(view);

    GameObject& commandUI = *panel.widgets.parts.commandUIObj.Get();
    // A copy: the canvas objects added further down reach the view through SetParts, while
    // panel.widgets.parts keeps the list it was built with.
    editor::LCCommandEditorParts parts = panel.widgets.parts;
    Compact(commandUI, parts);

    ClassroomCommandUIManager::ClassroomParts classroomParts;
    ui::TextLabel* title = nullptr;
    ui::TextLabel* line = nullptr;
    GameObject& standBy = Card("StandBy", commandUI, title, line);
    classroomParts.standByText = Ref(title);
    classroomParts.waitingForOthersText = Ref(line);
    standBy.SetActive(false);
    classroomParts.standByObj = Ref(&standBy);

    // Takes the same rectangle as the reader in Compact, so the pending list appears where the
    // panels were; the two places must be changed together.
    RectTransform& pending =
        ui::AnchoredRect("PendingCommands", commandUI, kTopLeft, kTopLeft,
                         {kReaderWidth, kHeight - 2 * kMargin}, {2 * kMargin + kPaletteWidth, -kMargin});
    pending.Owner().AddComponent<engine::Image>(std::string(), theme::EditorPanelGround);
    classroomParts.pendingMoveLabelText =
        Ref(&ui::Label("MoveLabel", pending.Owner(), {kReaderWidth, 100}, {0, 120}, 48, theme::EditorInk));
    classroomParts.pendingRowText =
        Ref(&ui::Label("Row", pending.Owner(), {kReaderWidth, 160}, {0, -20}, 96, theme::EditorInk));
    pending.Owner().SetActive(false);
    classroomParts.pendingCmdDisplayAreaObj = Ref(&pending.Owner());
    if (engine::Button* ready = parts.runButtonCollaboration.Get()) {
        if (GameObject* text = ready->Owner().FindChild("Text"))
            classroomParts.readyBtnText = Ref(text->GetComponent<ui::TextLabel>());
    }
    view->SetClassroomParts(classroomParts);

    // While the programs run the palette and the panels give way to the pending list.
    GameObject* reader = commandUI.FindChild("CommandsReader");
    parts.collaborationCanvasObjects = {Ref<GameObject>(reader), parts.buttonsContainer};
    view->SetParts(parts);

    ui::TextLabel* joinTitle = nullptr;
    ui::TextLabel* joinLine = nullptr;
    // Hangs from the player's area and not from commandUI, unlike the stand-by card, so switching
    // commandUI off does not take the join card with it.
    GameObject& join = Card("JoinCard", area.Owner(), joinTitle, joinLine);
    // Players are numbered from 1 on screen: index 0 shows "1".
    joinTitle->SetText(std::to_string(index + 1));
    if (auto* language = ui::LanguageManager::Instance())
        joinLine->SetText(language->GetWord("CR_LONG_PRESS_TO_JOIN"));
    // The hold button under the texts: its bar fills while the child holds it.
    RectTransform& glow = ui::AnchoredRect("Glow", join, {0.5f, 0}, {0.5f, 0}, {324, 134}, {0, 48});
    glow.Owner()
        .AddComponent<engine::Image>(std::string(), theme::WithAlpha(theme::hue::Lemon, 0.6f))
        .raycastTarget = false;
    RectTransform& button = ui::AnchoredRect("JoinButton", join, {0.5f, 0}, {0.5f, 0}, {300, 110}, {0, 60});
    auto& buttonImage = button.Owner().AddComponent<engine::Image>(std::string(), theme::hue::Grass);
    RectTransform& fill =
        ui::AnchoredRect("Fill", button.Owner(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 110}, {0, 0});
    auto& fillImage = fill.Owner().AddComponent<engine::Image>(std::string(), theme::hue::Leaf);
    // At a fill amount of 0 the bar is invisible although it has the button's full size. It takes
    // no raycasts, so a press on it still reaches the button beneath.
    fillImage.type = engine::Image::Type::Filled;
    fillImage.fillAmount = 0;
    fillImage.raycastTarget = false;
    auto& hold = button.Owner().AddComponent<editor::CRCollabJoinButtonBehaviour>();
    hold.cmdManager = Ref<ClassroomCommandManager>(editor);
    hold.buttonImage = Ref(&buttonImage);
    hold.fill = Ref(&fillImage);
    hold.glow = Ref(&glow.Owner());
    // The link goes both ways: the hold button knows its editor, and the editor its hold button.
    editor->SetJoinButton(&hold);
    panel.joinCard = Ref(&join);
    panel.joinButton = Ref(&hold);

    // Either button may be absent from the parts; its listener is then left out. Each listener is
    // bound to this panel's editor, so one player's press does not go to another's.
    if (engine::Button* ready = parts.runButtonCollaboration.Get())
        ready->onClick.AddListener(
            engine::WeakCallback(*editor, &ClassroomCommandManager::OnClassroomModeReadyBtnClick));
    if (engine::Button* stop = parts.stopButton.Get())
        stop->onClick.AddListener(
            engine::WeakCallback(*editor, &ClassroomCommandManager::OnClassroomModeStopBtnClick));
    return panel;
}

}  // namespace

// The order matters: the stage and the panels must exist before the wiring at the end copies their
// references into the game and the result.
ClassroomGameScene ClassroomGameScene::Build(int players) {
    ClassroomGameScene scene;
    GameObject& managers = GameObject::Create("GameManagers");
    auto& game =
        GameObject::Create("CodingGameManager", &managers).AddComponent<ClassroomCodingGameManager>();
    auto& result = GameObject::Create("StageResult", &managers).AddComponent<session::LCStageResult>();
    scene.game = Ref<ClassroomCodingGameManager>(&game);
    scene.result = Ref<session::LCStageResult>(&result);
    auto& rating =
        GameObject::Create("StarConditionManager", &managers).AddComponent<world::LCStarConditionManager>();

    scene.stage = world::LCStageScene::Build();
    // Set before the game copies it into playerCtrlTemplate below; a later change here would not
    // reach the game.
    scene.stage.characterTemplate = world::AstronautModel::MakeClassroomCharacter;
    // The players' panels stand at both edges: the stage sits in the middle of the screen.
    if (auto* projection = scene.stage.camera.Get()->Owner().GetComponent<world::CameraProjectionMatrix>())
        projection->xOffset = 0;
    scene.players = Ref<GameObject>(&GameObject::Create("Players"));

    const session::InGameCanvas inGame = session::InGameCanvas::Build();
    scene.uiCamera = Ref<engine::Camera>(&inGame.camera);
    scene.canvas = Ref<GameObject>(&inGame.canvas.Owner());
    for (int i = 0; i < players; ++i) scene.panels.push_back(BuildPanel(inGame.canvas.Owner(), i, players));
    // One block registry serves the editors of all panels.
    editor::GameSceneAssetRef& registry = inGame.FillBlockRegistry();
    GameObject& tryAgain = ui::ColourPanel("TryAgainButton", inGame.canvas.Owner(), {400, 160}, {0, 0},
                                           theme::EditorPanelGround);
    tryAgain.SetActive(false);
    scene.tryAgainButton = Ref(&tryAgain);

    world::LCStageMapManager& stage = *scene.stage.stage.Get();
    game.gameMapManager = Ref<world::GameMapManagerBase>(&stage);
    game.playerCtrlTemplate = scene.stage.characterTemplate;
    game.playerCtrlContainer = scene.players;
    game.stageResult = scene.result;
    game.tryAgainButton = scene.tryAgainButton;
    game.starConditions = Ref<world::LCStarConditionManager>(&rating);
    // The game and the result share one star condition manager, so the conditions the game hands
    // over for a map are the ones the result works with.
    result.starConditions = game.starConditions;
    // The callback outlives this function, so it captures its own copy of the stage scene; a
    // reference to the local scene would dangle after the return.
    const world::LCStageScene framing = scene.stage;
    game.onStageBuilt = [framing](const world::LCMapDataInfo& map) { framing.FrameStage(map); };
    // Editors are listed in panel order, which keeps an editor's place in the game's list equal to
    // its player's index.
    for (const PlayerPanel& panel : scene.panels) {
        ClassroomCommandManager& editor = *panel.editor.Get();
        game.allCommandManagerList.emplace_back(&editor);
        editor.SetResultSources(&result, nullptr);
        editor.SetGame(&game);
        editor.SetBlockRegistry(&registry);
    }
    game.gameFinishedEvent.AddListener(engine::WeakCallback(result, &session::LCStageResult::GameEnd));
    result.stageMapManager = scene.stage.stage;
    result.UICanvas = scene.canvas;
    result.codingGameManager = Ref<session::CodingGameManagerBase>(&game);
    scene.stage.LinkSession(&game, &result);
    return scene;
}

}  // namespace tw::classroom
