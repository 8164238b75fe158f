// The command panel view as its editor sees it: the layout numbers of blocks at each nesting
// level, the panels and their layers, the run and stop buttons, the block-count texts, the
// sizing of placed and dragged blocks and the running highlight. Each game's view derives from
// it and fills every operation; the editor is its only caller. A scene component that lives with
// its game scene; main thread only.
#pragma once

#include <string>

#include "commands/CommandManagerDetails.h"
#include "commands/CommandOperationModel.h"
#include "editor/LCCommandManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace tw::engine {
class GameObject;
}

namespace tw::editor {

class LCActionBlocksAnswer;

class CommandUIManagerBase : public engine::Component {
public:
    using PanelType = commands::CommandManagerDetails::PanelType;
    using BlockParent = commands::CommandManagerDetails::BlockParent;
    using ContainerType = LCCommandManager::ContainerType;
    using OperationStepDetails = commands::CommandOperationModel::OperationStepDetails;

    // The palette's call blocks: normal and dim pictures (image resource names), set in the scene.
    void SetFunctionBlockSprites(std::string functionOne, std::string functionOneDim, std::string functionTwo,
                                 std::string functionTwoDim);
    const std::string& GetFunctionOneBlockSprite() const { return functionOneBlockSprite; }
    const std::string& GetFunctionOneBlockDimSprite() const { return functionOneBlockDimSprite; }
    const std::string& GetFunctionTwoBlockSprite() const { return functionTwoBlockSprite; }
    const std::string& GetFunctionTwoBlockDimSprite() const { return functionTwoBlockDimSprite; }

    // --- Layout numbers, in canvas units (fractions for the first and the last) ------------------
    virtual float GetPanelSliderBorderPercentageInPlayMode() = 0;
    virtual float GetLayerZeroCommandWidthInsidePanel() = 0;
    virtual float GetLayerOneCommandWidthInsidePanel() = 0;
    virtual float GetLayerTwoCommandWidthInsidePanel() = 0;
    virtual float GetCommandPosXOffsetInRoot() = 0;
    virtual float GetCommandYSpacingOffsetInRoot() = 0;
    virtual float GetCommandBottomSpacingInRoot() = 0;
    virtual float GetLayerOneCommandPosXOffsetInsideLoopIf() = 0;
    virtual float GetLayerTwoCommandPosXOffsetInsideLoopIf() = 0;
    virtual float GetCommandYSpacingOffsetInsideLoopIf() = 0;
    virtual float GetCommandBottomSpacingInsideLoopIf() = 0;
    virtual float GetLayerZeroCommandTubeLockWidth() = 0;
    virtual float GetLayerOneCommandTubeLockWidth() = 0;
    virtual float GetLayerTwoCommandTubeLockWidth() = 0;
    virtual float GetCommandBlockColliderInPanelHeight() = 0;
    virtual float GetCommandBlockColliderDraggingHeight() = 0;
    virtual float GetLoopIfCommandBlockColliderRightBuffer() = 0;
    virtual float GetLoopIfCommandBlockColliderPosY() = 0;
    virtual float GetCommandDraggingWidthBuffer() = 0;
    virtual float GetScrollRectValueSimilarRange() = 0;

    // --- Buttons ----------------------------------------------------------------------------------
    virtual void ShowRunButton(bool isEnableButton, bool isInteractable) = 0;
    virtual void HideRunStopButton() = 0;
    virtual void ShowRunningCommandsBtn() = 0;
    virtual void ShowNotRunningCommandsBtn() = 0;

    // --- Texts ------------------------------------------------------------------------------------
    // Relabels the view in the current language.
    virtual void OnLangChanged() = 0;

    // --- Panels -----------------------------------------------------------------------------------
    virtual engine::GameObject* GetMainPanelObject() = 0;
    // The object whose children are the panel's placed blocks; none for another value.
    virtual engine::GameObject* GetPanelObject(PanelType panelType) = 0;
    // The panel's content fits, or it is scrolled to its top.
    virtual bool CheckIsPanelScrollRectOnTop(PanelType panelType) = 0;
    virtual engine::GameObject* GetContainerObject(ContainerType containerType) = 0;
    virtual void HidePanel(PanelType panelType) = 0;
    virtual void ShowPanel(PanelType panelType) = 0;
    // The insertion line above the panel's first block.
    virtual engine::GameObject* GetFirstBarLine(PanelType panelType) = 0;
    // The panel's count text: the count, or count/limit; coloured by whether it is over the limit.
    virtual void SetMainPanelCurrentStepCount(PanelType panelType, int currentCount, int limitCount) = 0;

    // --- Layout by level --------------------------------------------------------------------------
    virtual float GetCommandYSpacingOffset(BlockParent blockParent) = 0;
    virtual float GetCommandBottomSpacing(BlockParent blockParent) = 0;

    // --- Run display ------------------------------------------------------------------------------
    virtual void ResetPanelRunningCommandDisplay() = 0;
    virtual void ResetScrollsVerticalNormPos() = 0;
    virtual void SetPanelRunningCommandDisplay(const OperationStepDetails& step) = 0;
    virtual void SetPanelFinishedRunningCommandDisplay() = 0;

    // --- Block geometry ---------------------------------------------------------------------------
    // Sizes and places a block in a panel at local y; gives its height.
    virtual float AdjustInPanelBlockRectAndPos(LCActionBlocksAnswer& block, BlockParent blockParent,
                                               float localPosY) = 0;
    virtual void SetCommandPanelScrollRectSize(float commandsTotalHeight, PanelType panelType) = 0;
    // Sizes a block for its level, anchors and pivots it at its top left and fits its collider.
    // `fromTemplate`: the block is the one its template built just now, already anchored there.
    virtual void SetInPanelBlockRectAndCollider(LCActionBlocksAnswer& block, BlockParent blockParent,
                                                bool fromTemplate) = 0;
    virtual void SetStartDraggingBlockSizeAndAnchor(LCActionBlocksAnswer& block, engine::Vec3 startPos,
                                                    bool isLocked) = 0;
    virtual void SetBlockCollider(LCActionBlocksAnswer& block, bool isDragging) = 0;

    // --- Collaboration ----------------------------------------------------------------------------
    virtual void CollaborationReadyToStartSimulation() = 0;
    virtual void CollaborationTryAgainButton() = 0;

    // Shows the view's texts in the current language; overrides call this first.
    virtual void Init() { OnLangChanged(); }

private:
    std::string functionOneBlockSprite;
    std::string functionOneBlockDimSprite;
    std::string functionTwoBlockSprite;
    std::string functionTwoBlockDimSprite;
};

}  // namespace tw::editor
