// The command panel view of the single-player and collaboration games: the layout numbers of
// blocks at each nesting level, the sizing and colliders of placed and dragged blocks, the three
// panels with their scroll views and fades, the run, stop and collaboration buttons, the count
// texts, the labels, and during a run the highlight of the running block and the main panel's
// auto-scroll. Its editor (LCCommandManager) is its only caller. The scene builds the widgets and
// hands over its record of them with SetParts, which the view keeps as it is; a scene component
// that lives with its game scene; main thread only.
#pragma once

#include <map>
#include <utility>

#include "editor/CommandUIManagerBase.h"
#include "editor/LCCommandEditorParts.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/render/Colour.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/LanguageListener.h"

namespace tw::editor {

class LCCommandUIManager : public CommandUIManagerBase {
public:
    // The run button's looks when it cannot be pressed: white at 135/255.
    static constexpr float runButtonDimAlpha = 0.5294118f;
    // The Classroom edition's run-button fade step a frame (120/255).
    static constexpr float runButtonFadeStep = 0.4705882f;
    // The auto-scroll's step a frame, in normalised scroll position.
    static constexpr float autoScrollStep = 0.02f;

    // Every widget of the view; any may be missing.
    using Parts = LCCommandEditorParts;

    // Numbers the scene may override; these are the defaults.
    struct SceneNumbers {
        float layerZeroCmdWidhtInsidePanel = 463;
        float collInPanelHeight = 100;
        float collDragHeight = 10;
        float cmdXPosOffsetInRt = -208;
        float cmdBottomSpacingInRoot = 40;
    };

    void SetParts(Parts widgets) { parts = std::move(widgets); }
    const Parts& GetParts() const { return parts; }
    void SetSceneNumbers(const SceneNumbers& numbers) { sceneNumbers = numbers; }

    // --- Layout numbers ---------------------------------------------------------------------------
    float GetPanelSliderBorderPercentageInPlayMode() override { return 0.25f; }
    float GetLayerZeroCommandWidthInsidePanel() override { return sceneNumbers.layerZeroCmdWidhtInsidePanel; }
    float GetLayerOneCommandWidthInsidePanel() override { return 425; }
    float GetLayerTwoCommandWidthInsidePanel() override { return 398; }
    float GetCommandPosXOffsetInRoot() override { return sceneNumbers.cmdXPosOffsetInRt; }
    float GetCommandYSpacingOffsetInRoot() override { return 12; }
    float GetCommandBottomSpacingInRoot() override { return sceneNumbers.cmdBottomSpacingInRoot; }
    float GetLayerOneCommandPosXOffsetInsideLoopIf() override { return -210; }
    float GetLayerTwoCommandPosXOffsetInsideLoopIf() override { return -200; }
    float GetCommandYSpacingOffsetInsideLoopIf() override { return 8; }
    float GetCommandBottomSpacingInsideLoopIf() override { return 175; }
    float GetLayerZeroCommandTubeLockWidth() override { return 140; }
    float GetLayerOneCommandTubeLockWidth() override { return 174; }
    float GetLayerTwoCommandTubeLockWidth() override { return 204; }
    float GetCommandBlockColliderInPanelHeight() override { return sceneNumbers.collInPanelHeight; }
    float GetCommandBlockColliderDraggingHeight() override { return sceneNumbers.collDragHeight; }
    float GetLoopIfCommandBlockColliderRightBuffer() override { return 100; }
    float GetLoopIfCommandBlockColliderPosY() override { return -60; }
    float GetCommandDraggingWidthBuffer() override { return 30; }
    float GetScrollRectValueSimilarRange() override { return 0.01f; }
    float GetCommandWidth(BlockParent kind);
    float GetCommandTubeLockWidth(BlockParent kind);
    // In place, or while dragged: half the dragging buffer further right inside a loop or if.
    float GetCommandPosXOffset(BlockParent kind, bool isDragging);
    float GetCommandColliderHeight(bool isDragging);
    float GetCommandYSpacingOffset(BlockParent blockParent) override;
    float GetCommandBottomSpacing(BlockParent blockParent) override;

    // --- Buttons ----------------------------------------------------------------------------------
    void ShowRunButton(bool isEnableButton, bool isInteractable) override;
    void HideRunStopButton() override;
    void ShowRunningCommandsBtn() override;
    void ShowNotRunningCommandsBtn() override;
    void CollaborationReadyToStartSimulation() override;
    void CollaborationTryAgainButton() override;
    // With isHidePanel every collaboration object is shown or hidden, else only the second.
    void SetCollaborationObjectsActive(bool active, bool isHidePanel);
    void SetCommandUIActive(bool active);
    void Init() override;

    // --- Texts ------------------------------------------------------------------------------------
    void OnLangChanged() override;
    void SetMainPanelCurrentStepCount(PanelType panelType, int currentCount, int limitCount) override;

    // --- Panels -----------------------------------------------------------------------------------
    engine::GameObject* GetMainPanelObject() override { return GetPanelObject(PanelType::MainPanel); }
    engine::GameObject* GetPanelObject(PanelType panelType) override;
    engine::ScrollRect* GetPanelScrollRect(PanelType panelType) const;
    bool CheckIsPanelScrollRectOnTop(PanelType panelType) override;
    // |a - b| below GetScrollRectValueSimilarRange.
    bool CheckScrollRectValueSimilar(float a, float b);
    engine::GameObject* GetContainerObject(ContainerType containerType) override;
    void HidePanel(PanelType panelType) override;
    void ShowPanel(PanelType panelType) override;
    engine::GameObject* GetFirstBarLine(PanelType panelType) override;

    // --- Run display ------------------------------------------------------------------------------
    void ResetPanelRunningCommandDisplay() override;
    void ResetScrollsVerticalNormPos() override;
    void SetPanelRunningCommandDisplay(const OperationStepDetails& step) override;
    void SetPanelFinishedRunningCommandDisplay() override;
    // The step's block takes its panel's arrow highlight from the block that had it.
    void HighlightBlock(const OperationStepDetails& step);
    void UnHighlightAllBlocks();
    // Measures the main panel and its visible area, before a run.
    void GetMainPanelScrollValues();
    // The highlighted block of a panel, or none.
    LCActionBlocksAnswer* GetHighlightedBlock(PanelType panelType) const;

    // --- Block geometry ---------------------------------------------------------------------------
    float AdjustInPanelBlockRectAndPos(LCActionBlocksAnswer& block, BlockParent blockParent,
                                       float localPosY) override;
    void SetCommandPanelScrollRectSize(float commandsTotalHeight, PanelType panelType) override;
    void SetInPanelBlockRectAndCollider(LCActionBlocksAnswer& block, BlockParent blockParent,
                                        bool fromTemplate) override;
    void SetStartDraggingBlockSizeAndAnchor(LCActionBlocksAnswer& block, engine::Vec3 startPos,
                                            bool isLocked) override;
    void SetBlockCollider(LCActionBlocksAnswer& block, bool isDragging) override;
    // The body of a block that starts being dragged, sized for dragging level by level.
    void SefChildrenLocalSize(LCActionBlocksAnswer& block, BlockParent blockParent, bool isLocked);
    void SetStartDraggingChildBlockSize(LCActionBlocksAnswer& child, BlockParent blockParent, bool isLocked);

protected:
    void Start() override;
    // The nesting level whose numbers a block at `kind` takes: its own here; a view that lays
    // nested blocks out like top-level ones answers the root.
    virtual BlockParent LayoutLevel(BlockParent kind) const { return kind; }
    // The main panel's scroll bar can be dragged (it is locked during a run).
    void SetMainScrollbarInteractable(bool interactable);

    Parts parts;  // the widgets, from SetParts

private:
    // The run display has the block already cast.
    void HighlightBlock(PanelType panel, LCActionBlocksAnswer* block);
    // Scrolls the main panel in steps until the block sits inside its visible area's middle half.
    engine::Routine ShowMainPanelRunningCommandDisplayAnim(engine::Ref<LCActionBlocksAnswer> block);

    SceneNumbers sceneNumbers;

    engine::ColourBlock scrollBarColor;  // the main scroll bar's, its disabled look its normal one
    // Measured before each run, in world units (heights) and world y (tops and bottoms).
    float mainPanelTop = 0;
    float mainPanelHeight = 0;  // canvas units
    float mainPanelHeightWorld = 0;
    float mainPanelBottom = 0;
    float mainPanelMaskHeight = 0;
    float mainPanelUpperMask = 0;
    float mainPanelLowerMask = 0;
    std::map<PanelType, engine::Ref<LCActionBlocksAnswer>> currentHighlightBlockDict;
    engine::RoutineHandle autoScrollRoutine;  // the main panel's running auto-scroll
    ui::LanguageListener langChangeListener;
    // Whether the panels' headers are laid out from the right, as a right-to-left language reads.
    bool areHeadersMirrored = false;
    void MirrorPanelHeaders(bool rightToLeft);
};

}  // namespace tw::editor
