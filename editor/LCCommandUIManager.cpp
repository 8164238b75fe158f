/*
 * Runs the display side of the command editor: run and stop buttons, panel labels and step counts,
 * the scrolling and highlighting that follow a running program, and the size, position and
 * collider of command blocks. Most methods look a panel up by type in parts.panels and do nothing,
 * or return a fallback, when it is absent. ResetPanelRunningCommandDisplay must come before the
 * first SetPanelRunningCommandDisplay, since the scroll works from the measurements it stores;
 * SetPanelFinishedRunningCommandDisplay ends the run. Block geometry depends on nesting level, and
 * dragging uses its own narrower sizes and a different pivot.
 */
#include "editor/LCCommandUIManager.h"

#include <cmath>
#include <string>

#include "core/GameConfig.h"
#include "core/GameDataConstant.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "editor/LCActionBlocksAnswer.h"
#include "editor/WithChildActionBlockBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Text.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/WidgetKit.h"

namespace tw::editor {

using engine::GameObject;
using engine::RectTransform;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using Panel = commands::CommandManagerDetails::PanelType;
using Kind = commands::CommandManagerDetails::BlockParent;

namespace {

constexpr Panel kPanels[] = {Panel::MainPanel, Panel::FunctionOne, Panel::FunctionTwo};

// Shows or hides the object behind a reference and skips a reference that is no longer live. For a
// component such as a button, the whole owning object is switched, so its children go with it.
template <class T>
void SetShown(const Ref<T>& object, bool shown) {
    if (T* live = object.Get()) {
        if constexpr (std::is_same_v<T, GameObject>) {
            live->SetActive(shown);
        } else {
            live->Owner().SetActive(shown);
        }
    }
}

bool IsClassroomEdition() {
    return core::GameConfig::GameMode() == core::GameConfigEnum::GameMode::Classroom;
}

// Picks the animator state by name, so these strings must match the states in the animator. A
// panel other than the two functions falls back to the main one.
const char* FadeOutState(Panel panel) {
    switch (panel) {
        case Panel::FunctionOne:
            return "CommandsReaderFunctionOne_FadeOut";
        case Panel::FunctionTwo:
            return "CommandsReaderFunctionTwo_FadeOut";
        default:
            return "CommandsReaderMain_FadeOut";
    }
}

const char* FadeInState(Panel panel) {
    switch (panel) {
        case Panel::FunctionOne:
            return "CommandsReaderFunctionOne_FadeIn";
        case Panel::FunctionTwo:
            return "CommandsReaderFunctionTwo_FadeIn";
        default:
            return "CommandsReaderMain_FadeIn";
    }
}

// The number of a layout kind: at the root, inside one loop or if, inside two.
float ByKind(Kind kind, float root, float one, float two) {
    // A kind that is neither of the two nested ones takes the root number. With 300, 260 and 220,
    // TwoLoopOrIf gives 220 and OneLoopOrIf gives 260.
    return kind == Kind::OneLoopOrIf ? one : kind == Kind::TwoLoopOrIf ? two : root;
}

// May return null when the block's object has no RectTransform, so callers test it before use.
RectTransform* RectOf(LCActionBlocksAnswer& block) { return block.Owner().GetComponent<RectTransform>(); }

}  // namespace

void LCCommandUIManager::Start() {
    // A run makes the main scroll bar non-interactable; it keeps its normal look meanwhile.
    if (engine::ScrollRect* scroll = GetPanelScrollRect(Panel::MainPanel)) {
        if (engine::Scrollbar* bar = scroll->VerticalScrollbar()) {
            scrollBarColor = bar->colours;
            // Colours are edited on the stored copy and then assigned back as a whole; RefreshTint
            // follows so that the new set is applied to the bar.
            scrollBarColor.disabledColour = scrollBarColor.normalColour;
            bar->colours = scrollBarColor;
            bar->RefreshTint();
        }
    }
    langChangeListener.Listen(*this, &LCCommandUIManager::OnLangChanged);
}

// The kind passes through LayoutLevel first, so the choice is between three widths however the
// caller describes the nesting.
float LCCommandUIManager::GetCommandWidth(BlockParent kind) {
    return ByKind(LayoutLevel(kind), GetLayerZeroCommandWidthInsidePanel(),
                  GetLayerOneCommandWidthInsidePanel(), GetLayerTwoCommandWidthInsidePanel());
}

float LCCommandUIManager::GetCommandTubeLockWidth(BlockParent kind) {
    return ByKind(LayoutLevel(kind), GetLayerZeroCommandTubeLockWidth(), GetLayerOneCommandTubeLockWidth(),
                  GetLayerTwoCommandTubeLockWidth());
}

// For a block inside one loop with offset 20 and a dragging buffer of 10, the result is 20 in the
// panel and 25 while dragged. A root block gets no such shift, because a dragged root is placed
// from its start position instead.
float LCCommandUIManager::GetCommandPosXOffset(BlockParent level, bool isDragging) {
    const BlockParent kind = LayoutLevel(level);
    const float offset =
        ByKind(kind, GetCommandPosXOffsetInRoot(), GetLayerOneCommandPosXOffsetInsideLoopIf(),
               GetLayerTwoCommandPosXOffsetInsideLoopIf());
    // A dragged body is narrower by the buffer; half of it goes on the left.
    return isDragging && kind != Kind::RootParent ? offset + GetCommandDraggingWidthBuffer() / 2 : offset;
}

// The height depends on the drag state alone, not on the block's own height, so a tall loop has
// the same collider height as a plain command.
float LCCommandUIManager::GetCommandColliderHeight(bool isDragging) {
    return isDragging ? GetCommandBlockColliderDraggingHeight() : GetCommandBlockColliderInPanelHeight();
}

// Both nested levels share one spacing; only the root has its own.
float LCCommandUIManager::GetCommandYSpacingOffset(BlockParent blockParent) {
    return LayoutLevel(blockParent) == Kind::RootParent ? GetCommandYSpacingOffsetInRoot()
                                                        : GetCommandYSpacingOffsetInsideLoopIf();
}

float LCCommandUIManager::GetCommandBottomSpacing(BlockParent blockParent) {
    return LayoutLevel(blockParent) == Kind::RootParent ? GetCommandBottomSpacingInRoot()
                                                        : GetCommandBottomSpacingInsideLoopIf();
}

// --- Buttons --------------------------------------------------------------------------------------

void LCCommandUIManager::SetMainScrollbarInteractable(bool interactable) {
    engine::ScrollRect* scroll = GetPanelScrollRect(Panel::MainPanel);
    if (engine::Scrollbar* bar = scroll ? scroll->VerticalScrollbar() : nullptr) {
        bar->SetInteractable(interactable);
    }
}

// Shows the run button of the current play mode and puts the stop button away. Being enabled and
// being interactable are separate: only the second one dims the single-player button.
void LCCommandUIManager::ShowRunButton(bool isEnableButton, bool isInteractable) {
    if (core::GameDataCtx::Current().isSinglePlayer) {
        if (engine::Button* button = parts.runButtonSingle.Get()) {
            button->Owner().SetActive(true);
            // A disabled button ignores presses and keeps its look.
            button->SetEnabled(isEnableButton);
            button->SetInteractable(isInteractable);
            engine::Colour look = core::GameDataConstant::whiteColor;
            // Text and image get the same alpha, so the label and its background dim together.
            look.a = isInteractable ? 1.0f : runButtonDimAlpha;
            if (ui::TextLabel* text = parts.runButtonTextSingle.Get()) text->SetColour(look);
            if (engine::Image* image = parts.runButtonImageSingle.Get()) image->colour = look;
            if (IsClassroomEdition()) {
                // The fade starts from the opposite look and ends at the alpha set above. A button
                // becoming interactable goes from runButtonDimAlpha to 1, and one becoming
                // non-interactable goes from 1 to runButtonDimAlpha.
                const float from = isInteractable ? runButtonDimAlpha : 1.0f;
                StartRoutine(core::GameManager::FadeInOutCoroutine(from, look.a, runButtonFadeStep,
                                                                   Ref<GameObject>(&button->Owner()), {}));
            }
        }
    } else if (engine::Button* button = parts.runButtonCollaboration.Get()) {
        button->Owner().SetActive(true);
        button->SetEnabled(isEnableButton);
        button->SetInteractable(isInteractable);
    }
    // Runs in both play modes, even if the run button itself is gone, so the stop button does not
    // stay up and the scroll bar works again.
    SetShown(parts.stopButton, false);
    SetMainScrollbarInteractable(true);
}

void LCCommandUIManager::HideRunStopButton() {
    SetShown(parts.runButtonSingle, false);
    SetShown(parts.runButtonCollaboration, false);
    SetShown(parts.stopButton, false);
    SetMainScrollbarInteractable(true);
}

// In a collaboration game outside the classroom edition the stop button stays as it was and no run
// button is touched; the palette is still hidden and the scroll bar locked.
void LCCommandUIManager::ShowRunningCommandsBtn() {
    if (core::GameDataCtx::Current().isSinglePlayer || IsClassroomEdition()) {
        SetShown(parts.stopButton, true);
        SetShown(parts.runButtonSingle, false);
    }
    SetShown(parts.buttonsContainer, false);
    SetMainScrollbarInteractable(false);
}

// Brings back the palette but not the run button, which ShowRunButton has to turn on again.
void LCCommandUIManager::ShowNotRunningCommandsBtn() {
    SetShown(parts.buttonsContainer, true);
    SetShown(parts.stopButton, false);
    SetMainScrollbarInteractable(true);
}

// With isHidePanel the whole list is switched; without it, just the second entry. The size test
// keeps index 1 valid when the list holds fewer than two objects.
void LCCommandUIManager::SetCollaborationObjectsActive(bool active, bool isHidePanel) {
    if (isHidePanel) {
        for (const Ref<GameObject>& object : parts.collaborationCanvasObjects) SetShown(object, active);
    } else if (parts.collaborationCanvasObjects.size() > 1) {
        SetShown(parts.collaborationCanvasObjects[1], active);
    }
}

void LCCommandUIManager::CollaborationReadyToStartSimulation() {
    SetCollaborationObjectsActive(false, false);
}

// Passes true for isHidePanel, so it shows the whole list again, a wider set than the single
// object hidden by CollaborationReadyToStartSimulation.
void LCCommandUIManager::CollaborationTryAgainButton() { SetCollaborationObjectsActive(true, true); }

void LCCommandUIManager::SetCommandUIActive(bool active) { SetShown(parts.commandUIObj, active); }

void LCCommandUIManager::Init() {
    CommandUIManagerBase::Init();
    // A won run leaves the palette hidden under the result panel; the next game needs it back.
    SetShown(parts.buttonsContainer, true);
    SetShown(parts.stopButton, false);
    SetMainScrollbarInteractable(true);
    // The button is hidden at this point, but its interactable state outlives hiding, so it is
    // restored here for the next time it is shown.
    if (engine::Button* stop = parts.stopButton.Get()) stop->SetInteractable(true);
}

// --- Texts ----------------------------------------------------------------------------------------

void LCCommandUIManager::OnLangChanged() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (language == nullptr) {
        return;
    }
    // Labels and keys are gathered first and handed over in one SetWord call. Labels that are not
    // live are left out of the list, so it holds no null pointers.
    ui::LanguageManager::LabelKeyList labels;
    ui::LanguageManager::LabelParamsMap params;
    const auto add = [&labels](const Ref<ui::TextLabel>& label, const char* key) {
        if (ui::TextLabel* target = label.Get()) labels.emplace_back(target, key);
    };
    for (Panel panel : kPanels) {
        const auto found = parts.panels.find(panel);
        if (found == parts.panels.end()) continue;
        add(found->second.moveLabelText, "MOVE");
        add(found->second.moveLimitText, "MOVE");
        if (panel == Panel::MainPanel) {
            add(found->second.titleText, "START");
        } else if (ui::TextLabel* title = found->second.titleText.Get()) {
            // Both function panels share one text key, and the number comes in as a parameter
            // stored under the label's pointer. FunctionOne gets " 1", with the leading space as
            // part of the value.
            labels.emplace_back(title, "FUNCTION_WITH_SUFFIX");
            params[title] = {panel == Panel::FunctionOne ? " 1" : " 2"};
        }
    }
    add(parts.runBtnText, "RUN");
    add(parts.stopBtnText, "STOP");
    language->SetWord(labels, &params);
    MirrorPanelHeaders(language->IsRTL());
}

void LCCommandUIManager::MirrorPanelHeaders(bool rightToLeft) {
    // The same mirroring step serves both directions, so running it twice for one direction would
    // put the labels back on the wrong side. The flag makes repeated language changes between two
    // left-to-right languages harmless.
    if (rightToLeft == areHeadersMirrored) return;
    areHeadersMirrored = rightToLeft;
    // Title, count and word trade sides within the header, so the title starts the line at the
    // right and the count stays next to its word; left alone, the count seemed to follow the title.
    for (auto& [panel, part] : parts.panels) {
        for (const Ref<ui::TextLabel>* label : {&part.titleText, &part.limitText, &part.moveLimitText}) {
            ui::TextLabel* live = label->Get();
            auto* rect = live ? live->Owner().GetComponent<engine::RectTransform>() : nullptr;
            // The header is the label's direct parent, and its width is the span the label is
            // mirrored across. A label without a parent rect keeps its place.
            engine::RectTransform* header = rect ? rect->ParentRect() : nullptr;
            if (header) ui::MirrorAcross(*rect, header->SizeDelta().x);
        }
        // The count is digits, not a word the language table mirrors: it hugs its word by hand.
        if (ui::TextLabel* count = part.limitText.Get()) {
            count->GetText().alignment =
                rightToLeft ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight;
        }
    }
}

// Writes the step count and colours it together with the word next to it. A limit of -1 means no
// limit: 5 steps then read "5" in the normal colour. With a limit of 4 the same 5 steps read "5/4"
// in red, and 4 steps read "4/4" in the normal colour, since reaching the limit is allowed.
void LCCommandUIManager::SetMainPanelCurrentStepCount(PanelType panelType, int currentCount, int limitCount) {
    if (core::GameConfig::GameMode() == core::GameConfigEnum::GameMode::Brisklark) {
        return;
    }
    const auto found = parts.panels.find(panelType);
    if (found == parts.panels.end()) {
        return;
    }
    const bool withinLimit = limitCount == -1 || currentCount <= limitCount;
    const engine::Colour colour = !withinLimit ? core::GameDataConstant::redColor
                                  : panelType == Panel::MainPanel
                                      ? core::GameDataConstant::blueColor
                                      : core::GameDataConstant::functionBrownColor;
    if (ui::TextLabel* text = found->second.limitText.Get()) {
        text->SetText(limitCount == -1 ? std::to_string(currentCount)
                                       : std::to_string(currentCount) + "/" + std::to_string(limitCount));
        text->SetColour(colour);
    }
    if (ui::TextLabel* move = found->second.moveLimitText.Get()) move->SetColour(colour);
}

// --- Panels ---------------------------------------------------------------------------------------

GameObject* LCCommandUIManager::GetPanelObject(PanelType panelType) {
    const auto found = parts.panels.find(panelType);
    RectTransform* panel = found == parts.panels.end() ? nullptr : found->second.panel.Get();
    return panel ? &panel->Owner() : nullptr;
}

// Null means either that the panel is unknown or that its scroll view is not live; callers treat
// the two alike.
engine::ScrollRect* LCCommandUIManager::GetPanelScrollRect(PanelType panelType) const {
    const auto found = parts.panels.find(panelType);
    return found == parts.panels.end() ? nullptr : found->second.scrollRect.Get();
}

bool LCCommandUIManager::CheckIsPanelScrollRectOnTop(PanelType panelType) {
    engine::ScrollRect* scroll = GetPanelScrollRect(panelType);
    // A panel without a scroll view cannot be scrolled away from its top, so it counts as being
    // there.
    if (scroll == nullptr) {
        return true;
    }
    const RectTransform* content = scroll->content.Get();
    // Falls back to the scroll view's own rect when no viewport is assigned.
    const RectTransform* view =
        scroll->viewport.Get() ? scroll->viewport.Get() : scroll->Owner().GetComponent<RectTransform>();
    // The scroll bar's size reads 1 when the content fits its view.
    const bool fits =
        content == nullptr || view == nullptr ||
        CheckScrollRectValueSimilar(std::min(view->Height() / std::max(content->Height(), 1.0f), 1.0f), 1);
    // A vertical position of 1 is the top and 0 the bottom. The fit test comes first because the
    // position says little when there is nothing to scroll.
    return fits || CheckScrollRectValueSimilar(scroll->VerticalNormalizedPosition(), 1);
}

// The comparison is strict, so a difference equal to the range already counts as different.
bool LCCommandUIManager::CheckScrollRectValueSimilar(float a, float b) {
    return std::fabs(a - b) < GetScrollRectValueSimilarRange();
}

GameObject* LCCommandUIManager::GetContainerObject(ContainerType containerType) {
    switch (containerType) {
        case ContainerType::TempLoopIf:
            return parts.tempLoopIfContainer.Get();
        case ContainerType::ActionBlock:
            return parts.answerBlockContainer.Get();
        case ContainerType::ActionBlockAnswer:
            return parts.answerBlockAnswerContainer.Get();
    }
    // Reached for a value outside the listed container types.
    return nullptr;
}

void LCCommandUIManager::HidePanel(PanelType panelType) {
    if (engine::Animator* animator = parts.commandsReaderAnimator.Get())
        animator->Play(FadeOutState(panelType));
}

void LCCommandUIManager::ShowPanel(PanelType panelType) {
    if (engine::Animator* animator = parts.commandsReaderAnimator.Get())
        animator->Play(FadeInState(panelType), 0);
}

// An unknown panel type borrows the main panel's line. The result is null if the main panel is
// missing too, or if the line is not live.
GameObject* LCCommandUIManager::GetFirstBarLine(PanelType panelType) {
    auto found = parts.panels.find(panelType);
    if (found == parts.panels.end()) found = parts.panels.find(Panel::MainPanel);
    return found == parts.panels.end() ? nullptr : found->second.firstBarLine.Get();
}

// --- Run display ----------------------------------------------------------------------------------

void LCCommandUIManager::ResetScrollsVerticalNormPos() {
    for (Panel panel : kPanels) {
        if (engine::ScrollRect* scroll = GetPanelScrollRect(panel)) scroll->SetVerticalNormalizedPosition(1);
    }
}

// The order matters: the panel must be back at its top before it is measured, because mainPanelTop
// is the reference for how far it has scrolled later.
void LCCommandUIManager::ResetPanelRunningCommandDisplay() {
    ResetScrollsVerticalNormPos();
    GetMainPanelScrollValues();
}

void LCCommandUIManager::GetMainPanelScrollValues() {
    const auto found = parts.panels.find(Panel::MainPanel);
    RectTransform* panel = found == parts.panels.end() ? nullptr : found->second.panel.Get();
    // Without a panel the previous measurements stay as they were.
    if (panel == nullptr) {
        return;
    }
    mainPanelTop = panel->GetTransform().Position().y;
    mainPanelHeight = panel->Height();
    // Rect heights are in local units while positions are in world units, so heights are
    // multiplied by the world scale before the two are mixed.
    mainPanelHeightWorld = mainPanelHeight * panel->GetTransform().LossyScale().y;
    // Y grows upwards, and the panel's position is taken as its top edge, which holds while its
    // pivot is at the top.
    mainPanelBottom = mainPanelTop - mainPanelHeightWorld;
    const RectTransform* visible = panel->ParentRect();
    mainPanelMaskHeight = visible ? visible->Height() * visible->GetTransform().LossyScale().y : 0;
    // The margins at the top and bottom of the visible area are equal. A visible height of 400 and
    // a border share of 0.25 give 100 for each.
    mainPanelUpperMask = mainPanelMaskHeight * GetPanelSliderBorderPercentageInPlayMode();
    mainPanelLowerMask = mainPanelUpperMask;
}

void LCCommandUIManager::SetPanelRunningCommandDisplay(const OperationStepDetails& step) {
    // A step without a block of this type yields null. No scroll is started then, but
    // HighlightBlock still runs and turns the panel's old highlight off.
    auto* block = dynamic_cast<LCActionBlocksAnswer*>(step.actionBlocksAnswer);
    if (block != nullptr && step.panel == Panel::MainPanel) {
        // A new scroll replaces the one on its way: two opposing ones would hold the panel still.
        StopRoutine(autoScrollRoutine);
        autoScrollRoutine =
            StartRoutine(ShowMainPanelRunningCommandDisplayAnim(Ref<LCActionBlocksAnswer>(block)));
    }
    HighlightBlock(step.panel, block);
}

engine::Routine LCCommandUIManager::ShowMainPanelRunningCommandDisplayAnim(Ref<LCActionBlocksAnswer> block) {
    engine::ScrollRect* scroll = GetPanelScrollRect(Panel::MainPanel);
    const auto found = parts.panels.find(Panel::MainPanel);
    RectTransform* panel = found == parts.panels.end() ? nullptr : found->second.panel.Get();
    // Also leaves when the whole panel fits in its visible area. The block is tested and then used
    // before the first wait, so it cannot vanish in between.
    if (mainPanelHeightWorld <= mainPanelMaskHeight || scroll == nullptr || panel == nullptr || !block) {
        co_return;
    }
    // The block's height with the panel scrolled to its top.
    const float y =
        block.Get()->GetTransform().Position().y - (panel->GetTransform().Position().y - mainPanelTop);
    const float upper = mainPanelTop - mainPanelUpperMask;
    const float lower = mainPanelBottom + mainPanelLowerMask;
    // With a top of 500, a bottom of -300 and margins of 100, upper is 400 and lower is -200. A
    // block at 250 gives 1 - 150 / 600 = 0.75. At 400 or higher the target stays 1, and at -200 or
    // lower it is 0.
    float target = 1;
    if (y <= lower) {
        target = 0;
    } else if (y < upper) {
        target = 1 - std::fabs(upper - y) / std::fabs(upper - lower);
    }
    // Stepped on a local copy: a scroll view that reads back clamped must not hold the walk.
    float position = scroll->VerticalNormalizedPosition();
    // autoScrollStep has to be positive, as its sign carries the direction. If the position
    // already equals the target, the loop below does not run.
    const float step = position < target ? autoScrollStep : -autoScrollStep;
    // Ends on the first position at or past the target, so it may overshoot by less than one step:
    // from 0.5 towards 0.75 in steps of 0.1 it stops near 0.8.
    while (step > 0 ? position < target : position > target) {
        position = std::clamp(position + step, 0.0f, 1.0f);
        // Looked up again on each pass, since the scroll view may have gone away while the routine
        // was waiting for the next frame.
        if (engine::ScrollRect* live = GetPanelScrollRect(Panel::MainPanel)) {
            live->SetVerticalNormalizedPosition(position);
        }
        if (position <= 0 || position >= 1) break;
        co_await engine::NextFrame{};
    }
}

// Moves the highlight without scrolling the panel to the block.
void LCCommandUIManager::HighlightBlock(const OperationStepDetails& step) {
    HighlightBlock(step.panel, dynamic_cast<LCActionBlocksAnswer*>(step.actionBlocksAnswer));
}

void LCCommandUIManager::HighlightBlock(PanelType panel, LCActionBlocksAnswer* block) {
    // Indexing adds an empty entry the first time a panel is used, so each panel remembers its own
    // highlighted block.
    Ref<LCActionBlocksAnswer>& highlighted = currentHighlightBlockDict[panel];
    // The old arrow goes off before the new one comes on. If the same block runs twice in a row,
    // this order leaves it lit.
    if (LCActionBlocksAnswer* previous = highlighted.Get()) previous->ShowArrowHighlight(false);
    if (block != nullptr) block->ShowArrowHighlight(true);
    highlighted = Ref<LCActionBlocksAnswer>(block);
}

void LCCommandUIManager::UnHighlightAllBlocks() {
    for (auto& [panel, block] : currentHighlightBlockDict) {
        if (LCActionBlocksAnswer* live = block.Get()) live->ShowArrowHighlight(false);
    }
    currentHighlightBlockDict.clear();
}

// Uses find rather than indexing, so asking about a panel adds no entry.
LCActionBlocksAnswer* LCCommandUIManager::GetHighlightedBlock(PanelType panelType) const {
    const auto found = currentHighlightBlockDict.find(panelType);
    return found == currentHighlightBlockDict.end() ? nullptr : found->second.Get();
}

void LCCommandUIManager::SetPanelFinishedRunningCommandDisplay() {
    // Stops whatever routines this manager started, including a run button fade still under way,
    // not just the scroll. The stored handle is emptied so that the next step does not try to stop
    // a finished scroll.
    StopAllRoutines();
    autoScrollRoutine = {};
    UnHighlightAllBlocks();
}

// --- Block geometry -------------------------------------------------------------------------------

float LCCommandUIManager::AdjustInPanelBlockRectAndPos(LCActionBlocksAnswer& block, BlockParent blockParent,
                                                       float localPosY) {
    // Places a block at its nesting level and returns its height, which lets a caller work out
    // where the next one goes. A block without a rect takes up no height and is left as it is.
    RectTransform* rect = RectOf(block);
    if (rect == nullptr) {
        return 0;
    }
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, GetCommandWidth(blockParent));
    block.GetTransform().SetLocalPosition({GetCommandPosXOffset(blockParent, false), localPosY, 0});
    block.AdjustTubeLock(GetCommandTubeLockWidth(blockParent));
    return rect->Height();
}

void LCCommandUIManager::SetCommandPanelScrollRectSize(float commandsTotalHeight, PanelType panelType) {
    const auto found = parts.panels.find(panelType);
    if (RectTransform* panel = found == parts.panels.end() ? nullptr : found->second.panel.Get()) {
        // The root bottom spacing is added below the blocks: a total of 900 with a spacing of 100
        // makes the panel 1000 high.
        panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                         GetCommandBottomSpacingInRoot() + commandsTotalHeight);
    }
}

void LCCommandUIManager::SetInPanelBlockRectAndCollider(LCActionBlocksAnswer& block, BlockParent blockParent,
                                                        bool fromTemplate) {
    if (RectTransform* rect = RectOf(block)) {
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, GetCommandWidth(blockParent));
        // Setting the anchors and pivot a block already has writes each part back at reference +
        // (position - reference). The parts of a block its template built just now sit where a
        // placing or the keep of the width change above wrote them, reference + offset, none at -0:
        // written back, that is the same position to the bit. The block's own position may round
        // differently, but the panels' layout that follows the placing writes it afresh.
        constexpr Vec2 kTopLeft{0, 1};
        const bool inPlace =
            rect->AnchorMin() == kTopLeft && rect->AnchorMax() == kTopLeft && rect->Pivot() == kTopLeft;
        if (!fromTemplate || !inPlace) {
            rect->SetAnchors(kTopLeft, kTopLeft);
            rect->SetPivot(kTopLeft);
        }
    }
    block.AdjustTubeLock(GetCommandTubeLockWidth(blockParent));
    // Comes last because the collider is computed from the rect's size and pivot, both of which
    // may have changed above.
    SetBlockCollider(block, false);
}

// Switches a block from panel layout to dragging. Size, anchors and pivot are set first, since
// both the collider and the meaning of the position depend on them. Nested blocks are resized at
// the end.
void LCCommandUIManager::SetStartDraggingBlockSizeAndAnchor(LCActionBlocksAnswer& block, Vec3 startPos,
                                                            bool isLocked) {
    RectTransform* rect = RectOf(block);
    if (rect == nullptr) {
        return;
    }
    // Read before the pivot is replaced, because the locked case below needs to know where the
    // panel held the block.
    const float oldPivotX = rect->Pivot().x;
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                    GetLayerZeroCommandWidthInsidePanel() - GetCommandDraggingWidthBuffer());
    rect->SetAnchors({1, 0}, {1, 0});
    // The finger holds the block's bottom-right corner, so the block hangs clear of it.
    rect->SetPivot({1, 0});
    SetBlockCollider(block, true);
    block.GetTransform().SetPosition(startPos);
    if (isLocked) {
        // A locked block keeps its column: its left edge stays where the panel had it.
        const float shift = (1 - oldPivotX) * rect->Width();
        Vec3 position = block.GetTransform().LocalPosition();
        position.x += shift;
        block.GetTransform().SetLocalPosition(position);
        block.AdjustTubeLock(GetLayerZeroCommandTubeLockWidth());
    }
    SefChildrenLocalSize(block, Kind::RootParent, isLocked);
}

// Walks the nested blocks together with SetStartDraggingChildBlockSize: each call goes one level
// deeper and the recursion ends at blocks without children. Nodes that have no block of this type
// are skipped along with whatever they contain.
void LCCommandUIManager::SefChildrenLocalSize(LCActionBlocksAnswer& block, BlockParent blockParent,
                                              bool isLocked) {
    for (commands::CommandStructureBase* node : block.GetCommandStructureChildList()) {
        if (LCActionBlocksAnswer* child = LCActionBlocksAnswer::FromNode(node)) {
            SetStartDraggingChildBlockSize(
                *child, commands::CommandManagerDetails::GetNextLevelBlockParent(blockParent), isLocked);
        }
    }
}

void LCCommandUIManager::SetStartDraggingChildBlockSize(LCActionBlocksAnswer& child, BlockParent blockParent,
                                                        bool isLocked) {
    if (RectTransform* rect = RectOf(child)) {
        // The full buffer comes off the width and half of it goes into the x offset. With a width
        // of 200, a buffer of 20 and an offset of 30, the child is 180 wide at x 40.
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                        GetCommandWidth(blockParent) - GetCommandDraggingWidthBuffer());
    }
    const float offsetX = GetCommandPosXOffset(blockParent, true);
    // Only x is replaced; the child keeps the vertical place it had inside its parent.
    Vec3 position = child.GetTransform().LocalPosition();
    position.x = offsetX;
    child.GetTransform().SetLocalPosition(position);
    if (isLocked) {
        child.AdjustTubeLock(GetCommandTubeLockWidth(blockParent));
    }
    SefChildrenLocalSize(child, blockParent, isLocked);
}

// Fits the collider to the block's current rect, so it must be called again after a change of size
// or pivot.
void LCCommandUIManager::SetBlockCollider(LCActionBlocksAnswer& block, bool isDragging) {
    RectTransform* rect = RectOf(block);
    engine::BoxCollider2D* collider = block.GetBoxCollider();
    if (rect == nullptr || collider == nullptr) {
        return;
    }
    const Vec2 size = rect->Size();
    const Vec2 pivot = rect->Pivot();
    const float height = GetCommandColliderHeight(isDragging);
    // Turned off because the offset and size are set by hand below and differ from the rect.
    collider->fitRectTransform = false;
    auto* body = WithChildActionBlockBase::Of(block.Owner());
    if (body == nullptr) {
        // The offset leads from the pivot to the middle of the rect. For a size of 300 by 60, a
        // top-left pivot gives (150, -30) and a bottom-right pivot gives (-150, 30).
        collider->offset = {(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
        collider->size = {size.x, height};
        return;
    }
    // A loop or if catches drops on its header, short of the count or condition on its right.
    const float width = size.x - GetLoopIfCommandBlockColliderRightBuffer();
    // With pivot x at 0, a width of 300 and a buffer of 80, the collider is 220 wide and centred
    // at 110, so it covers 0 to 220.
    collider->offset = {(0.5f - pivot.x) * width,
                        GetLoopIfCommandBlockColliderPosY() + (1 - pivot.y) * size.y};
    collider->size = {width, height};
    if (engine::Collider* bottom = body->GetBottomBoxCollider()) {
        // The bottom strip spans the block's width (its rect stretches with it).
        bottom->SetEnabled(!isDragging);
    }
}

}  // namespace tw::editor
