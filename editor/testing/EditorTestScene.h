// Test support for the command editor: a game scene with the real editor and its view on a camera
// canvas (LCCommandEditorScene) and the block registry with the real templates, result
// bookkeeping with set values, a running game and a tutorial that answer what a test tells them
// (handed to the editor when a test adds them), and the screen points where a finger holds a
// dragged block so that it crosses a given place.
// Header-only so the benchmarks can use it; main thread only, inside one engine.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "commands/CommandMapping.h"
#include "commands/WholeOperation.h"
#include "commands/testing/TestProgram.h"
#include "editor/CommandBlockTemplates.h"
#include "editor/CommandEditorGame.h"
#include "editor/CommandEditorTutorial.h"
#include "editor/GameSceneAssetRef.h"
#include "editor/LCActionBlocks.h"
#include "editor/LCActionBlocksAnswer.h"
#include "editor/LCCommandEditorScene.h"
#include "editor/LCCommandManager.h"
#include "editor/LCCommandUIManager.h"
#include "editor/LCIfActionBlock.h"
#include "editor/LCLoopActionBlock.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"

namespace tw::editor::testing {

// The editor's classes keep the command layer's namespace.
using namespace tw::commands;

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

// The result bookkeeping of a finished or unfinished run, with the values a test sets.
class FixedAttemptResult final : public AttemptResultSource {
public:
    int GetResultStarCount() override { return stars; }
    int GetCollectedGoodCrystalCount() const override { return crystals; }
    int GetTimeSpent() const override { return milliseconds; }

    int stars = 0;
    int crystals = 0;
    int milliseconds = 0;
};

// A running game whose answers a test sets.
class TestGame final : public CommandEditorGame {
public:
    bool CheckIsAbleToDragCommands() override { return allowsDragging && !running; }
    bool IsRunningInControlPlayersCommands() const override { return running; }

    bool allowsDragging = true;
    bool running = false;
};

// A tutorial that refuses the kinds and questions a test names, and notes what it was told.
class TestTutorial final : public CommandEditorTutorial {
public:
    bool CheckIsBlockedActionBlockDragging(CommandActions action) override {
        return blockedKinds.contains(action);
    }
    bool ActionBeforeAddToContainer(const LCActionBlocksAnswer&) override { return acceptsDrops; }
    bool CheckIsBlockedRunButton() override { return blocksRun; }
    bool ActionBeforeSetLoopCount(int count) override { return !refusedLoopCounts.contains(count); }
    bool CheckCanCloseLoopContainer() override { return canCloseLoopPicker; }
    bool ActionBeforeOpenLoopContainer(engine::GameObject&) override { return opensLoopPickers; }
    void UpdateTutorialState() override { ++updates; }
    void ActionAfterRemoveFromContainer(const LCActionBlocksAnswer& block, bool isDragFromPanel) override {
        removed.push_back({block.GetCommandAction(), isDragFromPanel});
    }
    void Tut_1_05_01() override { ++lockedBlockHints; }
    // Back to refusing nothing, at step 0 (the hint count is kept).
    void Reset() {
        blockedKinds.clear();
        refusedLoopCounts.clear();
        acceptsDrops = true;
        canCloseLoopPicker = true;
        opensLoopPickers = true;
        blocksRun = false;
        removed.clear();
        SetTutorialState(0);
    }

    std::set<CommandActions> blockedKinds;
    std::set<int> refusedLoopCounts;
    bool acceptsDrops = true;
    bool canCloseLoopPicker = true;
    bool opensLoopPickers = true;
    bool blocksRun = false;
    int updates = 0;
    int lockedBlockHints = 0;
    std::vector<std::pair<CommandActions, bool>> removed;
};

// A game scene with one editor: a camera canvas of 1920 x 1080 units over the screen, the editor's
// widgets on it (LCCommandEditorScene), and the block registry with the real templates. The
// camera stands far below the world's origin, so a stage scene in the same engine stays out of
// its sight, and draws after the stage's camera.
class EditorTestScene {
public:
    using Panel = CommandManagerDetails::PanelType;

    using Build = std::function<LCCommandEditorScene(GameObject& canvas)>;

    // With `build` the widgets it makes (another game's view), else the single-player ones.
    explicit EditorTestScene(const Build& build = {}) {
        GameObject& eye = GameObject::Create("EditorCamera");
        eye.GetTransform().SetLocalPosition({0, -500, 0});
        camera = &eye.AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        camera->depth = 1;
        camera->isMain = false;
        engine::Canvas& canvasComponent = engine::Canvas::Create("EditorCanvas");
        canvasComponent.renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
        canvasComponent.worldCamera = engine::Ref<engine::Camera>(camera);
        canvasComponent.planeDistance = 10;
        canvasComponent.scaleFactor = static_cast<float>(engine::Screen::Get().Height()) / canvasHeight;
        canvasComponent.UpdatePlacement();
        canvas = &canvasComponent.Owner();
        widgets = build ? build(*canvas) : LCCommandEditorScene::Build(*canvas);

        GameObject& registryObject = GameObject::Create("CommandBlockRegistry");
        registry = &registryObject.AddComponent<GameSceneAssetRef>();
        CommandBlockTemplates::FillRegistry(*registry, camera);
        result = &registryObject.AddComponent<FixedAttemptResult>();
        Editor().SetResultSources(result, result);
        Editor().SetBlockRegistry(registry);
    }

    // A running game and a tutorial in the scene, handed to the editor as a game scene's builder
    // hands its own.
    TestGame& AddGame() const {
        auto& game = GameObject::Create("Game").AddComponent<TestGame>();
        Editor().SetGame(&game);
        return game;
    }
    TestTutorial& AddTutorial() const {
        auto& tutorial = GameObject::Create("Tutorial").AddComponent<TestTutorial>();
        Editor().SetTutorial(&tutorial);
        return tutorial;
    }

    LCCommandManager& Editor() const { return *widgets.editor.Get(); }
    LCCommandUIManager& View() const { return *widgets.view.Get(); }
    FixedAttemptResult& Result() const { return *result; }
    const LCCommandEditorScene& Widgets() const { return widgets; }
    GameObject& Canvas() const { return *canvas; }
    engine::Camera& UiCamera() const { return *camera; }
    GameObject& PanelObject(Panel panel = Panel::MainPanel) const {
        return widgets.parts.panels.at(panel).panel.Get()->Owner();
    }
    engine::Collider& BaseCollider(Panel panel = Panel::MainPanel) const {
        return *widgets.panels.at(panel).baseCollider.Get();
    }
    engine::Collider& TopCollider(Panel panel = Panel::MainPanel) const {
        return *widgets.panels.at(panel).topCollider.Get();
    }
    GameObject& DragLayer() const { return *widgets.parts.answerBlockAnswerContainer.Get(); }
    GameObject& TempLoopIf() const { return *widgets.parts.tempLoopIfContainer.Get(); }

    // Where a finger pressing the object's rect at its centre (or at a fraction of its rect from
    // the top-left) touches the screen.
    Vec2 ScreenPointOf(const GameObject& object, Vec2 fraction = {0.5f, 0.5f}) const {
        auto corners = object.GetComponent<RectTransform>()->GetWorldCorners();
        const Vec3 point =
            corners[1] + (corners[2] - corners[1]) * fraction.x + (corners[0] - corners[1]) * fraction.y;
        return engine::UiSystem::Get().WorldToScreenPoint(*engine::UiSystem::CanvasOf(object), point);
    }
    // Where a finger touches the object `offset` canvas units right of and below its top-left corner.
    Vec2 ScreenPointInside(const GameObject& object, Vec2 offset) const {
        const Vec2 size = object.GetComponent<RectTransform>()->Size();
        return ScreenPointOf(object, {offset.x / size.x, offset.y / size.y});
    }
    // A point of the canvas, `fromTopLeft` canvas units right of and below its top-left corner.
    Vec2 CanvasPoint(Vec2 fromTopLeft) const {
        return ScreenPointOf(*canvas, {fromTopLeft.x / canvasWidth, fromTopLeft.y / canvasHeight});
    }
    // Where a finger holds a dragged block so that its drop strip's middle is at `strip`. The
    // finger keeps the point where it took the block, `held` canvas units right of and below the
    // block's top-left corner (its middle when not given; `heldHeight` is the block's height). A
    // plain block's strip runs through its middle, a loop's or if's across its header: 60 units
    // under its top, in the middle of its width less the 100 units of its count or condition.
    Vec2 FingerFor(Vec2 strip, float heldHeight = 100, bool holdsBody = false,
                   std::optional<Vec2> held = std::nullopt) const {
        constexpr float width = 463 - 30;
        const Vec2 grip = held.value_or(Vec2{width / 2, heldHeight / 2});
        const Vec2 stripInBlock = holdsBody ? Vec2{(width - 100) / 2, 60} : Vec2{width / 2, heldHeight / 2};
        return strip +
               (CanvasPoint({grip.x - stripInBlock.x, grip.y - stripInBlock.y}) - CanvasPoint({0, 0}));
    }
    // Where a finger holds a dragged block so that its strip crosses the middle of the panels
    // `fromTop` canvas units below the top of their visible area.
    Vec2 PanelPoint(float fromTop, float heldHeight = 100, bool holdsBody = false,
                    std::optional<Vec2> held = std::nullopt) const {
        return FingerFor(CanvasPoint({panelsCentreX, panelsTop + fromTop}), heldHeight, holdsBody, held);
    }
    // Where a finger holds a dragged block so that its strip lies on the middle of a drop
    // collider (a placed block's, a loop's or if's header or foot).
    Vec2 PointOver(const engine::Collider& target, float heldHeight = 100, bool holdsBody = false) const {
        const engine::Bounds bounds = target.WorldBounds();
        const Vec2 centre = engine::UiSystem::Get().WorldToScreenPoint(
            *engine::UiSystem::CanvasOf(target.Owner()), (bounds.min + bounds.max) * 0.5f);
        return FingerFor(centre, heldHeight, holdsBody);
    }
    Vec2 PointOver(const LCActionBlocksAnswer& target, float heldHeight = 100, bool holdsBody = false) const {
        return PointOver(*target.GetBoxCollider(), heldHeight, holdsBody);
    }
    // A point outside every panel, between the palette and the panels: a dragged block's strip
    // then misses the panels' colliders.
    Vec2 OutsidePoint() const { return CanvasPoint({900, canvasHeight / 2}); }
    // Beside `screen` at its height, outside the panels: where a drag comes in from.
    Vec2 Beside(Vec2 screen) const { return {OutsidePoint().x, screen.y}; }
    // Above the panels' visible area, over their header: where a locked block held by its label,
    // which keeps to its column, leaves them.
    Vec2 AbovePanelsPoint() const { return CanvasPoint({panelsCentreX, panelsTop - 75}); }

    static constexpr float canvasWidth = LCCommandEditorScene::kCanvasWidth;
    static constexpr float canvasHeight = LCCommandEditorScene::kCanvasHeight;
    // The middle of the panels' blocks area and the top of their visible area, in canvas units.
    static constexpr float panelsCentreX = canvasWidth - LCCommandEditorScene::kMargin -
                                           LCCommandEditorScene::kReaderWidth + 6 +
                                           LCCommandEditorScene::kPanelWidth / 2;
    static constexpr float panelsTop = LCCommandEditorScene::kMargin + LCCommandEditorScene::kHeaderHeight;

private:
    engine::Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    LCCommandEditorScene widgets;
    GameSceneAssetRef* registry = nullptr;
    FixedAttemptResult* result = nullptr;
};

}  // namespace tw::editor::testing
